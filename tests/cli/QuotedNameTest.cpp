#include "cli/QuotedName.h"

#include <gtest/gtest.h>

#include "cli/ConsoleMessages.h"

namespace velmora::cli {
namespace {

// Pasted into a shell, each quoted name gives the name back.
TEST(QuotedName, QuotesOnlyNamesThatWouldBreakARecord) {
    const struct {
        std::string name, quoted;
    } cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"отчёт.txt", "отчёт.txt"},
        {"a\nb", "'a'$'\\n''b'"},
        {"\ta\r\n", "$'\\t''a'$'\\r\\n'"},
        {"it's", "'it'\\''s'"},
        {"'", "\\'"},
        {"x\x1b\x7f", "'x'$'\\033\\177'"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedName(c.name), c.quoted) << c.name;
}

TEST(QuotedName, NumbersKeepTheirThousandsApart) {
    const struct {
        std::size_t number;
        std::string text;
    } cases[] = {{0, "0"}, {999, "999"}, {1234, "1 234"}, {5001, "5 001"}, {1234567, "1 234 567"}};
    for (const auto& c : cases) EXPECT_EQ(GroupedNumber(c.number), c.text);
}

}  // namespace
}  // namespace velmora::cli
