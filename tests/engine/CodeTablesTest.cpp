/*
 * Checks the engine's encoding tables and name lookups against iconv. Meanings gives the character
 * of every byte in an encoding, RowCharacter the character a table row stands for, and ByteOf
 * leads from a character back to its byte. From these the tests work out each expected cell or
 * translated byte without the tables under test. The last tests check that names of encodings and
 * line modes are matched in full and keep their positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/CodeTables.h"
#include "engine/LineModes.h"
#include "engine/TranslationTable.h"
#include "tests/support/IconvOracle.h"

namespace velmora {
namespace {

using testing::ByteMeanings;
using testing::DecodeEveryByte;
using testing::kIconvNames;

// Each encoding is decoded once and kept for the whole program run. The returned reference stays
// valid when later encodings are added, as a std::map does not move its elements; the translation
// test relies on this when it looks up source and target in turn.
const ByteMeanings& Meanings(SourceEncoding encoding) {
    static std::map<SourceEncoding, ByteMeanings> cache;
    auto it = cache.find(encoding);
    if (it == cache.end()) it = cache.emplace(encoding, DecodeEveryByte(kIconvNames[IndexOf(encoding)])).first;
    return it->second;
}

// The character of each row: А-Я, а-я (both without Ё), Ё, ё, « » № – — and the no-break space.
char32_t RowCharacter(std::size_t row) {
    constexpr std::array<char32_t, 8> kTail = {0x401, 0x451, 0xAB, 0xBB, 0x2116, 0x2013, 0x2014, 0xA0};
    // Row 0 is А (0x410), row 32 а (0x430) and row 63 я (0x44F); row 64 starts the tail with Ё. A
    // row must be below 72, where the tail ends.
    return row < 64 ? static_cast<char32_t>(0x410 + row) : kTail[row - 64];
}

// Gives the lowest byte with this character, or nothing when the encoding lacks it. Bytes without
// a meaning hold an empty optional, which equals no character.
std::optional<std::uint8_t> ByteOf(const ByteMeanings& meanings, char32_t character) {
    for (std::size_t b = 0; b < meanings.size(); ++b) {
        if (meanings[b] == character) return static_cast<std::uint8_t>(b);
    }
    return std::nullopt;
}

class CodeTableColumn : public ::testing::TestWithParam<SourceEncoding> {};

TEST_P(CodeTableColumn, EveryCellIsTheRowCharacterAndZerosAreExactlyTheMissingOnes) {
    const SourceEncoding encoding = GetParam();
    const ByteMeanings& meanings = Meanings(encoding);
    for (std::size_t row = 0; row < kCodeTableRows; ++row) {
        const std::uint8_t cell = CodeTable[row][IndexOf(encoding)];
        // A missing character is expected as 0: CP866 has no «, so row 66 holds 0 in its column.
        // Zero can serve as this mark because real cells are 0x80 or above, which is checked
        // below.
        const std::optional<std::uint8_t> expected = ByteOf(meanings, RowCharacter(row));
        EXPECT_EQ(cell, expected.value_or(0)) << "row " << row;
        if (cell != 0) {
            EXPECT_GE(cell, 0x80) << "row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEightBitEncodings, CodeTableColumn, ::testing::ValuesIn(kEightBitEncodings),
                         [](const auto& tested) {
                             std::string name = kIconvNames[IndexOf(tested.param)];
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so KOI8-R becomes KOI8R.
                             std::erase(name, '-');
                             return name;
                         });

// Results that are not eight-bit are translated through Windows-1251, so a zero here would leave a
// character with no byte on that way.
TEST(CodeTable, WindowsColumnHasNoZeros) {
    for (const CodeTableRow& row : CodeTable) EXPECT_NE(row[IndexOf(SourceEncoding::kWindows)], 0);
}

TEST(UnicodeTable, MatchesWindows1251ExceptTheTwoBytesWithoutACharacter) {
    const ByteMeanings& meanings = Meanings(SourceEncoding::kWindows);
    for (std::size_t b = 0; b < 256; ++b) {
        // Windows-1251 leaves 0x98 unassigned. 0x88 is its euro sign, but the table holds
        // kNoCharacter there too, so neither byte is compared with iconv.
        if (b == 0x88 || b == 0x98) {
            EXPECT_EQ(UnicodeTable[b], kNoCharacter) << "byte " << b;
        } else {
            ASSERT_TRUE(meanings[b].has_value()) << "byte " << b;
            EXPECT_EQ(UnicodeTable[b], *meanings[b]) << "byte " << b;
        }
    }
}

// A byte becomes the same character in the result when the table knows it and the
// result has it; every other byte passes unchanged. Results 5 and 6 go to Windows-1251.
TEST(TranslationTable, FollowsTheCharactersOfEverySourceAndResult) {
    std::vector<char32_t> tableCharacters;
    for (std::size_t row = 0; row < kCodeTableRows; ++row) tableCharacters.push_back(RowCharacter(row));
    const auto inTable = [&](char32_t c) {
        return std::find(tableCharacters.begin(), tableCharacters.end(), c) != tableCharacters.end();
    };
    for (const SourceEncoding source : kEightBitEncodings) {
        for (const Encoding result : kEncodings) {
            if (IsUtf8(result)) continue;  // every byte's own character, tested apart
            const SourceEncoding target = IsEightBit(result) ? *AsSource(result) : SourceEncoding::kWindows;
            const TranslationTable table = BuildTranslationTable(source, result);
            for (std::size_t b = 0; b < 256; ++b) {
                std::uint8_t expected = static_cast<std::uint8_t>(b);
                const std::optional<char32_t> character = Meanings(source)[b];
                // From KOI8-R to Windows-1251, 0xC1 is а and becomes 0xE0, while 0x80, a
                // box-drawing line, is in no row and stays 0x80. From Windows-1251 to CP866, 0xAB
                // is «, which has a row but no byte in the result, so value_or keeps 0xAB.
                if (b >= 0x80 && character && inTable(*character)) {
                    expected = ByteOf(Meanings(target), *character).value_or(expected);
                }
                EXPECT_EQ(table[b], expected)
                    << "source " << IndexOf(source) << " result " << IndexOf(result) << " byte " << b;
            }
        }
    }
}

TEST(EncodingIndex, FindsEachNameExactlyAndNothingElse) {
    for (std::size_t i = 0; i < kEncodingCount; ++i) EXPECT_EQ(IndexOf(*EncodingIndex(EncodingNames[i])), i);
    // The loop above would still pass if the names and the enumeration were reordered together;
    // these fixed positions would not.
    EXPECT_EQ(IndexOf(*EncodingIndex("Windows")), 1u);
    EXPECT_EQ(IndexOf(*EncodingIndex("UNICODE")), 6u);
    EXPECT_EQ(IndexOf(*EncodingIndex("Транслит")), 5u);
    for (const char* text : {"windows", "Windows ", " Windows", "", "KOI8R", "Unicode", "DOS"})
        EXPECT_EQ(EncodingIndex(text), std::nullopt) << text;
}

TEST(LineModeIndex, FindsEachNameExactlyAndNothingElse) {
    for (std::size_t i = 0; i < kLineModeCount; ++i) EXPECT_EQ(IndexOf(*LineModeIndex(LineModeNames[i])), i);
    EXPECT_EQ(IndexOf(*LineModeIndex("Не трогать")), 0u);
    EXPECT_EQ(IndexOf(*LineModeIndex("из UNIX в Macintosh")), 6u);
    // Near misses must find nothing: another case, a trailing space, empty text, or a position
    // written as a digit.
    for (const char* text : {"не трогать", "из Windows в UNIX ", "из windows в UNIX", "", "0"})
        EXPECT_EQ(LineModeIndex(text), std::nullopt) << text;
}

}  // namespace
}  // namespace velmora
