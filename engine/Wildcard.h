#pragma once

#include <string_view>

namespace velmora {

// Whether the name matches the pattern, where * stands for any run of bytes and ?
// for one byte; Latin letters and Cyrillic letters in UTF-8 match in either case, as
// on the original platform.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace velmora
