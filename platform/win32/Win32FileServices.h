#pragma once

#include <cstdint>

#include "engine/FileServices.h"
#include "platform/win32/SystemCalls.h"

namespace velmora {

// The file services on Windows, through the wide-character API, above the given calls.
class Win32FileServices final : public FileServices {
public:
    explicit Win32FileServices(win32::SystemCalls& calls = win32::RealSystemCalls()) : calls_(calls) {}

    OpenedFolder OpenFolder(const std::string& path) override;
    ResolvedPath FollowLink(const std::string& path) override;
    // The system's message for the error code, in the user's language.
    std::string ReasonText(int reason) override;
    // FlushFileBuffers from several threads at once, so that the disk takes the files
    // together rather than one after another. A run's lock is a mutex, which only the
    // thread that took it may let go.
    std::unique_ptr<Flusher> MakeFlusher() override;
    // A process may hold millions of handles.
    std::size_t FilesToKeepOpen() override { return SIZE_MAX; }

private:
    win32::SystemCalls& calls_;
};

}  // namespace velmora
