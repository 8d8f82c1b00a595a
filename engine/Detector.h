#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Encodings.h"

namespace velmora {

// What a file's bytes are, as far as the detector can tell.
enum class TextForm {
    kAscii,     // only 7-bit bytes: every 8-bit encoding gives the same text
    kEightBit,  // one of the five 8-bit encodings
    kUtf8,
    kUtf16Le,
    kUtf16Be,
    kBinary,  // bytes that no text file holds
    // 8-bit bytes that read as no Cyrillic text of the five encodings (Ukrainian in KOI8-U or
    // CP1125 among them): encoding is the best guess, never sure.
    kUnknown,
};

// Line breaks over the whole file; in 16-bit units for UTF-16.
struct LineBreakCounts {
    std::uint64_t crlf = 0;
    std::uint64_t cr = 0;  // a CR not followed by LF
    std::uint64_t lf = 0;  // an LF not preceded by CR
    bool operator==(const LineBreakCounts&) const = default;
};

struct Detection {
    TextForm form = TextForm::kAscii;
    SourceEncoding encoding = SourceEncoding::kWindows;  // for kEightBit: the most likely of the five
    // For kEightBit: false when an encoding that reads the bytes as a different text
    // scored too close to the best one; that encoding is the runner-up. False for kUnknown,
    // true otherwise.
    bool sure = true;
    SourceEncoding runnerUp = SourceEncoding::kWindows;
    LineBreakCounts lineBreaks;
    bool operator==(const Detection&) const = default;
};

// Tells which encoding a text is in, from its bytes fed in pieces of any size (the
// result does not depend on how the bytes were cut). Memory stays constant: the
// detector keeps counts of neighbouring byte classes and the first and last kPartBytes bytes.
class Detector {
public:
    Detector();

    void Feed(std::span<const std::uint8_t> bytes);
    // The verdict on everything fed so far; feeding may go on afterwards.
    Detection Verdict() const;

    // Byte classes counted in pairs: the 128 bytes 0x80-0xFF, the kinds of ASCII
    // character, and a few bytes that are told apart by themselves.
    static constexpr int kHistogramClasses = 151;
    // Files this short are kept whole (longer ones, their start), and a sure answer also
    // takes their letters to follow each other as Russian words have them.
    static constexpr std::size_t kShortText = 64;
    // The first and the last this many bytes (the halves of a shorter file) are also scored
    // apart: two texts in two encodings joined are recoded whole by neither.
    static constexpr std::size_t kPartBytes = 4096;
    // The bytes that draw a line in a frame: CP866's and KOI8-R's ─ and ═.
    static constexpr std::size_t kDrawnLineBytes = 4;

private:
    // What the counts say, added up over the folds.
    struct Summary {
        std::array<std::int64_t, kEightBitCount> scores{};
        // The same with each no-break space, double quote and ellipsis read as the ASCII it
        // stands for, and how many of those there are.
        std::array<std::int64_t, kEightBitCount> spacedScores{};
        std::array<std::uint64_t, kEightBitCount> standIns{};
        std::bitset<128> highBytesSeen;
        // Bytes 0x80-0xFF seen beside a byte that is a Cyrillic letter in each encoding.
        std::array<std::bitset<128>, kEightBitCount> besideLetter;
        std::bitset<128> besideLatin;     // bytes 0x80-0xFF beside a Latin letter
        std::bitset<128> besideNonBreak;  // bytes 0x80-0xFF beside a character but a space or line break
        // Bytes 0x80-0xFF after a character but a space or line break, and before one but a full stop.
        std::bitset<128> afterNonBreak, beforeNonFullStop;
        std::array<std::int64_t, kEightBitCount> letterPairs{};     // two Cyrillic letters side by side
        std::array<std::int64_t, kEightBitCount> doubledLetters{};  // of them, one letter twice
        // A byte that draws a line (detector_model::kDrawnLines, in that order) twice side by side.
        std::array<std::int64_t, kDrawnLineBytes> drawnLinePairs{};
        // Two Russian letters side by side: small-small, small-capital, capital-small, capital-capital.
        std::array<std::array<std::int64_t, 4>, kEightBitCount> casePairs{};
        // [e][f]: a capital of encoding e (of Russian or another language) after its small
        // letter, which encoding f reads as a Cyrillic letter of another language after a letter.
        std::array<std::array<std::int64_t, kEightBitCount>, kEightBitCount> capitalWhereForeign{};
        std::uint64_t highBytes = 0;
        std::uint64_t greekSigns = 0;                        // bytes 0x80-0xFF that Greek text holds only as signs
        std::uint64_t controls = 0;                          // bytes that no text holds, 0x00 and 0x04 among them
        std::uint64_t crlf = 0, cr = 0, lf = 0;              // every CR and LF byte, and the CR LF pairs
        std::uint64_t zerosAtEven = 0, zerosAtOdd = 0;       // 0x00 and 0x04 bytes by position
        std::uint64_t utf8Sequences = 0, utf8Plausible = 0;  // lead bytes followed by a continuation byte
        std::uint64_t erBeforeLetter = 0;         // KOI8-R's Р followed by a letter: Greek's final sigma never is
        std::uint64_t greekSmallThenCapital = 0;  // as ISO 8859-7, a small letter before a capital
        std::uint64_t shortUAfterConsonant = 0;   // CP866's ў or Ў after a consonant: CP1125's і or І
        std::uint64_t koi8uWords = 0;             // KOI8-U's і or є as a word of its own
        // A Cyrillic letter followed by a Latin i, and a Latin i followed by one, by encoding.
        std::array<std::int64_t, kEightBitCount> letterThenLatinI{}, latinIThenLetter{};
        // Ukrainian's ї (or Ї) by encoding, and of them those before a vowel but ї.
        std::array<std::uint64_t, kEightBitCount> yi{}, yiBeforeVowel{};
        void Add(const Summary& other);
    };

