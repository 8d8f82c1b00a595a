#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The three remembered texts of the main window and the store that keeps them per user.
namespace velmora::settings {

inline constexpr std::string_view kFile = "filename";
inline constexpr std::string_view kSource = "source";
inline constexpr std::string_view kResult = "destination";

// The registry key under the current user, and the folder and file name elsewhere.
inline constexpr wchar_t kRegistryKey[] = L"Software\\Velmora";
inline constexpr std::string_view kFolderName = "Velmora";
inline constexpr std::string_view kFileName = "Velmora.conf";

// A failure of the store, with the message the user sees in the standard error box.
class SettingsError : public std::runtime_error {
public:
    static SettingsError InvalidType(std::string_view name);
    static SettingsError CannotSetData(std::string_view name);

private:
    using std::runtime_error::runtime_error;
};

// Texts by name; a missing value reads as the default.
class Store {
public:
    virtual ~Store() = default;
    // Throws SettingsError when the value is not a text.
    virtual std::string ReadString(std::string_view name, std::string_view defaultText) const = 0;
    // Stores the text at once. Throws SettingsError on failure, leaving the stored value as it was.
    virtual void WriteString(std::string_view name, std::string_view text) = 0;
};

}  // namespace velmora::settings
