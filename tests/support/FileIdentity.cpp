/*
 * Finds which file on the disk a path names, from the volume and file index on Windows and from
 * the device and inode elsewhere. A path that cannot be examined fails the test without stopping
 * it and gives an all-zero identity.
 */
#include "tests/support/FileIdentity.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/WideText.h"
#else
#include <sys/stat.h>
#endif

namespace velmora::testing {

#ifdef _WIN32
FileIdentity IdentityOf(const std::string& path) {
    // Backup semantics are needed to open a folder, and the reparse flag opens a link itself
    // instead of its target.
    const HANDLE handle =
        ::CreateFileW(win32::WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = handle != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(handle, &info);
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    if (!known) {
        ADD_FAILURE() << "cannot identify " << path;
        return {};
    }
    // The high half is widened before the shift: high 1 and low 2 give 4294967298.
    const std::uint64_t index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    return {info.dwVolumeSerialNumber, index, info.nNumberOfLinks};
}
#else
FileIdentity IdentityOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        ADD_FAILURE() << "cannot identify " << path;
        return {};
    }
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<unsigned>(info.st_nlink)};
}
#endif

}  // namespace velmora::testing
