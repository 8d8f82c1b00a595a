#pragma once

#include <string>
#include <string_view>

namespace velmora::win32 {

// UTF-8 inside the program, UTF-16 at every Windows call. A name holding a lone
// surrogate (NTFS allows one) is carried as its three-byte form, so it comes back whole.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace velmora::win32
