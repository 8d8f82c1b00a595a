#pragma once

#include <windows.h>
#include <sddl.h>

namespace velmora::testing {

inline constexpr wchar_t kReadOnly[] = L"D:P(A;;KR;;;WD)";
inline constexpr wchar_t kFullAccess[] = L"D:P(A;;KA;;;WD)";

// Who may do what with a key under the current user, in the system's descriptor language.
inline bool SetKeyAccess(const wchar_t* key, const wchar_t* descriptor) {
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, WRITE_DAC, &handle) != ERROR_SUCCESS) return false;
    PSECURITY_DESCRIPTOR security = nullptr;
    bool set = false;
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor, SDDL_REVISION_1, &security, nullptr)) {
        set = ::RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, security) == ERROR_SUCCESS;
        ::LocalFree(security);
    }
    ::RegCloseKey(handle);
    return set;
}

}  // namespace velmora::testing
