/*
 * Pins the progress text: GroupedNumber splits digits in threes from the right, and ProgressLine
 * groups both counts the same way, dropping the total when it is passed as 0.
 */
#include "commands/ProgressText.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ProgressText, NumbersKeepTheirThousandsApart) {
    const struct {
        std::size_t number;
        std::string text;
    } cases[] = {{0, "0"}, {999, "999"}, {1234, "1 234"}, {5001, "5 001"}, {1234567, "1 234 567"}};
    for (const auto& c : cases) EXPECT_EQ(GroupedNumber(c.number), c.text);
}

TEST(ProgressText, TheTotalShowsOnlyWhenKnown) {
    EXPECT_EQ(ProgressLine(1234, 5001, "Обработка файла a"), "[1 234 из 5 001] Обработка файла a");
    EXPECT_EQ(ProgressLine(7, 0, "Обработка файла a"), "[7] Обработка файла a");
}

}  // namespace
}  // namespace velmora
