#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace velmora {

// Length of the valid UTF-8 sequence at the start of the bytes, 0 if there is none: an
// overlong form, an encoded surrogate, a code point past U+10FFFF or a cut sequence.
std::size_t ValidSequenceLength(std::string_view bytes);

// Where each character of the text begins, and the text's end: each valid UTF-8 sequence
// is one character, and so is each byte outside one.
std::vector<std::size_t> CharacterStarts(std::string_view text);

// The characters of a name, counted as CharacterStarts counts them.
std::size_t CharacterCount(std::string_view bytes);

}  // namespace velmora
