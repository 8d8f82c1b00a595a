#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Buffers.h"
#include "engine/Encodings.h"
#include "engine/FileServices.h"
#include "engine/TextPosition.h"

namespace velmora {

// The characters of an 8-bit source that the result's rules write as something else
// (a "№" into KOI8-R, every letter into "Транслит"): how many, and the first of them.
struct Substitutions {
    std::uint64_t count = 0;
    TextPosition first;
    char32_t character = 0;  // the first one's character
    std::string writtenAs;   // what the rules write for it, as UTF-8
};

// Reads the 8-bit text from its start to its end and finds them.
CallOutcome FindSubstitutions(ReadableFile& file, SourceEncoding eightBitSource, Encoding target, Substitutions& found,
                              std::size_t bufferSize = kBufferSize);

}  // namespace velmora
