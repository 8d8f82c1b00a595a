#include "platform/posix/PosixFileServices.h"

#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/FlushTogether.h"
#include "platform/posix/LiveNames.h"
#include "platform/posix/PosixFolder.h"

namespace velmora {

OpenedFolder PosixFileServices::OpenFolder(const std::string& path) {
    const char* name = path.empty() ? "." : path.c_str();
    const int fd = posix::RetryInterrupted([&] { return calls_.Open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    return posix::TakeFolder(calls_, fd, errno, false, writebackStretch_);
}

ResolvedPath PosixFileServices::FollowLink(const std::string& path) {
    struct stat info {};
    // A name that cannot be looked at is left to the open, which tells why.
    if (posix::RetryInterrupted([&] { return calls_.LStat(path.c_str(), info); }) != 0 || !S_ISLNK(info.st_mode))
        return {path, kSucceeded};
    const std::unique_ptr<char, decltype(&std::free)> target(
        posix::RetryInterrupted([&] { return calls_.RealPath(path.c_str()); }), std::free);
    if (!target) return {path, FailedWith(errno)};
    return {target.get(), kSucceeded};
}

std::string PosixFileServices::ReasonText(int reason) {
    if (reason == 0) return {};
    char buffer[256];
    return ::strerror_r(reason, buffer, sizeof buffer);
}

// Each file's own fsync, from several threads at once, shares the journal's commits, and
// unlike syncfs waits for no other program's writes and tells which file could not be
// kept. A lock's descriptor, closed, lets go of the replaced file, which the file system
// may then free and discard at once: from several threads too. The threads take no
// signal, so that a stopping signal's handler runs in the thread that keeps the live names.
std::unique_ptr<Flusher> PosixFileServices::MakeFlusher() {
    return std::make_unique<FlushTogether>(
        [](std::function<void()> serve) {
            sigset_t every;
            sigfillset(&every);
            const posix::HeldSignals held(every);
            return std::thread(std::move(serve));
        },
        true);
}

// A waiting file holds two descriptors, its own and its lock's; the file at work, its
// folder, a backup's copy and the standard streams take a few more.
std::size_t PosixFileServices::FilesToKeepOpen() {
    constexpr std::size_t kForTheRest = 16;
    const std::size_t limit = calls_.OpenFilesLimit();
    return limit > kForTheRest + 2 ? (limit - kForTheRest) / 2 : 1;
}

}  // namespace velmora
