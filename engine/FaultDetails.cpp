/*
 * Words the messages about a character that the target encoding lacks and about input that is no
 * text in its source encoding. Both put the character, its place and the encoding's name between
 * fixed phrases. No state is kept between calls.
 */
#include "engine/FaultDetails.h"

#include <cstdio>

#include "engine/Texts.h"
#include "engine/Utf8.h"

namespace velmora {
namespace {

// Four digits are the least, not the most: U+1F600 keeps its five.
std::string CodeOf(char32_t character) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return code;
}

// The character itself where it can be seen, and its code: "«ї» (U+0457)".
std::string Shown(char32_t character) {
    // A lone surrogate has no valid UTF-8 form and controls show no glyph, so these give the code
    // alone; U+00A0 is still quoted.
    const bool invisible = character < 0x20 || (character >= 0x7F && character < 0xA0) || IsSurrogate(character);
    if (invisible) return CodeOf(character);
    std::uint8_t bytes[4];
    const std::size_t n = EncodeUtf8(character, bytes);
    std::string text("«");
    text.append(reinterpret_cast<const char*>(bytes), n).append("» (").append(CodeOf(character)).append(")");
    return text;
}

// Without a position, only the file is named.
std::string Place(const std::optional<TextPosition>& at, std::string_view path) {
    std::string text;
    if (at) {
        text.append(texts::kAtLine).append(std::to_string(at->line));
        text.append(texts::kAtColumn).append(std::to_string(at->column));
    }
    return text.append(texts::kOfFile).append(path);
}

}  // namespace

std::string NoPlaceDetail(char32_t character, const std::optional<TextPosition>& at, std::string_view path,
                          Encoding target) {
    std::string detail(texts::kNoPlaceHead);
    detail.append(Shown(character)).append(Place(at, path)).append(texts::kNoPlaceTail).append(NameOf(target));
    return detail;
}

std::string NotTextDetail(char32_t surrogate, const std::optional<TextPosition>& at, std::string_view path,
                          SourceEncoding source) {
    // Zero means there is no character to show, so the place follows the head at once.
    if (surrogate == 0) {
        std::string detail(texts::kNotTextHead);
        return detail.append(Place(at, path)).append(texts::kNotTextTail).append(NameOf(source));
    }
    std::string detail(texts::kLoneSurrogateHead);
    // NameOf goes through AsResult, so kUtf16 is named UNICODE.
    detail.append(Shown(surrogate)).append(Place(at, path)).append(texts::kLoneSurrogateTail).append(NameOf(source));
    return detail;
}

}  // namespace velmora
