#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The number with its thousands apart, as Russian writes it: "5 001".
std::string GroupedNumber(std::size_t number);

// A run's progress before the text of its file at hand: "[1 234 из 5 001] text", or
// "[1 234] text" while the total is not known (0).
std::string ProgressLine(std::size_t begun, std::size_t total, std::string_view text);

}  // namespace velmora
