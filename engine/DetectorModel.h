#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/CodeTables.h"

// The encoding detector's model, made by scripts/train-detector (DetectorModel.cpp).
namespace velmora::detector_model {

// Model classes: 0-12 kinds of ASCII characters, then one per row of CodeTable, then
// one "other character" class per 8-bit encoding for the bytes CodeTable does not name,
// and last classes for the Cyrillic letters of other languages among those.
inline constexpr int kLineBreakClass = 4;
inline constexpr int kSymbolClass = 10;
inline constexpr int kControlClass = 11;
inline constexpr int kFirstRowClass = 13;
inline constexpr int kLetterRows = 66;  // CodeTable's first rows: А-Я, а-я, Ё, ё
constexpr bool IsCapitalRow(int row) { return row < 32 || row == 64; }
inline constexpr int kFirstOtherClass = kFirstRowClass + static_cast<int>(kCodeTableRows);
// Cyrillic letters of other languages, in any encoding: і, ї, є, ґ, ў one class each, in
// either case, then one class for the others (ђ, ѓ, ѕ, ј...).
inline constexpr int kFirstForeignLetterClass = kFirstOtherClass + static_cast<int>(kEightBitCount);
inline constexpr int kForeignLetterClasses = 6;
// Last, classes for signs that the code table does not name but typed text has often, in
// any encoding: the quotes that only open („ ‚), only close (” ’) or do either (“ ‘), double
// and single apart, and the ellipsis.
inline constexpr int kFirstSignClass = kFirstForeignLetterClass + kForeignLetterClasses;
inline constexpr int kClassCount = kFirstSignClass + 7;

// The model class of each ASCII byte.
extern const std::array<std::uint8_t, 128> kAsciiClass;
// Where a byte 0x80-0xFF is such a letter in the encoding, 1 + its class less
// kFirstForeignLetterClass; else 0: kForeignLetter[encoding][byte - 0x80].
extern const std::array<std::array<std::uint8_t, 128>, kEightBitCount> kForeignLetter;
// CP866's and KOI8-R's pseudo-graphics that draw a line score as the ASCII that stands
// for them: a corner beside a line is a frame's, two corners side by side are not.
struct DrawnLine {
    std::size_t encoding;
    std::uint8_t byte;
    std::uint8_t asciiClass;
};
extern const std::array<DrawnLine, 4> kDrawnLines;
// The bytes of those signs in each encoding, and their classes.
struct SignByte {
    std::size_t encoding;
    std::uint8_t byte;
    std::uint8_t modelClass;
};
extern const std::array<SignByte, 13> kSignBytes;
// Score of each encoding before any text, and the lead the best encoding needs over
// every encoding that reads the bytes as a different text to be sure; in score units.
extern const std::array<std::int32_t, kEightBitCount> kPrior;
extern const std::int64_t kMargin;
// The least average score, per byte 0x80-0xFF, of a reading that is Russian text, as the
// bytes grow many; n bytes may score kShortTextSlack * sqrt(n) less in all.
extern const std::int64_t kLeastScorePerHighByte;
extern const std::int64_t kShortTextSlack;
// A sure answer takes more: kSureScorePerHighByte on average, less kSureSlack * sqrt(n).
extern const std::int64_t kSureScorePerHighByte;
extern const std::int64_t kSureSlack;
// A reading in capitals only (its case gains at every pair) needs this much more per byte.
extern const std::int64_t kSureCapitalsPerHighByte;
// Score of a pair of neighbouring model classes: kPairScore[a * kClassCount + b].
extern const std::array<std::int16_t, kClassCount * kClassCount> kPairScore;

// Letter triples of short text: а-я 0-31 (Ё and ё as Е), a Cyrillic letter of another
// language (or a Latin i beside a Cyrillic letter), and a word break (any run of other
// characters). The detector does not score a text that holds one of the second kind, so
// the triples holding it are learnt only for the others' sake.
inline constexpr int kTripleForeignLetter = 32;
inline constexpr int kTripleBreak = 33;
inline constexpr int kTripleClasses = 34;
// A sure answer about short text takes a score of kSureTriplePerLetter per Cyrillic
// letter on average (the ends of words scored too), less kSureTripleSlack * sqrt(n) in all
// for n letters.
extern const std::int64_t kSureTriplePerLetter;
extern const std::int64_t kSureTripleSlack;
// The same where KOI8-R reads bytes that are all letters and signs of Greek in ISO 8859-7
// that it reads in Russian case: KOI8-R reads such Greek by its sounds, in words that look
// Russian.
extern const std::int64_t kSureGreekAlikeTriplePerLetter;
extern const std::int64_t kSureGreekAlikeTripleSlack;
// The same in capitals only, as Greek's small letters read.
extern const std::int64_t kSureGreekAlikeCapitalsTriplePerLetter;
// The least that other short text takes where it is one word alone, with kSureTripleSlack.
extern const std::int64_t kLeastTriplePerLetter;
// What writing ё or Ё costs beside е or Е where it belongs: most text writes е.
extern const std::int64_t kYoScore;
// What a sure answer gives back for each letter of Ukrainian or Belarusian in a word that
// neither Greek nor Latin text read as Cyrillic has there (see Detector::KindredLetters).
extern const std::int64_t kKindredLetterScore;
// Score of a letter and of a word break after two classes:
// kTripleScore[(a * kTripleClasses + b) * kTripleClasses + c].
extern const std::array<std::int16_t, kTripleClasses * kTripleClasses * kTripleClasses> kTripleScore;
// After three classes: the runs of four that the training text has, sorted, each
// (((a * kTripleClasses + b) * kTripleClasses + c) * kTripleClasses + d) << 8 | -score;
// any other scores kQuadBackoff[(a * kTripleClasses + b) * kTripleClasses + c] plus the
// triple of its last three.
extern const std::array<std::int16_t, kTripleClasses * kTripleClasses * kTripleClasses> kQuadBackoff;
extern const std::span<const std::uint32_t> kQuadScore;
// No letter costs more.
extern const std::int64_t kLetterFloor;

// The word forms of the training text of kLeastKnownWordLetters letters or more, each hashed
// by WordHash over its triple classes (but ё as kWordYo, and a word with ё once more with е),
// sorted: short text whose words the text has is Russian.
inline constexpr std::size_t kLeastKnownWordLetters = 4;
inline constexpr std::uint32_t kWordYo = kTripleClasses;
extern const std::span<const std::uint32_t> kKnownWords;
// FNV-1a, from kWordHashBasis, one letter class at a time.
inline constexpr std::uint32_t kWordHashBasis = 2166136261u;
constexpr std::uint32_t WordHash(std::uint32_t hash, std::uint32_t letterClass) {
    return (hash ^ letterClass) * 16777619u;
}
// The stems of those words, and the endings that part a word into its stem and an ending,
// the longest ending of up to kMostEndingLetters that leaves kLeastStemLetters; hashed as the
// words are, each sorted.
extern const std::span<const std::uint32_t> kKnownStems;
extern const std::span<const std::uint32_t> kWordEndings;
inline constexpr std::size_t kMostEndingLetters = 5;
inline constexpr std::size_t kLeastStemLetters = 5;
// How much better than the levels of a sure answer about short text, per byte and per letter,
// a word of such a stem scores at least.
extern const std::int64_t kKnownLetterScore;

}  // namespace velmora::detector_model
