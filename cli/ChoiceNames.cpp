/*
 * Holds the tables that tie each encoding and line mode to its window name and its script aliases,
 * with the text helpers they need. The lookup and description templates walk these tables from the
 * top, so the order of entries decides both which one wins a match and how the valid names are
 * listed.
 */
#include "cli/ChoiceNames.h"

namespace velmora::cli {
namespace {

// Only A to Z change, whatever the locale: 'K' gives 'K' - 'A' + 'a' = 'k'. Bytes of non-ASCII
// letters pass through, so those letters match only in the same case.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

const std::vector<NamedChoice<Encoding>>& EncodingChoices() {
    // Built on the first call and shared by later ones, so the returned reference stays valid. An
    // alias has to stand in one entry only, as FindChoice returns the first that matches.
    static const std::vector<NamedChoice<Encoding>> choices = {
        {Encoding::kDos, NameOf(Encoding::kDos), {"cp866", "ibm866", "dos"}},
        {Encoding::kWindows, NameOf(Encoding::kWindows), {"cp1251", "windows-1251"}},
        {Encoding::kMacintosh, NameOf(Encoding::kMacintosh), {"maccyrillic", "mac-cyrillic", "x-mac-cyrillic"}},
        {Encoding::kKoi8r, NameOf(Encoding::kKoi8r), {"koi8-r", "koi8r"}},
        {Encoding::kIso88595, NameOf(Encoding::kIso88595), {"iso-8859-5", "iso8859-5"}},
        {Encoding::kTranslit, NameOf(Encoding::kTranslit), {"translit"}},
        {Encoding::kUnicode, NameOf(Encoding::kUnicode), {"utf-16", "utf-16le", "unicode"}},
        {Encoding::kUtf8, NameOf(Encoding::kUtf8), {"utf-8", "utf8"}},
        {Encoding::kUtf8Bom, NameOf(Encoding::kUtf8Bom), {"utf-8-bom"}},
    };
    return choices;
}

const std::vector<NamedChoice<LineMode>>& LineModeChoices() {
    static const std::vector<NamedChoice<LineMode>> choices = {
        {LineMode::kKeepLineBreaks, NameOf(LineMode::kKeepLineBreaks), {"keep"}},
        {LineMode::kWindowsToMacintosh, NameOf(LineMode::kWindowsToMacintosh), {"crlf-to-cr"}},
        {LineMode::kWindowsToUnix, NameOf(LineMode::kWindowsToUnix), {"crlf-to-lf"}},
        {LineMode::kMacintoshToWindows, NameOf(LineMode::kMacintoshToWindows), {"cr-to-crlf"}},
        {LineMode::kMacintoshToUnix, NameOf(LineMode::kMacintoshToUnix), {"cr-to-lf"}},
        {LineMode::kUnixToWindows, NameOf(LineMode::kUnixToWindows), {"lf-to-crlf"}},
        {LineMode::kUnixToMacintosh, NameOf(LineMode::kUnixToMacintosh), {"lf-to-cr"}},
    };
    return choices;
}

std::string AliasList(const std::vector<std::string_view>& aliases) {
    std::string text;
    for (std::string_view alias : aliases) {
        if (!text.empty()) text += ", ";
        text += alias;
    }
    return text;
}

}  // namespace velmora::cli
