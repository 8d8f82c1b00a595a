#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tests/fuzz/ReferenceUnicode.h"

namespace velmora::reference {

struct Recoded {
    std::vector<std::uint8_t> bytes;
    int formatWarnings = 0;
    std::optional<Fault> fault;  // a UTF-8 source that cannot be recoded; bytes are then moot
};

inline constexpr int kUtf8Source = 5;

// The whole recoding of a text, one character at a time, written straight from the rules
// and sharing no table or code with the engine. source 0-4 or kUtf8Source, result 0-8,
// lineMode 0-6.
Recoded Recode(std::span<const std::uint8_t> text, int source, int result, int lineMode);

}  // namespace velmora::reference
