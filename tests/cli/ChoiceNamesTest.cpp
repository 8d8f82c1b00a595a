/*
 * Looks up encodings and line modes by the names a user may type and compares each result with a
 * table. Two kinds of name lead to the same choice: the window's own name, which must match
 * exactly, and short aliases, where case does not matter. An unknown name gives an empty optional
 * and not a default.
 */
#include "cli/ChoiceNames.h"

#include <gtest/gtest.h>

#include "engine/Encodings.h"
#include "engine/LineModes.h"

namespace velmora::cli {
namespace {

// One typed name and the choice it must find; nullopt says that the name must be refused.
template <typename Choice>
struct NameCase {
    const char* text;
    std::optional<Choice> choice;
};

TEST(ChoiceNames, EncodingsByWindowNameExactlyAndByAliasInAnyCase) {
    // Each spelling has to match one of the two kinds. "Dos" is found through the alias dos, while
    // "windows" is refused because it differs in case from the window name and is no alias.
    // "Windows " fails as well, since spaces are not trimmed.
    const NameCase<Encoding> cases[] = {
        {"DOS, OS/2", Encoding::kDos},
        {"CP866", Encoding::kDos},
        {"ibm866", Encoding::kDos},
        {"Dos", Encoding::kDos},
        {"Windows", Encoding::kWindows},
        {"cp1251", Encoding::kWindows},
        {"Windows-1251", Encoding::kWindows},
        {"Macintosh", Encoding::kMacintosh},
        {"MacCyrillic", Encoding::kMacintosh},
        {"x-mac-cyrillic", Encoding::kMacintosh},
        {"KOI8-R", Encoding::kKoi8r},
        {"koi8r", Encoding::kKoi8r},
        {"ISO8859-5", Encoding::kIso88595},
        {"iso-8859-5", Encoding::kIso88595},
        {"Транслит", Encoding::kTranslit},
        {"TRANSLIT", Encoding::kTranslit},
        {"UNICODE", Encoding::kUnicode},
        {"utf-16LE", Encoding::kUnicode},
        {"UTF-16", Encoding::kUnicode},
        {"UTF-8", Encoding::kUtf8},
        {"utf8", Encoding::kUtf8},
        {"UTF-8 с BOM", Encoding::kUtf8Bom},
        {"Utf-8-Bom", Encoding::kUtf8Bom},
        // The window's names themselves are not aliases: no other spelling of them.
        {"windows", std::nullopt},
        {"транслит", std::nullopt},
        {"Windows ", std::nullopt},
        {"utf-8 с bom", std::nullopt},
        {"utf-7", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FindChoice(EncodingChoices(), c.text), c.choice) << c.text;
}

TEST(ChoiceNames, LineModesByWindowNameAndAlias) {
    // Names must match whole: "crlf" begins three of the aliases or their second halves, yet it
    // selects nothing.
    const NameCase<LineMode> cases[] = {
        {"Не трогать", LineMode::kKeepLineBreaks},
        {"KEEP", LineMode::kKeepLineBreaks},
        {"из Windows в UNIX", LineMode::kWindowsToUnix},
        {"crlf-to-lf", LineMode::kWindowsToUnix},
        {"crlf-to-cr", LineMode::kWindowsToMacintosh},
        {"cr-to-crlf", LineMode::kMacintoshToWindows},
        {"cr-to-lf", LineMode::kMacintoshToUnix},
        {"LF-to-CRLF", LineMode::kUnixToWindows},
        {"lf-to-cr", LineMode::kUnixToMacintosh},
        {"из windows в unix", std::nullopt},
        {"crlf", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FindChoice(LineModeChoices(), c.text), c.choice) << c.text;
}

}  // namespace
}  // namespace velmora::cli
