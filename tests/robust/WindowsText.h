#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace velmora::robust {

// A Russian text in Windows-1251 with CR LF line breaks, about size bytes long.
std::string MakeWindowsText(std::mt19937& random, std::size_t size);

}  // namespace velmora::robust
