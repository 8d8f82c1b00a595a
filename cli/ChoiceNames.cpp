#include "ChoiceNames.h"

#include <algorithm>

#include "CodeTables.h"
#include "LineBreaks.h"

namespace velmora::cli {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace

const std::vector<NamedChoice>& EncodingChoices() {
    static const std::vector<NamedChoice> choices = {
        {kDos, EncodingNames[kDos], {"cp866", "ibm866", "dos"}},
        {kWindows, EncodingNames[kWindows], {"cp1251", "windows-1251"}},
        {kMacintosh, EncodingNames[kMacintosh], {"maccyrillic", "mac-cyrillic", "x-mac-cyrillic"}},
        {kKoi8r, EncodingNames[kKoi8r], {"koi8-r", "koi8r"}},
        {kIso88595, EncodingNames[kIso88595], {"iso-8859-5", "iso8859-5"}},
        {kTranslit, EncodingNames[kTranslit], {"translit"}},
        {kUnicode, EncodingNames[kUnicode], {"utf-16le", "unicode"}},
    };
    return choices;
}

const std::vector<NamedChoice>& LineModeChoices() {
    static const std::vector<NamedChoice> choices = {
        {kKeepLineBreaks, LineModeNames[kKeepLineBreaks], {"keep"}},
        {kWindowsToMacintosh, LineModeNames[kWindowsToMacintosh], {"crlf-to-cr"}},
        {kWindowsToUnix, LineModeNames[kWindowsToUnix], {"crlf-to-lf"}},
        {kMacintoshToWindows, LineModeNames[kMacintoshToWindows], {"cr-to-crlf"}},
        {kMacintoshToUnix, LineModeNames[kMacintoshToUnix], {"cr-to-lf"}},
        {kUnixToWindows, LineModeNames[kUnixToWindows], {"lf-to-crlf"}},
        {kUnixToMacintosh, LineModeNames[kUnixToMacintosh], {"lf-to-cr"}},
    };
    return choices;
}

std::optional<int> FindChoice(const std::vector<NamedChoice>& choices, std::string_view text) {
    for (const NamedChoice& choice : choices) {
        if (choice.name == text) return choice.index;
    }
    for (const NamedChoice& choice : choices) {
        for (std::string_view alias : choice.aliases) {
            if (EqualIgnoringAsciiCase(alias, text)) return choice.index;
        }
    }
    return std::nullopt;
}

}  // namespace velmora::cli
