#pragma once

#include "FileServices.h"

namespace velmora {

// The file services on Windows, through the wide-character API.
class Win32FileServices final : public FileServices {
public:
    OpenedFile OpenForReading(const std::string& path) override;
    CreatedFile CreateExclusive(const std::string& path) override;
    std::string FollowLink(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
    // A hard link, or where the volume has none (FAT) a copy, so that the source keeps
    // its name until the replacement.
    bool Link(const std::string& existing, const std::string& newPath) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Replace(const std::string& from, const std::string& to) override;
    std::vector<FolderEntry> List(const std::string& folder, std::string_view pattern) override;
};

}  // namespace velmora
