/*
 * Splits text that may hold invalid UTF-8 into characters, with decoding left to DecodeUtf8.
 */
#include "ui/Utf8Sequences.h"

#include <cstdint>

#include "engine/Utf8.h"

namespace velmora {

std::size_t ValidSequenceLength(std::string_view bytes) {
    return DecodeUtf8({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}).length;
}

std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    while (at < text.size()) {
        starts.push_back(at);
        const std::size_t length = ValidSequenceLength(text.substr(at));
        // An invalid byte still advances by one, so the loop ends: "a", 0xFF, "b" gives 0, 1, 2
        // and the end, 3.
        at += length == 0 ? 1 : length;
    }
    starts.push_back(text.size());
    return starts;
}

// The end is in the list even for empty text, so the subtraction cannot wrap.
std::size_t CharacterCount(std::string_view bytes) { return CharacterStarts(bytes).size() - 1; }

}  // namespace velmora
