#pragma once

#include <windows.h>

#include <string>

#include "engine/FileServices.h"
#include "platform/win32/SystemCalls.h"

namespace velmora::win32 {

// An open folder handle; every name is taken relative to it and a reparse point (a link
// or a junction) met by name is refused, so that a folder moved or swapped for a junction
// while a run is at work in it cannot send the run elsewhere.
class Win32Folder final : public Folder {
public:
    Win32Folder(SystemCalls& calls, HANDLE handle, FileId id) : calls_(calls), handle_(handle), id_(id) {}
    ~Win32Folder() override;
    Win32Folder(const Win32Folder&) = delete;
    Win32Folder& operator=(const Win32Folder&) = delete;

    OpenedFile OpenForReading(std::string_view name) override;
    CreatedFile CreateExclusive(std::string_view name) override;
    NamedId IdOf(std::string_view name) override;
    CallOutcome RemoveFile(std::string_view name) override;
    CallOutcome Link(std::string_view existing, std::string_view newName) override;
    CallOutcome Replace(std::string_view from, std::string_view to) override;
    // Every rename is written through to the disk as it is made.
    CallOutcome Sync() override { return kSucceeded; }
    Listing List(std::string_view pattern) override;
    OpenedFolder OpenSubFolder(std::string_view name) override;
    // The folder that holds this one where it is now, found by its path.
    OpenedFolder OpenParent() override;
    FileId Id() const override { return id_; }

private:
    HANDLE OpenHere(std::string_view name, ACCESS_MASK access, ULONG options, ULONG disposition = FILE_OPEN,
                    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    CallOutcome ReplaceReadOnly(HANDLE source, std::string_view to, CallOutcome failed);

    SystemCalls& calls_;
    HANDLE handle_;
    FileId id_;
};

// The folder at the path; with byName, a reparse point there counts as no folder.
OpenedFolder OpenFolderAt(SystemCalls& calls, const std::string& path, bool byName);

}  // namespace velmora::win32