    template <bool kParity>
    void Count(const std::uint8_t* bytes, std::size_t count);
    void CheckUtf8(const std::uint8_t* bytes, std::size_t count);
    void CountUnit(std::uint8_t even, std::uint8_t odd, std::uint64_t unit);
    Summary Summarize() const;
    // The verdict where the bytes are UTF-16, data, or behind UTF-8's mark; none where they
    // are to be read on. d holds the 8-bit line breaks.
    std::optional<Detection> UnicodeOrDataVerdict(const Summary& s, Detection d) const;
    // Whether the bytes are valid UTF-8 with a multibyte character, and whether that is one
    // sequence alone that an 8-bit encoding reads as a letter and its no-break space, or as
    // two letters where UTF-8 has one of Latin Extended-B or the IPA.
    struct Utf8Shape {
        bool valid = false, oneSequenceAlone = false;
        bool strict() const { return valid && !oneSequenceAlone; }
    };
    Utf8Shape ShapeAsUtf8(const Summary& s) const;
    // The verdict on bytes 0x80-0xFF that are no UTF-8 of usual text: the encoding and how
    // sure, or UTF-8 or unknown where no encoding reads them as Russian; d holds the 8-bit
    // line breaks.
    Detection EightBitVerdict(const Summary& s, Detection d, const Utf8Shape& shape) const;
    // The letters of the start as one encoding reads it, each scored after the three
    // classes before it.
    struct Letters {
        std::int64_t score = 0, letters = 0;
        std::int64_t yo = 0;           // of the letters, Ё and ё, which score as Е and е
        std::int64_t longestWord = 0;  // in letters
        bool otherLanguage = false;    // a Cyrillic letter of another language: not scored
        // Of the score and the letters, those at the bytes marked as known.
        std::int64_t knownScore = 0, knownLetters = 0;
    };
    std::size_t KeptLength() const;  // of start_, the bytes that the letter model reads in short files
    // Of start_'s first kept bytes; known marks bytes whose letters are also summed apart.
    Letters ScoreLetters(std::size_t encoding, std::size_t kept, const std::bitset<kShortText>& known = {}) const;
    bool SameLetters(std::size_t one, std::size_t other) const;
    // Whether a word of start_'s first kept bytes, as the encoding reads them, begins with ь or
    // ъ after another character but a hyphen, as no word does; with lettersAfter, only one
    // that letters follow (a sign alone is the letter itself: "буква ь", «Ъ»).
    bool WordBeginsWithASign(std::size_t encoding, bool lettersAfter) const;
    // Whether reading encoding ends a word of four letters or more in a capital that another
    // encoding reads as a letter of another language, after two small letters, in the bytes
    // kept at the start (the last byte may end a word cut short).
    bool WordEndsInACapitalAfterSmall(std::size_t encoding) const;
    // Whether reading encoding opens a single quote at a word's start in the first kShortText
    // bytes, before a letter of it and of best, where best has a capital and known a byte, and
    // no byte seen closes it.
    bool OpensAQuoteNeverClosed(std::size_t encoding, std::size_t best, const std::bitset<128>& seen,
                                const std::bitset<kShortText>& known) const;
    // The bytes of a short file that stand in words of leastLetters Russian letters or more
    // that the training text has, or with byStem whose stems it has, as encoding reads them.
    std::bitset<kShortText> KnownWordBytes(std::size_t encoding, std::size_t leastLetters, bool byStem) const;
    // Whether the kept start and end hold a capital inside a word of the best reading, between
    // two small letters, where the other reads a Cyrillic letter of another language, once in
    // kLetterPairsPerForeignCapital of the best reading's letter pairs there or more often.
    bool ManyCapitalsInsideWordsWhereForeign(std::size_t best, std::size_t other) const;
    std::int64_t KindredLetters(std::size_t encoding) const;  // of the kept start
    // The kept bytes: start_ holds 0..headEnd, end_ tailFrom..position_ (the whole of a file
    // up to twice kPartBytes long, else its first and last kPartBytes); KeptByte reads either.
    struct KeptSpans {
        std::uint64_t headEnd, tailFrom;
    };
    KeptSpans Kept() const;
    std::uint8_t KeptByte(std::uint64_t position) const;
    // Whether the file's parts before and after a line's start, or a few lines and the rest,
    // read best in two encodings, first and second, each clearly.
    bool TwoTextsJoined(std::size_t& first, std::size_t& second) const;
    // Whether the kept start or end holds a word of Cyrillic letters in UTF-8.
    bool KeepsUtf8Word() const;
    // Whether the units of the kept start (after its byte order mark where marked) are text's:
    // few surrogates out of their pairs, private-use code points or specials; behind a mark
    // few spaces inside a unit beside a byte 0x80-0xFF, which 8-bit text read as UTF-16 is
    // full of; without one, not a table's steps of a code point or two from unit to unit.
    bool UnitsAreText(bool littleEndian, bool marked) const;
    // Whether the byte 0x80-0xFF has a space or a line break on each side every time it stands.
    bool AloneBetweenBreaks(const Summary& summary, std::size_t highByte) const;
    // Whether it stands after a space or a line break and before a full stop every time.
    bool AloneBeforeFullStop(const Summary& summary, std::size_t highByte) const;
    static bool LettersFollowAsInRussian(const Letters& scored, std::int64_t perLetter, std::int64_t slack,
                                         std::int64_t leastLetters);
    void Fold();

