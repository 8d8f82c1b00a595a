#include "cli/QuotedName.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velmora::cli
