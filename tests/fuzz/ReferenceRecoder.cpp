/*
 * Recodes a whole text in memory to give the answer that the engine's output is compared with.
 * Recode drops the trailing end marks, turns the text into characters, writes the byte order mark
 * if the result has one, then sends line breaks through the line mode's rules and other characters
 * through an encoder. Characters of an 8-bit source go through WriteCharacter, which mostly works
 * on bytes and the column tables; those of a UTF-8 source go straight to EncodeCharacter. Only a
 * UTF-8 source can end in a fault.
 */
#include "tests/fuzz/ReferenceRecoder.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace velmora::reference {
namespace {

constexpr int kRows = 72;
constexpr int kTranslit = 5;
constexpr int kUnicode = 6;
constexpr int kUtf8 = 7;
constexpr int kUtf8Bom = 8;
constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kLF = 0x0A;
constexpr std::uint8_t kEndMark = 0x1A;

// Rows: 32 capitals (no Ё), 32 small letters (no ё), Ё, ё, «, », №, en dash, em dash,
// no-break space. Each column is built from the shape of its code page.
using Column = std::array<std::uint8_t, kRows>;

// Fills rows 64 to 71, the characters outside the two runs of 32 letters. A 0 means that the code
// page lacks the character, and Translate passes over such a row.
constexpr Column WithTail(Column column, std::array<std::uint8_t, 8> tail) {
    for (int i = 0; i < 8; ++i) column[static_cast<std::size_t>(64 + i)] = tail[static_cast<std::size_t>(i)];
    return column;
}

constexpr Column DosColumn() {
    Column c{};
    for (int i = 0; i < 32; ++i) c[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x80 + i);
    for (int i = 0; i < 16; ++i) c[static_cast<std::size_t>(32 + i)] = static_cast<std::uint8_t>(0xA0 + i);
    // The small letters are split in this code page: the first 16 end at 0xAF and the others start
    // again at 0xE0, so row 48, the letter р, is 0xE0.
    for (int i = 16; i < 32; ++i) c[static_cast<std::size_t>(32 + i)] = static_cast<std::uint8_t>(0xE0 + i - 16);
    return WithTail(c, {0xF0, 0xF1, 0, 0, 0xFC, 0, 0, 0xFF});
}

constexpr Column WindowsColumn() {
    Column c{};
    for (int i = 0; i < 64; ++i) c[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xC0 + i);
    return WithTail(c, {0xA8, 0xB8, 0xAB, 0xBB, 0xB9, 0x96, 0x97, 0xA0});
}

constexpr Column MacColumn() {
    Column c{};
    for (int i = 0; i < 32; ++i) c[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x80 + i);
    for (int i = 0; i < 32; ++i) c[static_cast<std::size_t>(32 + i)] = static_cast<std::uint8_t>(0xE0 + i);
    // The loop above put 0xFF here, but я stands apart from the other small letters in this code
    // page.
    c[63] = 0xDF;  // я
    return WithTail(c, {0xDD, 0xDE, 0xC7, 0xC8, 0xDC, 0xD0, 0xD1, 0xCA});
}

constexpr Column Koi8Column() {
    // KOI8-R does not follow the alphabet's order, so the letters need a table. Row 2, В, is 0xF7,
    // and в is 0xF7 - 0x20 = 0xD7.
    constexpr std::array<std::uint8_t, 32> capitals = {
        0xE1, 0xE2, 0xF7, 0xE7, 0xE4, 0xE5, 0xF6, 0xFA, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
        0xF2, 0xF3, 0xF4, 0xF5, 0xE6, 0xE8, 0xE3, 0xFE, 0xFB, 0xFD, 0xFF, 0xF9, 0xF8, 0xFC, 0xE0, 0xF1,
    };
    Column c{};
    for (std::size_t i = 0; i < 32; ++i) {
        c[i] = capitals[i];
        c[32 + i] = static_cast<std::uint8_t>(capitals[i] - 0x20);  // small letters sit one column lower
    }
    return WithTail(c, {0xB3, 0xA3, 0, 0, 0, 0, 0, 0x9A});
}

constexpr Column IsoColumn() {
    Column c{};
    for (int i = 0; i < 64; ++i) c[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xB0 + i);
    return WithTail(c, {0xA1, 0xF1, 0, 0, 0xF0, 0, 0, 0xA0});
}

// Indexed by the encoding number, so the order must stay that of source and result values 0 to 4.
constexpr std::array<Column, 5> kColumns = {DosColumn(), WindowsColumn(), MacColumn(), Koi8Column(), IsoColumn()};
constexpr int kWindows = 1;

// Windows-1251 bytes 0x80 to 0xBF as UTF-16; 0x88 and 0x98 carry no character.
constexpr std::uint16_t kNone = 0xFFFF;
constexpr std::array<std::uint16_t, 64> kWindowsHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, kNone,  0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, kNone,  0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// The letters from 0xC0 up map to U+0410 onwards without a gap, so 0xFF becomes U+044F. The caller
// has to check for kNone, which comes back for a byte without a character.
std::uint16_t WindowsToUnicode(std::uint8_t w) {
    if (w < 0x80) return w;
    if (w < 0xC0) return kWindowsHigh[w - 0x80u];
    return static_cast<std::uint16_t>(0x0410 + (w - 0xC0));
}

// Latin spelling of the Windows letters А to я, in code order; Ё and ё apart.
constexpr std::array<std::string_view, 32> kCapitalSpelling = {
    "A", "B", "V", "G", "D", "E", "J", "Z",  "I",  "I",  "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "H", "C", "CH", "SH", "SC", "",  "Y", "",  "E", "IU", "JA",
};
constexpr std::array<std::string_view, 32> kSmallSpelling = {
    "a", "b", "v", "g", "d", "e", "j", "z",  "i",  "i",  "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "h", "c", "ch", "sh", "sc", "",  "y", "",  "e", "iu", "ja",
};

// The byte that b becomes before the result's own rule, found by walking the rows.
std::uint8_t Translate(std::uint8_t b, int source, int result) {
    // A byte without a row, or whose row is empty in the target, passes through unchanged: « is
    // 0xAB in Windows-1251 and stays 0xAB for CP866, which has no place for it.
    std::uint8_t translated = b;
    // Transliteration and UNICODE both go by way of Windows-1251, whose bytes WriteCharacter then
    // spells out or looks up.
    const int target = result >= kTranslit ? kWindows : result;
    for (std::size_t row = 0; row < kRows; ++row) {
        const std::uint8_t s = kColumns[static_cast<std::size_t>(source)][row];
        const std::uint8_t d = kColumns[static_cast<std::size_t>(target)][row];
        // No column repeats a value other than 0, so at most one row matches and the scan need not
        // stop there. Ё from CP866 to Windows-1251 turns 0xF0 into 0xA8.
        if (s == b && s != 0 && d != 0) translated = d;
    }
    return translated;
}

class Output {
public:
    explicit Output(int result) : unicode_(result == kUnicode) {}
    // A byte written by the line-break rules: a 16-bit unit for UNICODE.
    void Unit(std::uint8_t b) {
        bytes.push_back(b);
        if (unicode_) bytes.push_back(0);
    }
    std::vector<std::uint8_t> bytes;

private:
    bool unicode_;
};

void WriteCharacter(Output& out, std::uint8_t b, int source, int result) {
    if (result >= kUtf8) {
        // Both UTF-8 results are encoded alike, since Recode has already written the mark that
        // sets them apart. EncodeCharacter has a value for every character here, so it is used
        // without a test.
        const auto bytes = EncodeCharacter(CharactersOf(source)[b], kUtf8);
        out.bytes.insert(out.bytes.end(), bytes->begin(), bytes->end());
        return;
    }
    if (result < kTranslit) {
        out.bytes.push_back(b < 0x7F ? b : Translate(b, source, result));
        return;
    }
    const std::uint8_t w = Translate(b, source, result);
    if (result == kUnicode) {
        const std::uint16_t u = WindowsToUnicode(w);
        // A byte without a character leaves no trace in the UNICODE output.
        if (u == kNone) return;
        out.bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.bytes.push_back(static_cast<std::uint8_t>(u >> 8));
        return;
    }
    std::string_view spelling;
    if (w == 0xA8)
        spelling = "IO";
    else if (w == 0xB8)
        spelling = "io";
    else if (w >= 0xC0 && w < 0xE0)
        spelling = kCapitalSpelling[w - 0xC0u];
    else if (w >= 0xE0)
        spelling = kSmallSpelling[w - 0xE0u];
    else {
        out.bytes.push_back(w);
        return;
    }
    // The hard and soft signs have empty spellings, so nothing is written for them.
    for (char letter : spelling) out.bytes.push_back(static_cast<std::uint8_t>(letter));
}

}  // namespace

