/*
 * Reads a stream whole into memory and lets the engine open those bytes as a file. ReadWhole
 * gathers them; OpenFolder then gives a HeldFolder for any path, and that gives a HeldFile for any
 * name. They all refer to the one vector, which must outlive them and stay unchanged, while each
 * HeldFile keeps a position of its own.
 */
#include "cli/StandardInput.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace velmora::cli {
namespace {

class HeldFile final : public ReadableFile {
public:
    explicit HeldFile(const std::vector<std::uint8_t>& text) : text_(text) {}
    CallOutcome Read(std::span<std::uint8_t> buffer, std::size_t& count) override {
        // The position never passes the end, so the subtraction cannot wrap. At the end the read
        // succeeds with a count of 0.
        count = std::min(buffer.size(), text_.size() - position_);
        if (count > 0) std::memcpy(buffer.data(), text_.data() + position_, count);
        position_ += count;
        return kSucceeded;
    }
    CallOutcome Rewind() override {
        position_ = 0;
        return kSucceeded;
    }
    const FileFacts& Facts() const override { return facts_; }
    // No other run can reach it.
    TakenLock Lock(LockWait) override { return {std::make_unique<FileLock>(), 0}; }
    CallOutcome Close() override { return kSucceeded; }

private:
    const std::vector<std::uint8_t>& text_;
    std::size_t position_ = 0;
    FileFacts facts_{};
};

class HeldFolder final : public Folder {
public:
    explicit HeldFolder(const std::vector<std::uint8_t>& text) : text_(text) {}
    OpenedFile OpenForReading(std::string_view) override {
        return {OpenStatus::kOpened, 0, std::make_unique<HeldFile>(text_)};
    }
    CreatedFile CreateExclusive(std::string_view) override { return {}; }
    NamedId IdOf(std::string_view) override { return {{}, kSucceeded}; }
    CallOutcome RemoveFile(std::string_view) override { return FailedWith(0); }
    CallOutcome Link(std::string_view, std::string_view) override { return FailedWith(0); }
    CallOutcome Replace(std::string_view, std::string_view) override { return FailedWith(0); }
    CallOutcome Sync() override { return kSucceeded; }
    Listing List(std::string_view) override { return {{}, FailedWith(0)}; }
    OpenedFolder OpenSubFolder(std::string_view) override { return {FolderStatus::kNotFolder, 0, nullptr}; }
    OpenedFolder OpenParent() override { return {}; }
    FileId Id() const override { return {}; }

private:
    const std::vector<std::uint8_t>& text_;
};

}  // namespace

SpooledInput ReadWhole(std::istream& in, std::size_t limit) {
    SpooledInput input;
    char buffer[1 << 16];
    // The last, short block already puts the stream in a failed state, so gcount has to be asked
    // too: 70000 bytes come as 65536 and then 4464, which the state alone would drop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto count = static_cast<std::size_t>(in.gcount());
        // Checked before the block is added, so the bytes held never exceed the limit; an input of
        // exactly the limit is accepted.
        if (input.bytes.size() + count > limit) {
            input.tooLong = true;
            return input;
        }
        input.bytes.insert(input.bytes.end(), buffer, buffer + count);
    }
    // Reaching the end sets the fail state as well; only bad() tells a real read error.
    input.failed = in.bad();
    return input;
}

OpenedFolder StandardInputFiles::OpenFolder(const std::string&) {
    return {FolderStatus::kOpened, 0, std::make_unique<HeldFolder>(text_)};
}

}  // namespace velmora::cli
