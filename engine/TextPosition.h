#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/FileServices.h"

namespace velmora {

// A place in a text as an editor shows it, both counted from 1: a line ends at LF, at
// CR LF or at a lone CR; a column is one character.
struct TextPosition {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

// Where the byte at offset lies in a UTF-8 file, read again from its start; a leading
// byte order mark takes no column. nullopt when the file cannot be read again.
std::optional<TextPosition> LocateInUtf8(ReadableFile& file, std::uint64_t offset, std::size_t bufferSize);

}  // namespace velmora
