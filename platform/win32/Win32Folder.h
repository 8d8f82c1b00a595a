#pragma once

#include <string>

#include "engine/FileServices.h"

namespace velmora::win32 {

// A folder by its path. Names are joined to it and a reparse point (a link or a
// junction) met by name is refused, so that a run never works through one.
class Win32Folder final : public Folder {
public:
    explicit Win32Folder(std::string path) : path_(std::move(path)) {}

    OpenedFile OpenForReading(std::string_view name) override;
    CreatedFile CreateExclusive(std::string_view name) override;
    Result RemoveFile(std::string_view name) override;
    Result Link(std::string_view existing, std::string_view newName) override;
    Result Replace(std::string_view from, std::string_view to) override;
    // Every rename is written through to the disk as it is made.
    Result Sync() override { return kSucceeded; }
    Listing List(std::string_view pattern) override;
    OpenedFolder OpenSubFolder(std::string_view name) override;

private:
    std::wstring PathOf(std::string_view name) const;

    std::string path_;
};

}  // namespace velmora::win32
