#pragma once

#include <string>

#include "engine/FileServices.h"

namespace velmora::win32 {

// A folder by its path. Names are joined to it and a reparse point (a link or a
// junction) met by name is refused, so that a run never works through one.
class Win32Folder final : public Folder {
public:
    Win32Folder(std::string path, FileId id) : path_(std::move(path)), id_(id) {}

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
    OpenedFolder OpenParent() override;
    FileId Id() const override { return id_; }

private:
    std::wstring PathOf(std::string_view name) const;

    std::string path_;
    FileId id_;
};

// The folder at the path; with byName, a reparse point there counts as no folder.
OpenedFolder OpenFolderAt(const std::string& path, bool byName);

}  // namespace velmora::win32
