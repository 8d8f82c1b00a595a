#pragma once

#include "engine/FileServices.h"

namespace velmora {

// The file services on Windows, through the wide-character API.
class Win32FileServices final : public FileServices {
public:
    OpenedFolder OpenFolder(const std::string& path) override;
    ResolvedPath FollowLink(const std::string& path) override;
    // The system's message for the error code, in the user's language.
    std::string Describe(int reason) override;
};

}  // namespace velmora
