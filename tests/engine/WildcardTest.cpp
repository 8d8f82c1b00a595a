/*
 * A table of pattern and name pairs pins down WildcardMatch: the pattern has to cover the whole
 * name, a star may stand for nothing, a question mark takes exactly one character, and letters are
 * compared without case in Latin and Cyrillic alike.
 */
#include <gtest/gtest.h>

#include "engine/Wildcard.h"

namespace velmora {
namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(Wildcard, MatchesStarsQuestionMarksAndLettersInAnyCase) {
    // Case is not folded for bytes outside UTF-8: D4 C5 does not match F4 C5, though D4 still
    // matches itself.
    const WildcardCase cases[] = {
        {"*.txt", "a.txt", true},
        {"*.txt", "A.TXT", true},
        {"*.TXT", "notes.txt", true},
        {"*.txt", "a.txt.bak", false},
        {"*.txt", ".txt", true},
        {"*.txt", "txt", false},
        {"*", "", true},
        {"*", "anything", true},
        {"?", "", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXcYYb", false},
        {"*a*a", "banana", true},
        {"*.*", "README", false},
        {"*.?", "x.c", true},
        {"*.?", "x.cc", false},
        {"\xD4\xC5*", "\xF4\xC5x", false},
        {"\xD4*", "\xD4x", true},
        {"*.тхт", "ФАЙЛ.ТХТ", true},
        {"*.ТХТ", "файл.тхт", true},
        {"Ёж*", "ёжик", true},
        {"*.рф", "сайт.РФ", true},
        {"*.тхт", "файл.тх", false},
        {"", "", true},
        {"", "a", false},
    };
    for (const WildcardCase& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

}  // namespace
}  // namespace velmora
