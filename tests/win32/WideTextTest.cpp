#include <gtest/gtest.h>

#include "platform/win32/WideText.h"

namespace velmora::win32 {
namespace {

struct Pair {
    const char* utf8;
    std::wstring wide;
};

TEST(WideText, RoundTripsEveryKindOfName) {
    const Pair pairs[] = {
        {"report.txt", L"report.txt"},
        {"Отчёт №1.txt", L"Отчёт №1.txt"},
        {"日本語 ελληνικά.txt", L"日本語 ελληνικά.txt"},
        {"\xF0\x9F\x93\x84.txt", L"\xD83D\xDCC4.txt"},            // a character beyond the 16-bit range
        {"\xED\xA0\x80.txt", std::wstring(L"\xD800") + L".txt"},  // a lone surrogate, as NTFS allows
        {"", L""},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(WideFromUtf8(pair.utf8), pair.wide) << pair.utf8;
        EXPECT_EQ(Utf8FromWide(pair.wide), pair.utf8) << pair.utf8;
    }
}

TEST(WideText, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(WideFromUtf8("a\xC6\xC1z"), L"a\xFFFD\xFFFDz");                 // KOI8-R bytes
    EXPECT_EQ(WideFromUtf8("\xD0"), L"\xFFFD");                               // cut short at the end
    EXPECT_EQ(WideFromUtf8("a\xE2\x82"), L"a\xFFFD\xFFFD");                   // three bytes announced, two left
    EXPECT_EQ(WideFromUtf8("\xC0\xAF"), L"\xFFFD\xFFFD");                     // an overlong "/"
    EXPECT_EQ(WideFromUtf8("\xF4\x90\x80\x80"), std::wstring(4, L'\xFFFD'));  // beyond U+10FFFF
}

}  // namespace
}  // namespace velmora::win32
