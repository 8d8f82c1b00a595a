#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velmora::fuzz {

// Input layout: source, result, line mode, buffer sizes, then the text. The first three
// bytes are taken modulo their ranges; the fourth gives the read and write buffer sizes
// (1 to 16) and the largest short read (1 to 16).
inline constexpr std::size_t kHeaderSize = 4;

// Runs the engine's streaming loop and the reference over the same input; a description
// of the first difference, or nothing when they agree or the input is one the job refuses.
std::optional<std::string> FindDifference(std::span<const std::uint8_t> input);

}  // namespace velmora::fuzz