    std::vector<std::uint32_t> pairs_;  // kHistogramClasses x kHistogramClasses counts
    Summary folded_;                    // what earlier folds took out of pairs_
    std::uint64_t position_ = 0;
    std::uint32_t previousClass_;
    std::uint8_t previousByte_ = 0;
    std::array<std::uint8_t, kPartBytes> start_{};
    std::array<std::uint8_t, kPartBytes> end_{};  // the last bytes, end_[position % kPartBytes]
    std::uint8_t utf8State_ = 0;

    // Line breaks and controls counted in 16-bit units, little-endian [0] and big-endian [1].
    struct UnitBreaks {
        std::uint64_t cr = 0, lf = 0, crlf = 0;
        std::uint64_t lastCr = UINT64_MAX - 1;  // unit index of the last CR
        // Units that no text holds: controls, and over the first bytes, code points of no character.
        std::uint64_t controls = 0;
    };
    std::array<UnitBreaks, 2> unitBreaks_{};
    // Bytes at even and at odd positions, over the first bytes of the file.
    std::array<std::array<std::uint64_t, 256>, 2> parityBytes_{};
    // Over the same bytes, units read as Hangul or ideographs, little-endian [0] and
    // big-endian [1], by their low bytes.
    struct IdeographUnits {
        std::uint64_t units = 0;
        std::uint64_t lowNotPrintable = 0;  // a low byte that is no printable ASCII
        std::bitset<256> lowValues;
    };
    std::array<IdeographUnits, 2> ideographUnits_{};
    void NoteUnit(std::uint8_t even, std::uint8_t odd);
};

// The names the window uses: "DOS, OS/2" ... "ISO8859-5", "ASCII", "UTF-8", "UTF-16LE", "UTF-16BE";
// "binary" and "unknown".
std::string_view DetectedName(const Detection& detection);

}  // namespace velmora
