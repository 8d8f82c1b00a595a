#pragma once

#include "engine/FileServices.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/SystemCalls.h"

namespace velmora {

// The file services on a POSIX system, above the given system calls.
class PosixFileServices final : public FileServices {
public:
    explicit PosixFileServices(posix::SystemCalls& calls = posix::RealSystemCalls(),
                               std::size_t writebackStretch = posix::kWritebackStretch)
        : calls_(calls), writebackStretch_(writebackStretch) {}

    OpenedFolder OpenFolder(const std::string& path) override;
    ResolvedPath FollowLink(const std::string& path) override;
    // strerror in the program's locale: its LC_MESSAGES, and LC_CTYPE for the characters.
    std::string ReasonText(int reason) override;
    std::unique_ptr<Flusher> MakeFlusher() override;
    // As many as the descriptor limit leaves room for, and at least one.
    std::size_t FilesToKeepOpen() override;

private:
    posix::SystemCalls& calls_;
    std::size_t writebackStretch_;
};

}  // namespace velmora
