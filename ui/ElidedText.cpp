/*
 * Binary-searches how many whole characters can stay around the ellipsis, asking fits about each
 * candidate string.
 */
#include "ui/ElidedText.h"

#include <vector>

#include "ui/Utf8Sequences.h"

namespace velmora {
namespace {

constexpr std::string_view kEllipsis = "…";

}  // namespace

std::string ElidedInMiddle(std::string_view text, const std::function<bool(std::string_view)>& fits) {
    if (fits(text)) return std::string(text);
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const std::size_t characters = starts.size() - 1;
    // Keeping 3 of "abcde" cuts at starts[2] and starts[4], which gives "ab…e".
    const auto keeping = [&](std::size_t kept) {
        const std::size_t head = starts[(kept + 1) / 2];
        const std::size_t tail = starts[characters - kept / 2];
        return std::string(text.substr(0, head)).append(kEllipsis).append(text.substr(tail));
    };
    // The most characters kept that still fit; fewer kept never take more room.
    std::size_t low = 0;
    // The count is unsigned, so empty text must not reach zero minus one.
    std::size_t high = characters > 0 ? characters - 1 : 0;
    while (low < high) {
        // Rounds up, since with low 3 and high 4 rounding down would retry a fitting 3 forever.
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(keeping(middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return keeping(low);
}

}  // namespace velmora
