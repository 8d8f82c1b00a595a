#pragma once

// The dialogs' texts as the user reads them, written out here rather than taken from the
// engine, so that a changed text fails the tests.
namespace velmora::testing {

inline constexpr const char* kCaption = "Произошла ошибка";
inline constexpr const char* kBadInput = "Введена неверная информация";
inline constexpr const char* kIoError = "Ошибка ввода/вывода";
// The first name tried for a temporary file.
inline constexpr const char* kTemp = "$$velmora.tmp";

}  // namespace velmora::testing
