#include "ui/ElidedText.h"

#include <gtest/gtest.h>

#include "ui/Utf8Sequences.h"

namespace velmora {
namespace {

// A line of so many characters, each as wide as any other, the ellipsis too.
auto WithinCharacters(std::size_t width) {
    return [width](std::string_view text) { return CharacterCount(text) <= width; };
}

TEST(ElidedText, TheMiddleGivesWayAndNoCharacterIsSplit) {
    const struct {
        std::string text;
        std::size_t width;
        std::string shown;
    } cases[] = {
        {"abcdefghij", 10, "abcdefghij"},
        {"abcdefghij", 5, "ab…ij"},
        {"abcdefghij", 6, "abc…ij"},
        {"абвгдежзик", 5, "аб…ик"},
        {"ab\xFF\xFE"
         "cdef",
         4, "ab…f"},
        {"\xFF\xFE\xFD", 2, "\xFF…"},
        {"abc", 1, "…"},
        {"abc", 0, "…"},
    };
    for (const auto& c : cases) EXPECT_EQ(ElidedInMiddle(c.text, WithinCharacters(c.width)), c.shown) << c.text;
}

}  // namespace
}  // namespace velmora
