#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Encodings.h"
#include "engine/TextPosition.h"

namespace velmora {

// "Символ «ї» (U+0457) в строке 12, позиция 7 файла X не имеет места в кодировке KOI8-R".
std::string NoPlaceDetail(char32_t character, const std::optional<TextPosition>& at, std::string_view path,
                          Encoding target);

// Bytes that are no text in the source's encoding, or a lone UTF-16 surrogate (character
// non-zero), and where they are.
std::string NotTextDetail(char32_t surrogate, const std::optional<TextPosition>& at, std::string_view path,
                          SourceEncoding source);

}  // namespace velmora
