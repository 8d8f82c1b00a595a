#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

// A failure of the settings store, with the message the user sees.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The remembered texts as string values of one registry key (Software\Velmora under
// the current user), in UTF-8 inside. Values an 8-bit program stored are read right,
// for the registry keeps every string in UTF-16.
class RegistryStore {
public:
    explicit RegistryStore(HKEY root = HKEY_CURRENT_USER, std::wstring keyPath = L"Software\\Velmora");
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // The default when the value is missing; empty when it holds no data; a string's
    // text up to its first zero. Throws SettingsError for any other type.
    std::string ReadString(const char* name, std::string_view defaultText) const;
    // Stores the text at once as a string value. Throws SettingsError on failure.
    void WriteString(const char* name, std::string_view text);

private:
    HKEY root_;
    std::wstring keyPath_;
    HKEY key_ = nullptr;
};

}  // namespace velmora
