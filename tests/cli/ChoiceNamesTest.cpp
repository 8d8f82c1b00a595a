#include "ChoiceNames.h"

#include <gtest/gtest.h>

#include "CodeTables.h"
#include "LineBreaks.h"

namespace velmora::cli {
namespace {

struct NameCase {
    const char* text;
    std::optional<int> index;
};

TEST(ChoiceNames, EncodingsByWindowNameExactlyAndByAliasInAnyCase) {
    const NameCase cases[] = {
        {"DOS, OS/2", kDos},      {"CP866", kDos},           {"ibm866", kDos},       {"Dos", kDos},
        {"Windows", kWindows},    {"cp1251", kWindows},      {"Windows-1251", kWindows},
        {"Macintosh", kMacintosh}, {"MacCyrillic", kMacintosh}, {"x-mac-cyrillic", kMacintosh},
        {"KOI8-R", kKoi8r},       {"koi8r", kKoi8r},         {"ISO8859-5", kIso88595}, {"iso-8859-5", kIso88595},
        {"Транслит", kTranslit},  {"TRANSLIT", kTranslit},   {"UNICODE", kUnicode},  {"utf-16LE", kUnicode},
        // The window's names themselves are not aliases: no other spelling of them.
        {"windows", std::nullopt}, {"транслит", std::nullopt}, {"Windows ", std::nullopt},
        {"utf-8", std::nullopt},   {"", std::nullopt},
    };
    for (const NameCase& c : cases) EXPECT_EQ(FindChoice(EncodingChoices(), c.text), c.index) << c.text;
}

TEST(ChoiceNames, LineModesByWindowNameAndAlias) {
    const NameCase cases[] = {
        {"Не трогать", kKeepLineBreaks},       {"KEEP", kKeepLineBreaks},
        {"из Windows в UNIX", kWindowsToUnix}, {"crlf-to-lf", kWindowsToUnix},
        {"crlf-to-cr", kWindowsToMacintosh},   {"cr-to-crlf", kMacintoshToWindows},
        {"cr-to-lf", kMacintoshToUnix},        {"LF-to-CRLF", kUnixToWindows},
        {"lf-to-cr", kUnixToMacintosh},        {"из windows в unix", std::nullopt},
        {"crlf", std::nullopt},
    };
    for (const NameCase& c : cases) EXPECT_EQ(FindChoice(LineModeChoices(), c.text), c.index) << c.text;
}

}  // namespace
}  // namespace velmora::cli
