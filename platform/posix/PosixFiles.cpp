#include "PosixFiles.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::posix {

ReadableFd::~ReadableFd() { Close(); }

std::ptrdiff_t ReadableFd::Read(std::span<std::uint8_t> buffer) {
    for (;;) {
        const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
        if (count >= 0 || errno != EINTR) return count;
    }
}

bool ReadableFd::Close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

WritableFd::~WritableFd() { Close(); }

bool WritableFd::Write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd_, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return true;
}

bool WritableFd::Commit(unsigned permissions) {
    return ::fchmod(fd_, static_cast<mode_t>(permissions)) == 0 && ::fsync(fd_) == 0;
}

bool WritableFd::Close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

}  // namespace velmora::posix
