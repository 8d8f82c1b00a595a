#pragma once

#include "engine/FileServices.h"
#include "platform/posix/SystemCalls.h"

namespace velmora::posix {

// An open folder descriptor; every name is taken relative to it and never through a link.
class PosixFolder final : public Folder {
public:
    PosixFolder(SystemCalls& calls, int fd, FileId id, std::size_t writebackStretch)
        : calls_(calls), fd_(fd), id_(id), writebackStretch_(writebackStretch) {}
    ~PosixFolder() override;
    PosixFolder(const PosixFolder&) = delete;
    PosixFolder& operator=(const PosixFolder&) = delete;

    OpenedFile OpenForReading(std::string_view name) override;
    CreatedFile CreateExclusive(std::string_view name) override;
    NamedId IdOf(std::string_view name) override;
    CallOutcome RemoveFile(std::string_view name) override;
    CallOutcome Link(std::string_view existing, std::string_view newName) override;
    CallOutcome Replace(std::string_view from, std::string_view to) override;
    CallOutcome Sync() override;
    Listing List(std::string_view pattern) override;
    OpenedFolder OpenSubFolder(std::string_view name) override;
    OpenedFolder OpenParent() override;
    FileId Id() const override { return id_; }

private:
    SystemCalls& calls_;
    int fd_;
    FileId id_;
    std::size_t writebackStretch_;  // of the files created here
};

// The folder behind an open descriptor, or a failure (the descriptor closed) when it cannot
// be looked at. error is the errno of the open that gave fd, if it failed; of an open by
// name in a folder (byName) a link counts as no folder.
OpenedFolder TakeFolder(SystemCalls& calls, int fd, int error, bool byName, std::size_t writebackStretch);

}  // namespace velmora::posix