Recoded Recode(std::span<const std::uint8_t> text, int source, int result, int lineMode) {
    // Trailing end-of-text marks are no text; any other 0x1A is an ordinary byte.
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == kEndMark) --end;

    // The text as characters: bytes of an 8-bit source stand for themselves here.
    std::optional<Fault> fault;
    std::vector<Character> characters;
    if (source == kUtf8Source) {
        characters = DecodeUtf8Text(text.first(end), fault);
    } else {
        for (std::size_t i = 0; i < end; ++i) characters.push_back({text[i], i});
    }

    Output out(result);
    // The mark is in little-endian order, like the units written below it. It is written even when
    // the text is empty.
    if (result == kUnicode) out.bytes = {0xFF, 0xFE};
    if (result == kUtf8Bom) out.bytes = {0xEF, 0xBB, 0xBF};
    int warnings = 0;
    int mode = lineMode;
    // The first line break that does not fit the mode is copied as it stands, and mode 0 then
    // copies all later ones too. A text therefore gives at most one warning.
    auto formatError = [&](std::uint8_t offending) {
        ++warnings;
        out.Unit(offending);
        mode = 0;
    };

    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i].value;
        if (c != kCR && c != kLF) {
            if (source != kUtf8Source) {
                WriteCharacter(out, static_cast<std::uint8_t>(c), source, result);
                continue;
            }
            const auto bytes = EncodeCharacter(c, result);
            // This character lies before any bad bytes that DecodeUtf8Text found, so its fault
            // takes precedence. The warnings so far go along because FindDifference compares them.
            if (!bytes) return {{}, warnings, Fault{characters[i].offset, c, false}};
            out.bytes.insert(out.bytes.end(), bytes->begin(), bytes->end());
            continue;
        }
        const auto b = static_cast<std::uint8_t>(c);
        switch (mode) {
            case 0:
                out.Unit(b);
                break;
            case 1:
            case 2:
                // A CR counts only with an LF right behind it, so a CR at the very end is an
                // error. The pair is consumed as one: CR LF becomes CR in mode 1 and LF in mode 2.
                if (b == kCR && i + 1 < characters.size() && characters[i + 1].value == kLF) {
                    ++i;
                    out.Unit(mode == 1 ? kCR : kLF);
                } else {
                    formatError(b);
                }
                break;
            case 3:
            case 4:
                // A lone CR is the expected break here. Given CR LF, mode 3 writes CR LF for the
                // CR, then meets the LF as an error and copies it, which leaves CR LF LF.
                if (b == kLF) {
                    formatError(b);
                } else if (mode == 3) {
                    out.Unit(kCR);
                    out.Unit(kLF);
                } else {
                    out.Unit(kLF);
                }
                break;
            default:
                if (b == kCR) {
                    formatError(b);
                } else if (mode == 5) {
                    out.Unit(kCR);
                    out.Unit(kLF);
                } else {
                    out.Unit(kCR);
                }
                break;
        }
    }
    // A fault from decoding is returned only now, after the characters before it have been through
    // the line rules, so that their warnings are counted.
    return {std::move(out.bytes), warnings, fault};
}

}  // namespace velmora::reference
