/*
 * Builds the settings errors, each message ending in the value's name in single quotes, as in:
 * Invalid data type for 'source'.
 */
#include "ui/Settings.h"

namespace velmora::settings {
namespace {

std::string Quoted(std::string_view before, std::string_view name) {
    std::string message(before);
    return message.append("'").append(name).append("'");
}

}  // namespace

SettingsError SettingsError::InvalidType(std::string_view name) {
    return SettingsError(Quoted("Invalid data type for ", name));
}

SettingsError SettingsError::CannotSetData(std::string_view name) {
    return SettingsError(Quoted("Failed to set data for ", name));
}

}  // namespace velmora::settings
