#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/FileServices.h"

namespace velmora::cli {

// What velmora-cli keeps of standard input at most: detection reads a text to its end
// and the recoding reads it again, so the whole text is held.
inline constexpr std::size_t kInputLimit = std::size_t{64} << 20;

struct SpooledInput {
    std::vector<std::uint8_t> bytes;
    bool failed = false;   // a read failed
    bool tooLong = false;  // longer than the limit
};
SpooledInput ReadWhole(std::istream& in, std::size_t limit = kInputLimit);

// The held standard input as the one file of a folder of its own, so that detection and
// recoding take it as they take any file. Nothing can be created, renamed or removed there.
class StandardInputFiles final : public FileServices {
public:
    StandardInputFiles(const std::vector<std::uint8_t>& text, FileServices& system) : text_(text), system_(system) {}

    OpenedFolder OpenFolder(const std::string& path) override;
    ResolvedPath FollowLink(const std::string& path) override { return {path, kSucceeded}; }
    std::string ReasonText(int reason) override { return system_.ReasonText(reason); }
    std::unique_ptr<Flusher> MakeFlusher() override { return system_.MakeFlusher(); }
    std::size_t FilesToKeepOpen() override { return system_.FilesToKeepOpen(); }

private:
    const std::vector<std::uint8_t>& text_;
    FileServices& system_;
};

// The recoded text kept until it is known to be whole.
class HeldText final : public WritableFile {
public:
    CallOutcome Write(std::span<const std::uint8_t> bytes) override {
        text.insert(text.end(), bytes.begin(), bytes.end());
        return kSucceeded;
    }
    CallOutcome Settle(const FileFacts&) override { return kSucceeded; }
    CallOutcome Flush() override { return kSucceeded; }
    FileId Id() const override { return {}; }
    CallOutcome Close() override { return kSucceeded; }

    std::vector<std::uint8_t> text;
};

}  // namespace velmora::cli
