#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

// Length of the valid UTF-8 sequence at the start of the bytes, 0 if there is none: an
// overlong form, an encoded surrogate, a code point past U+10FFFF or a cut sequence.
std::size_t ValidSequenceLength(std::string_view bytes);

// The characters of a name: each valid UTF-8 sequence is one, and so is each byte outside one.
std::size_t CharacterCount(std::string_view bytes);

}  // namespace velmora
