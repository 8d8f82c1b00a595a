#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora::reference {

struct Recoded {
    std::vector<std::uint8_t> bytes;
    int formatWarnings = 0;
};

// The whole recoding of a text, one byte at a time, written straight from the rules and
// sharing no table or code with the engine. source 0-4, result 0-6, lineMode 0-6.
Recoded Recode(std::span<const std::uint8_t> text, int source, int result, int lineMode);

}  // namespace velmora::reference
