#include "ui/win32/RegistryStore.h"

#include <vector>

#include "platform/win32/WideText.h"

namespace velmora {
namespace {

HKEY OpenOrCreate(HKEY root, const std::wstring& path, REGSAM access) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, access, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// A key this user may only read still gives its values.
HKEY OpenForReading(HKEY root, const std::wstring& path) {
    if (const HKEY key = OpenOrCreate(root, path, KEY_READ | KEY_WRITE)) return key;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
    return key;
}

}  // namespace

// A key that cannot be opened at start is not reported: its values read as missing.
RegistryStore::RegistryStore(HKEY root, std::wstring keyPath)
    : root_(root), keyPath_(std::move(keyPath)), key_(OpenForReading(root_, keyPath_)) {}

RegistryStore::~RegistryStore() {
    if (key_) ::RegCloseKey(key_);
}

std::string RegistryStore::ReadString(std::string_view name, std::string_view defaultText) const {
    const std::wstring valueName = win32::WideFromUtf8(name);
    DWORD type = 0;
    DWORD size = 0;
    if (!key_ || ::RegQueryValueExW(key_, valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::string(defaultText);
    if (size == 0) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw settings::SettingsError::InvalidType(name);
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    if (::RegQueryValueExW(key_, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return std::string(defaultText);
    data[size / sizeof(wchar_t)] = L'\0';
    return win32::Utf8FromWide(data.data());
}

// The key is opened afresh for each write, so that a key removed meanwhile comes back.
void RegistryStore::WriteString(std::string_view name, std::string_view text) {
    const HKEY key = OpenOrCreate(root_, keyPath_, KEY_SET_VALUE);
    if (!key) throw settings::SettingsError::CannotSetData(name);
    const std::wstring data = win32::WideFromUtf8(text);
    const LONG status =
        ::RegSetValueExW(key, win32::WideFromUtf8(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                         static_cast<DWORD>(data.size() * sizeof(wchar_t)));
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS) throw settings::SettingsError::CannotSetData(name);
}

}  // namespace velmora
