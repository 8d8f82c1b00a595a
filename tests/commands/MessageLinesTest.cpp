/*
 * Pins how WithLineBreaks swaps a CR, or a CR LF pair as one unit, for the given break, while an
 * LF with no CR before it stays.
 */
#include "commands/MessageLines.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(MessageLines, EachCrAloneOrBeforeLfIsOneLineBreak) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Сохранить?\r\rКопия", "Сохранить?||Копия"}, {"a\r\nb", "a|b"}, {"a\r", "a|"}, {"a\nb", "a\nb"}, {"", ""},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(WithLineBreaks(text, "|"), lines) << text;
    EXPECT_EQ(WithLineBreaks("a\rb", "\r\n"), "a\r\nb");
}

}  // namespace
}  // namespace velmora
