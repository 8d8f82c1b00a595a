#pragma once

// The detector's byte classes, its tables of what each encoding reads a byte as, and what
// else its counting (DetectorCounts.cpp) and its verdict (Detector.cpp and the checks it asks
// in DetectorWords.cpp and DetectorParts.cpp) share.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "engine/Detector.h"
#include "engine/DetectorModel.h"
#include "engine/Encodings.h"

namespace velmora::detector_tables {

namespace model = detector_model;

constexpr int kClasses = Detector::kHistogramClasses;
// Histogram classes: 0-127 the bytes 0x80-0xFF; then the ASCII model classes; then:
constexpr int kAsciiBase = 128;
constexpr int kCR = kAsciiBase + model::kFirstRowClass;  // 141
constexpr int kLF = kCR + 1;
constexpr int kZeroEven = kCR + 2;  // 0x00 at an even position
constexpr int kZeroOdd = kCR + 3;
constexpr int kEotEven = kCR + 4;  // 0x04: the high byte of Cyrillic in UTF-16
constexpr int kEotOdd = kCR + 5;
constexpr int kBadControl = kCR + 6;  // the other controls that no text holds
constexpr int kStart = kCR + 7;       // before the first byte
constexpr int kSmallI = kCR + 8;      // the Latin i and I, apart from the other Latin letters
constexpr int kCapitalI = kCR + 9;
static_assert(kCapitalI + 1 == kClasses);

// Encodings in the order that breaks a tie of scores.
constexpr std::array<SourceEncoding, kEightBitCount> kTieOrder = {SourceEncoding::kWindows, SourceEncoding::kDos,
                                                                  SourceEncoding::kKoi8r, SourceEncoding::kIso88595,
                                                                  SourceEncoding::kMacintosh};

struct Tables {
    std::array<std::uint8_t, 256> evenClass{}, oddClass{};
    std::array<bool, 256> unitTrigger{};  // an odd byte that may end a CR or LF unit
    std::array<bool, 256> controlUnit{};  // the low byte of a unit 0x00nn that no text holds
    std::array<std::array<std::uint8_t, kClasses>, kEightBitCount> modelClass{};
    // Bytes 0x80-0xFF that two encodings read as the same character.
    std::array<std::array<std::bitset<128>, kEightBitCount>, kEightBitCount> sameMeaning;
    // Bit e: the byte is a Cyrillic letter in encoding e (of any language); a small Russian
    // one; a Russian capital.
    std::array<std::uint8_t, 128> letterIn{}, smallIn{}, capitalIn{};
    std::array<std::bitset<128>, kEightBitCount> letters, russianLetters;  // the same by encoding
    std::array<std::array<std::uint8_t, 256>, kEightBitCount> tripleClass{};
    std::array<std::bitset<128>, kEightBitCount> yo;  // Ё and ё by encoding
    // Signs that Russian text never holds, by encoding: the control codes 0x80-0x9F (ISO 8859-5's,
    // and Windows-1251's 0x98, which names no character), ¤, ¦, ¬ and the integral's halves.
    // Mathematical signs are no such: "≈ 5 мс" is Mac Cyrillic's "Е 5 мс" in Windows-1251.
    std::array<std::bitset<128>, kEightBitCount> foreignToText;
    std::bitset<128> foreignLetterSomewhere;  // bytes that some encoding reads as another language's letter
    // Bytes 0x80-0xFF of Greek in ISO 8859-7 or Windows-1253 that KOI8-R reads in Russian
    // case: Windows-1253's quotes, dashes and other signs below 0xA0, which KOI8-R reads as
    // pseudo-graphics (but the euro sign, KOI8-R's ─, whose lines are frames'); 0xA0-0xBF,
    // signs and accented capitals (but those that are ё and Ё in KOI8-R); the plain
    // letters, and ό, ύ and ώ, capitals in KOI8-R as the small letters are. Its ά, έ, ή and
    // ί are KOI8-R's small letters among capitals; its ϊ, ϋ and ΰ, rare in Greek, are З, Ш
    // and Ю, which Russian needs.
    std::bitset<128> greekAlike;
    // Bytes that Greek text holds in neither ISO 8859-7 nor Windows-1253.
    std::bitset<128> neverGreek;
    // Bytes that Greek text holds only as signs (quotes, dashes, currency, the no-break space)
    // in both ISO 8859-7 and Windows-1253.
    std::bitset<128> greekSign;
    // Ukrainian in two code pages beside the five: KOI8-U's є, і, ї and ґ, which KOI8-R reads
    // as pseudo-graphics.
    std::bitset<128> koi8uLetters;
    // Bit e: the byte is a capital of another Cyrillic language in encoding e (Ѕ, Ї, Љ...).
    std::array<std::uint8_t, 128> foreignCapitalIn{};
    // CP866's consonants: after them, its ў and Ў, which Belarusian writes after vowels alone,
    // are CP1125's і and І (and CP866's ∙ beside a letter is CP1125's ї).
    std::bitset<128> cp866Consonants;
    // The no-break space of each encoding, as a class 0-127.
    std::array<std::size_t, kEightBitCount> noBreakSpace{};
    // What each class 0-127 stands for to the levels of Russian text, by encoding: itself, or
    // for the no-break space the space, for curly and low double quotes the ASCII quote, for
    // the ellipsis the full stop.
    std::array<std::array<std::uint8_t, 128>, kEightBitCount> levelClass{};
    std::array<std::bitset<128>, kEightBitCount> quote;  // the quotes by encoding: « » “ ” „ ‚ ‘ ’
    std::array<std::bitset<128>, kEightBitCount> hardOrSoftSign;  // ь, ъ, Ь and Ъ by encoding
    // By encoding, signs that end no clause: † • ¶ ´ ¨ ≠ (but °, ©, §, €... do: "20 °.").
    std::array<std::bitset<128>, kEightBitCount> endsNoClause;
    // By encoding, the single quotes that open (‚ ‘ ‹), each with the quotes that close it.
    std::array<std::bitset<128>, kEightBitCount> openingQuote;
    std::array<std::array<std::bitset<128>, 128>, kEightBitCount> closingQuotes;
    // Bit e: the byte is Ukrainian's ї or Ї in encoding e; a vowel but those (of Russian, і or є).
    std::array<std::uint8_t, 128> yiIn{}, vowelButYiIn{};
    // UTF-16 units that name no character, by their high byte and then their low byte.
    std::array<std::bitset<256>, 256> noCharacter;
};

const Tables& GetTables();

// Encodings whose bytes the code table does not name are mostly pseudo-graphics.
constexpr bool HasPseudoGraphics(std::size_t e) {
    return e == IndexOf(SourceEncoding::kDos) || e == IndexOf(SourceEncoding::kKoi8r);
}

// The score of two neighbouring histogram classes as encoding e reads them. A pseudo-graphic
// repeated, as in a frame's line, counts as two ASCII symbols.
inline std::int64_t PairScore(const Tables& t, std::size_t e, std::size_t a, std::size_t b) {
    std::size_t ma = t.modelClass[e][a], mb = t.modelClass[e][b];
    if (HasPseudoGraphics(e) && a == b && ma == model::kFirstOtherClass + e) ma = mb = model::kSymbolClass;
    return model::kPairScore[ma * model::kClassCount + mb];
}

inline std::size_t BestOf(const std::array<std::int64_t, kEightBitCount>& scores) {
    std::size_t best = IndexOf(kTieOrder[0]);
    for (SourceEncoding e : kTieOrder) {
        if (scores[IndexOf(e)] > scores[best]) best = IndexOf(e);
    }
    return best;
}

// Whether a table of bits by encoding, per byte 0x80-0xFF, has bit e for the byte.
inline bool InEncoding(const std::array<std::uint8_t, 128>& table, std::uint8_t byte, std::size_t e) {
    return byte >= 0x80 && (unsigned{table[byte - 0x80u]} >> e & 1u) != 0;
}

// How many bytes at the start have their values counted by parity; even.
constexpr std::uint64_t kParityPrefix = std::uint64_t{1} << 16;

// The state of UTF-8 validation that never leaves: the bytes are no UTF-8.
constexpr std::uint8_t kReject = 8;

// Blocks of UTF-16 by their high byte: 0 no script's text, 1 shared by every script (Latin
// letters, punctuation, symbols, box drawing, CJK punctuation and kana, surrogates,
// presentation and full-width forms), otherwise one script's letters. Russian words may
// stand in a text of any script.
constexpr std::uint8_t kNoScript = 0, kShared = 1, kCyrillic = 3, kHangul = 9, kIdeographs = 10;
constexpr std::array<std::uint8_t, 256> MakeScriptBlocks() {
    std::array<std::uint8_t, 256> blocks{};
    for (const int shared : {0x00, 0x01, 0x02, 0x1E, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x30, 0xFE, 0xFF})
        blocks[static_cast<std::size_t>(shared)] = kShared;
    for (std::size_t b = 0xD8; b <= 0xDF; ++b) blocks[b] = kShared;
    blocks[0x03] = 2;  // Greek
    blocks[0x04] = kCyrillic;
    blocks[0x05] = 4;                                          // Armenian, Hebrew
    blocks[0x06] = 5;                                          // Arabic
    for (std::size_t b = 0x09; b <= 0x0D; ++b) blocks[b] = 6;  // the scripts of India
    blocks[0x0E] = 7;                                          // Thai, Lao
    blocks[0x10] = 8;                                          // Georgian
    blocks[0x11] = blocks[0x31] = kHangul;
    for (std::size_t b = 0xAC; b <= 0xD7; ++b) blocks[b] = kHangul;
    for (std::size_t b = 0x4E; b <= 0x9F; ++b) blocks[b] = kIdeographs;
    return blocks;
}
constexpr std::array<std::uint8_t, 256> kScriptBlocks = MakeScriptBlocks();

constexpr bool IsIdeographBlock(std::uint8_t high) {
    return kScriptBlocks[high] == kHangul || kScriptBlocks[high] == kIdeographs;
}

// The score of two neighbouring histogram classes with the encoding's no-break space, double
// quotes and ellipsis read as the ASCII they stand for; nothing where that leaves two ASCII
// classes, which every encoding reads alike.
inline std::int64_t SpacedPairScore(const Tables& t, std::size_t e, std::size_t a, std::size_t b) {
    const std::size_t sa = a < 128 ? t.levelClass[e][a] : a, sb = b < 128 ? t.levelClass[e][b] : b;
    return sa < 128 || sb < 128 ? PairScore(t, e, sa, sb) : 0;
}

}  // namespace velmora::detector_tables
