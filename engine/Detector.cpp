#include "engine/Detector.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/DetectorModel.h"
#include "engine/DetectorTables.h"

namespace velmora {
namespace {

using namespace detector_tables;

// The model's sign class of the low single quote, after its double one.
constexpr int kLowSingleQuote = 1;

// The bytes 0x80-0xBF, as bits 0-127 for the bytes 0x80-0xFF: UTF-8's continuation bytes.
const std::bitset<128> kContinuationBytes(~0ull);
// More than one byte in this many that no text holds makes a file binary.
constexpr std::uint64_t kControlShare = 100;
// Two letters make a Russian word in some reading of too many other languages' bytes.
constexpr std::uint64_t kLeastHighBytesForSure = 3;
// Three capitals make an abbreviation in the reading where small letters make a word
// ("фея" in KOI8-R is "ЖЕС" in Windows-1251): capitals alone need one more.
constexpr std::uint64_t kLeastCapitalsForSure = 4;
// Russian text with this many bytes 0x80-0xFF, its letters, holds one of the letters that
// Greek read as KOI8-R has not or an Р inside a word, but for about one text in 150 (those
// letters are one in ten), or in capitals, where Ч, Щ and Э may be Greek, one in 30.
constexpr std::uint64_t kMostGreekAlikeHighBytes = 48;
// Greek's commonest words read as KOI8-R are Russian syllables ("το να πο" is "ТО МА ПО"):
// text that may be such Greek needs a word of this many letters in its start.
constexpr std::int64_t kLeastGreekAlikeWordLetters = 4;
// A longer file that may be such Greek is judged by its start, which must hold this many letters.
constexpr std::int64_t kLeastGreekAlikeStartLetters = 8;
// A file of up to this many bytes is never sure with a word that begins or ends as no Russian
// word does in its first Detector::kShortText bytes; a longer one is judged by its letter pairs.
constexpr std::uint64_t kMostBytesJudgedByWordShapes = 256;
// A file of up to Detector::kPartBytes with fewer letter pairs than this (a few words among
// Latin text or signs) is judged by all its letters, as a short file by its start's: Hebrew
// or Greek among English reads as capitals that make no Russian words.
constexpr std::int64_t kFewLetterPairs = 64;
// Words of the training text this long, or of its stems, vouch for short text's letters: Greek
// read as Cyrillic makes a Russian word of four letters now and then ("ΝΕΑΣ" as Windows-1251's
// "НЕБУ", "ΤΊΠΟΤΑ" as KOI8-R's "т╨пота").
constexpr std::size_t kLeastVouchingWordLetters = 5;
// UTF-16 of Latin letters and signs alone, without a mark, shorter than this, is as often a
// string inside a program or its data (" obtenir" in an executable) as a text file.
constexpr std::uint64_t kLeastUnmarkedLatinUtf16Bytes = 32;
// Fewer units of ideographs than this among control bytes, without a mark, are as often data.
constexpr std::uint64_t kLeastIdeographUnits = 16;
// Cyrillic text has no word this many letters long but for a rare curiosity.
constexpr std::uint64_t kLeastSpacelessUtf16Units = 32;
// Units of a program's table of code points step by this many or fewer from one to the next,
// three steps in four or more, or repeat one unit, where there are this many units.
constexpr std::uint32_t kMostTableStep = 2;
constexpr std::uint64_t kLeastTableUnits = 8;
// Fewer bytes 0x80-0xFF than this make a Russian-looking word of random bytes now and then.
constexpr std::uint64_t kLeastHighBytesUnlessGreek = 5;
// This many letter pairs or more that double one letter, more than half of them all, are data's.
constexpr std::int64_t kLeastDoubledLettersOfData = 4;
// Russian text has fewer small letters followed by a capital than one letter pair in this
// many, and text in capitals fewer changes of case than one pair of capitals in this many.
constexpr std::int64_t kSmallCapitalShare = 16;
constexpr std::int64_t kMixedCaseShare = 8;

// A frame's line is text where a byte that draws a line stands twice side by side this many
// times (8 bytes in one run): a word's doubled letters are fewer ("ммммда" in KOI8-R is
// CP866's "════─┴").
constexpr std::int64_t kLeastDrawnLinePairs = 7;

// More than one unit in this many that holds a space beside a byte 0x80-0xFF is 8-bit
// text's: UTF-16 has its spaces as units of their own.
constexpr std::uint64_t kSpacesInUnitsShare = 16;
// A reading with one ї in this many before a vowel, or more, is no Ukrainian.
constexpr std::uint64_t kYiBeforeVowelShare = 4;

// Whether UTF-16 units, by the counts of their high bytes, are all of the blocks that every
// script shares but kana (with CJK signs), which make Japanese text of their own, and the
// surrogates: Latin letters, their full-width forms, and signs.
bool LatinAndSignsOnly(const std::array<std::uint64_t, 256>& highBytes) {
    for (std::size_t b = 0; b < highBytes.size(); ++b) {
        const bool latinOrSigns = kScriptBlocks[b] == kShared && b != 0x30 && !(b >= 0xD8 && b <= 0xDF);
        if (highBytes[b] != 0 && !latinOrSigns) return false;
    }
    return true;
}

// Whether one unit, neither ASCII nor box drawing, fills most of eight places or more, as
// a table of data repeats it and no text does (a shorter word may): its high byte and its
// low byte each fill three quarters of the units, so that the two together fill half.
bool OneUnitInMostPlaces(const std::array<std::uint64_t, 256>& highBytes,
                         const std::array<std::uint64_t, 256>& lowBytes, std::uint64_t units) {
    const auto high = std::max_element(highBytes.begin(), highBytes.end());
    const auto low = std::max_element(lowBytes.begin(), lowBytes.end());
    const auto highByte = high - highBytes.begin();
    return units >= kLeastTableUnits && highByte != 0x00 && highByte != 0x25 && *high * 4 >= units * 3 &&
           *low * 4 >= units * 3;
}

// The script of UTF-16 units from the counts of their high bytes: kShared when all are
// shared characters, kNoScript when they stray over the blocks of more than one script, as
// data's do. The blocks of Hangul and of ideographs are also where 8-bit text read as
// UTF-16 falls; their own units have low bytes of many values, many of them not ASCII.
// With lowBytesChecked false, ideographs count by their high bytes alone.
template <typename IdeographUnits>
std::uint8_t ScriptOfUnits(const std::array<std::uint64_t, 256>& highBytes, const IdeographUnits& ideographs,
                           bool lowBytesChecked = true) {
    std::uint8_t script = kShared;
    bool cyrillic = false;
    for (std::size_t b = 0; b < highBytes.size(); ++b) {
        if (highBytes[b] != 0 && kScriptBlocks[b] == kCyrillic) cyrillic = true;
        if (highBytes[b] == 0 || kScriptBlocks[b] == kShared || kScriptBlocks[b] == kCyrillic) continue;
        if (kScriptBlocks[b] == kNoScript || (script != kShared && kScriptBlocks[b] != script)) return kNoScript;
        script = kScriptBlocks[b];
    }
    if (lowBytesChecked && (script == kHangul || script == kIdeographs)) {
        const std::uint64_t units = ideographs.units;
        if (ideographs.lowValues.count() * 4 < std::min<std::uint64_t>(units, 128) ||
            ideographs.lowNotPrintable * 4 < units)
            return kNoScript;
    }
    return script == kShared && cyrillic ? kCyrillic : script;
}

}  // namespace

bool Detector::UnitsAreText(bool littleEndian, bool marked) const {
    const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(position_, kPartBytes)) & ~std::size_t{1};
    std::uint64_t units = 0, unpairedOrPrivate = 0, spaceBesideHighByte = 0, tableSteps = 0;
    bool afterHighSurrogate = false;
    const auto asciiSign = [](std::uint32_t unit) {
        return unit < 0x80 && !((unit | 0x20) >= 'a' && (unit | 0x20) <= 'z') && !(unit >= '0' && unit <= '9');
    };
    std::uint32_t before = 0;
    for (std::size_t i = marked ? 2 : 0; i < end; i += 2, ++units) {
        const std::uint8_t high = start_[littleEndian ? i + 1 : i], low = start_[littleEndian ? i : i + 1];
        // A step of 0 to 2 code points from the unit before, as a table's, but in a run of
        // ASCII signs or of box drawing (a line of dashes, a frame), which text has too.
        const std::uint32_t unit = std::uint32_t{high} << 8 | low;
        const bool drawing = (unit >> 8) == 0x25 || (before >> 8) == 0x25;
        if (units > 0 && unit >= before && unit - before <= kMostTableStep && !drawing &&
            !(asciiSign(unit) && asciiSign(before)))
            ++tableSteps;
        before = unit;
        const bool lowSurrogate = high >= 0xDC && high <= 0xDF;
        // U+FFF0-FFF8 name nothing, U+FFFE and U+FFFF are no characters (U+FFFD, the
        // replacement character, a text may well hold).
        const bool special = high == 0xFF && ((low >= 0xF0 && low <= 0xF8) || low >= 0xFE);
        if (lowSurrogate != afterHighSurrogate || (high >= 0xE0 && high <= 0xF8) || special) ++unpairedOrPrivate;
        afterHighSurrogate = high >= 0xD8 && high <= 0xDB;
        if ((high == ' ' && low >= 0x80) || (low == ' ' && high >= 0x80)) ++spaceBesideHighByte;
    }
    const bool table = units >= kLeastTableUnits && tableSteps * 4 >= (units - 1) * 3;
    return unpairedOrPrivate * kControlShare <= units &&
           (marked ? spaceBesideHighByte * kSpacesInUnitsShare <= units : !table);
}

bool Detector::AloneBetweenBreaks(const Summary& s, std::size_t highByte) const {
    // The last byte has no break after it.
    return s.highBytesSeen.test(highByte) && !s.besideNonBreak.test(highByte) && position_ > 0 &&
           end_[(position_ - 1) % kPartBytes] != 0x80 + highByte;
}

bool Detector::AloneBeforeFullStop(const Summary& s, std::size_t highByte) const {
    // The last byte has no full stop after it.
    return s.highBytesSeen.test(highByte) && !s.afterNonBreak.test(highByte) && !s.beforeNonFullStop.test(highByte) &&
           position_ > 0 && end_[(position_ - 1) % kPartBytes] != 0x80 + highByte;
}

std::optional<Detection> Detector::UnicodeOrDataVerdict(const Summary& s, Detection d) const {
    const std::uint64_t units = position_ / 2;
    auto utf16 = [&](TextForm form) {
        const UnitBreaks& u = unitBreaks_[form == TextForm::kUtf16Le ? 0 : 1];
        d.form = form;
        d.lineBreaks = LineBreakCounts{u.crlf, u.cr - u.crlf, u.lf - u.crlf};
        return d;
    };
    auto unknownText = [&](SourceEncoding bestGuess) {
        d.form = TextForm::kUnknown;
        d.encoding = bestGuess;
        d.sure = false;
        return d;
    };
    // A byte order mark before bytes that are no text in its form (8-bit text behind a stray
    // mark) tells nothing of the text.
    if (position_ >= 3 && start_[0] == 0xEF && start_[1] == 0xBB && start_[2] == 0xBF) {
        if (utf8State_ == kReject) return unknownText(SourceEncoding::kUtf8);
        d.form = TextForm::kUtf8;
        return d;
    }
    // UTF-16 text holds no control characters but its own: data that only looks like it does.
    auto fewControls = [&](TextForm form) {
        return unitBreaks_[form == TextForm::kUtf16Le ? 0 : 1].controls * kControlShare <= units;
    };
    const auto le = TextForm::kUtf16Le, be = TextForm::kUtf16Be;
    // The script of the units in each byte order, over the units whose bytes were counted.
    const std::uint64_t counted = std::min(position_, kParityPrefix) / 2;
    auto scriptOf = [&](TextForm form, bool lowBytesChecked = true) {
        const bool isLe = form == le;
        return ScriptOfUnits(parityBytes_[isLe ? 1 : 0], ideographUnits_[isLe ? 0 : 1], lowBytesChecked);
    };
    auto textUnits = [&](TextForm form) {
        const bool isLe = form == le;
        return fewControls(form) && scriptOf(form) != kNoScript &&
               !OneUnitInMostPlaces(parityBytes_[isLe ? 1 : 0], parityBytes_[isLe ? 0 : 1], counted);
    };
    for (const TextForm form : {le, be}) {
        const bool marked = position_ >= 2 && (form == le ? start_[0] == 0xFF && start_[1] == 0xFE
                                                          : start_[0] == 0xFE && start_[1] == 0xFF);
        if (!marked || !fewControls(form)) continue;
        // Units of one script, or any with zero bytes (spaces and line breaks of their own).
        const bool structure = textUnits(form) || (form == le ? s.zerosAtOdd : s.zerosAtEven) > 0;
        return structure && UnitsAreText(form == le, true) ? utf16(form) : unknownText(SourceEncoding::kUtf16);
    }
    // Zero bytes (and 0x04, Cyrillic's high byte) at one parity in a quarter of the units or
    // more, and seldom at the other: data has them at both.
    const bool zerosAtOddOnly = s.zerosAtOdd > 0 && s.zerosAtOdd * 4 >= units && s.zerosAtEven * 8 <= s.zerosAtOdd;
    const bool zerosAtEvenOnly = s.zerosAtEven > 0 && s.zerosAtEven * 4 >= units && s.zerosAtOdd * 8 <= s.zerosAtEven;
    // A guess of UTF-16 in one byte order, with its units' line breaks.
    auto utf16Guess = [&](TextForm form) {
        Detection guess = utf16(form);
        guess.form = TextForm::kUnknown;
        guess.encoding = SourceEncoding::kUtf16;
        guess.sure = false;
        return guess;
    };
    // Without a mark, a few units of Latin letters and signs may be a string inside a program,
    // a few ideographs among controls data by chance, and many Cyrillic units without a space
    // or a sign between them a program's table of code points; nor does text hold surrogates
    // out of their pairs, private-use code points or specials.
    auto unmarkedUtf16 = [&](TextForm form, bool amongControls) {
        const auto& highBytes = parityBytes_[form == le ? 1 : 0];
        const bool fewLatin = position_ < kLeastUnmarkedLatinUtf16Bytes && LatinAndSignsOnly(highBytes);
        const bool fewIdeographs = amongControls && scriptOf(form) == kIdeographs && counted < kLeastIdeographUnits;
        const bool spacelessCyrillic =
            counted >= kLeastSpacelessUtf16Units && highBytes[0] == 0 && highBytes[0x04] * 2 >= counted;
        return fewLatin || fewIdeographs || spacelessCyrillic || !UnitsAreText(form == le, false) ? utf16Guess(form)
                                                                                                  : utf16(form);
    };
    if (zerosAtOddOnly && textUnits(le)) return unmarkedUtf16(le, false);
    if (zerosAtEvenOnly && textUnits(be)) return unmarkedUtf16(be, false);
    if (s.controls * kControlShare > position_) {
        // UTF-16 of any other script holds control bytes too (in the low bytes of its units),
        // but its high bytes keep to the script's blocks.
        if (position_ % 2 == 0 && counted >= 4) {
            const bool asLe = textUnits(le);
            const bool asBe = textUnits(be);
            const TextForm order = asLe ? le : be;
            if (asLe != asBe) return unmarkedUtf16(order, true);
            if (asLe || asBe) return unknownText(SourceEncoding::kUtf16);
            // A few ideographs beside Cyrillic, whose low bytes are ASCII ("特权页 (Гра"), show
            // their script too little: units of one script and zero bytes at one parity alone
            // are still a text's more likely than data's.
            const auto ideographsAlone = [&](TextForm form) {
                const std::uint8_t script = scriptOf(form, false);
                return fewControls(form) && (script == kIdeographs || script == kHangul);
            };
            if (zerosAtOddOnly && ideographsAlone(le)) return utf16Guess(le);
            if (zerosAtEvenOnly && ideographsAlone(be)) return utf16Guess(be);
        }
        d.form = TextForm::kBinary;
        return d;
    }
    return std::nullopt;
}

Detector::Utf8Shape Detector::ShapeAsUtf8(const Summary& s) const {
    const Tables& t = GetTables();
    Utf8Shape shape;
    // A character cut off at the end still counts, the file may have been cut short, but
    // only after a whole one: 8-bit text may end in what begins a sequence ("та" in CP866).
    shape.valid = utf8State_ != kReject && s.utf8Sequences > (utf8State_ == 0 ? 0u : 1u);
    // One two-byte sequence alone among ASCII may as well be a one-letter word before a
    // no-break space in an encoding that reads its lead byte as a letter, and the continuation
    // byte as its no-break space, where the lead stands beside no Latin letter: Windows-1251's
    // "В" and no-break space are UTF-8's no-break space, KOI8-R's "с" and its no-break space
    // UTF-8's "Ӛ". It is read as 8-bit text; where that is Russian, neither is sure.
    for (std::size_t e = 0; e < kEightBitCount && shape.valid && s.utf8Sequences == 1 && s.highBytes == 2; ++e) {
        const std::size_t noBreak = t.noBreakSpace[e];
        // Leads C3-C5 begin Latin letters, French's "à" among them.
        std::bitset<128> leads = s.highBytesSeen & t.letters[e] & ~s.besideLatin;
        for (std::size_t latin = 0xC3 - 0x80; latin <= 0xC5 - 0x80; ++latin) leads.reset(latin);
        if (noBreak < 0x40 && s.highBytesSeen.test(noBreak) && (leads >> 0x42).any()) shape.oneSequenceAlone = true;
        // Or two letters in an encoding that are one of Latin Extended-B or the IPA, which are
        // seldom written alone: ISO 8859-5's "ШІ" is UTF-8's "Ȧ" (leads C6-CA).
        const std::bitset<128> continuationLetters = s.highBytesSeen & t.letters[e] & kContinuationBytes;
        if (continuationLetters.any() && ((leads >> (0xC6 - 0x80)) & std::bitset<128>(0x1F)).any())
            shape.oneSequenceAlone = true;
    }
    return shape;
}

Detection Detector::Verdict() const {
    Summary s = folded_;
    s.Add(Summarize());
    Detection d;
    d.lineBreaks = LineBreakCounts{s.crlf, s.cr - s.crlf, s.lf - s.crlf};
    if (const std::optional<Detection> unicodeOrData = UnicodeOrDataVerdict(s, d)) return *unicodeOrData;
    if (s.highBytes == 0) return d;  // ASCII
    const Utf8Shape utf8 = ShapeAsUtf8(s);
    // Valid UTF-8 with multibyte characters is UTF-8 unless it reads as no usual text and
    // an 8-bit encoding reads it as Russian: short CP866 can be valid UTF-8 by chance.
    if (utf8.strict() && s.utf8Plausible * 2 > s.utf8Sequences) {
        d.form = TextForm::kUtf8;
        return d;
    }
    return EightBitVerdict(s, d, utf8);
}

Detection Detector::EightBitVerdict(const Summary& s, Detection d, const Utf8Shape& shape) const {
    const Tables& t = GetTables();
    const bool validUtf8 = shape.valid, strictUtf8 = shape.strict(), oneSequenceAlone = shape.oneSequenceAlone;
    const LineBreakCounts eightBitBreaks = d.lineBreaks;
    d.form = TextForm::kEightBit;
    std::array<std::int64_t, kEightBitCount> score{};
    for (std::size_t e = 0; e < kEightBitCount; ++e) score[e] = s.scores[e] + model::kPrior[e];
    const SourceEncoding best = kEightBitEncodings[BestOf(score)];
    d.encoding = best;
    // Russian in the best reading: letters side by side, pairs as likely on average as
    // Russian text has them, and letter case as Russian has it: a capital after a small
    // letter seldom, and in text in capitals, once there is one, few changes of case at
    // all, and a capital followed by a small letter begins a word of small letters (Greek
    // read as KOI8-R is in capitals with small accented vowels alone; a dictionary's
    // headwords in capitals are followed by small words, but never by a capital), unless the
    // file ends in the word's first two letters; in KOI8-R, not in a small letter that is
    // one of Greek's accented vowels, which stand among its capitals.
    const std::size_t b = IndexOf(best);
    // The bytes of the file that the best reading and encoding e read apart.
    const auto apartFrom = [&](std::size_t e) { return s.highBytesSeen & ~t.sameMeaning[b][e]; };
    const auto [smallSmall, smallCapital, capitalSmall, capitalCapital] = s.casePairs[b];
    auto lastByte = [&](std::uint64_t back) { return end_[(position_ - back) % kPartBytes]; };
    const bool endsInAWordBegun = position_ >= 2 && lastByte(2) >= 0x80 && lastByte(1) >= 0x80 &&
                                  InEncoding(t.capitalIn, lastByte(2), b) && InEncoding(t.smallIn, lastByte(1), b) &&
                                  (best != SourceEncoding::kKoi8r || t.greekAlike.test(lastByte(1) - 0x80u));
    const bool russianCase =
        smallCapital * kSmallCapitalShare <= s.letterPairs[b] &&
        (capitalCapital <= smallSmall ||
         (capitalSmall <= smallSmall + (endsInAWordBegun ? 1 : 0) &&
          (smallCapital == 0 || (capitalSmall + smallCapital) * kMixedCaseShare <= capitalCapital)));
    // Valid UTF-8 gets no slack for being short, and no letters of other languages.
    // To the levels a no-break space is the space it stands for, and a curly or low double quote
    // or an ellipsis the ASCII: a typesetter's text, which has them between English words and
    // around placeholders too, is no less Russian for them.
    const auto levelBytes = static_cast<double>(s.highBytes - s.standIns[b]);
    const auto spacedScore = static_cast<double>(s.spacedScores[b]);
    const double least = static_cast<double>(model::kLeastScorePerHighByte) * levelBytes -
                         (strictUtf8 ? 0.0 : static_cast<double>(model::kShortTextSlack) * std::sqrt(levelBytes));
    const bool onlyRussianLetters = smallSmall + smallCapital + capitalSmall + capitalCapital == s.letterPairs[b];
    // Pairs of a byte that draws a line in encoding e, of the bytes that one of the encodings
    // in (a bit each) reads as a letter: a frame's line reads there as one letter over and over.
    auto drawnLinePairs = [&](std::size_t e, unsigned in) {
        std::int64_t pairs = 0;
        for (std::size_t i = 0; i < model::kDrawnLines.size(); ++i) {
            const model::DrawnLine& line = model::kDrawnLines[i];
            if (line.encoding == e && (t.letterIn[line.byte - 0x80u] & in) != 0) pairs += s.drawnLinePairs[i];
        }
        return pairs;
    };
    // A frame is text as letters are; a file of one line's byte alone may as well be data
    // filled with it.
    const std::int64_t drawnLines = drawnLinePairs(b, ~0u);
    const bool framed = drawnLines >= kLeastDrawnLinePairs && static_cast<std::uint64_t>(drawnLines) + 1 < position_;
    // A letter or two alone (a preposition among Latin words) is judged by its neighbours.
    const bool hasLetters = s.letterPairs[b] > 0 || (s.highBytes <= 2 && !strictUtf8) || framed;
    // Russian doubles a letter in few of its letter pairs ("класс", "ООО"), where the runs of
    // one byte in data (an image's rows) read as one letter over and over.
    const bool fewDoubled =
        s.doubledLetters[b] < kLeastDoubledLettersOfData || s.doubledLetters[b] * 2 <= s.letterPairs[b];
    // Ukrainian in KOI8-U or CP1125 reads as KOI8-R or CP866 but for its own letters: no text
    // of the five, though nearly one.
    const bool otherCodePage =
        (best == SourceEncoding::kKoi8r && ((s.besideLetter[b] & t.koi8uLetters).any() || s.koi8uWords > 0)) ||
        (best == SourceEncoding::kDos && (s.shortUAfterConsonant > 0 || s.besideLetter[b].test(0xF9 - 0x80)));
    const bool russian = hasLetters && russianCase && fewDoubled && (onlyRussianLetters || !strictUtf8) &&
                         spacedScore >= least && !otherCodePage;
    if (!russian && validUtf8) {
        Detection utf8;
        utf8.form = TextForm::kUtf8;
        utf8.lineBreaks = eightBitBreaks;
        return utf8;
    }
    if (!russian) {
        d.form = TextForm::kUnknown;
        d.sure = false;
        return d;
    }
    bool haveRival = false;
    SourceEncoding rival = best;
    for (SourceEncoding e : kTieOrder) {
        if (apartFrom(IndexOf(e)).none()) continue;  // the same text
        if (!haveRival || score[IndexOf(e)] > score[IndexOf(rival)]) rival = e;
        haveRival = true;
    }
    // Where the readings differ only in signs (a dash, a quote, a no-break space or a
    // pseudo-graphic) against letters or other signs, and none of those bytes stands beside
    // a letter of the best reading, the lead comes from how spaces and digits sit around a
    // sign or a one-letter word, which is no evidence: never sure. A sign that no Russian
    // text holds where the best reading has a Russian letter is evidence wherever it stands
    // (Mac Cyrillic's ¬ for the preposition В), and so is a quote that the runner-up reads as a
    // Cyrillic letter glued to a Latin one (Mac Cyrillic's «Access» is Windows-1251's "ЗAccessИ"),
    // and a frame's line that the runner-up reads as one letter over and over.
    const std::bitset<128> differ = apartFrom(IndexOf(rival));
    const bool signsOnly = (differ & t.letters[b] & t.letters[IndexOf(rival)]).none();
    // A low single quote (‚, which Russian text never uses) with a space or a line break on
    // each side, every time, stands alone as no quote does, where a one-letter word does:
    // "ссылки. В поле" in Mac Cyrillic is "ссылки. ‚ поле" in Windows-1251. Other quotes are
    // set off by spaces now and then.
    const auto lowQuoteAlone = [&](std::size_t e) {
        for (std::size_t y = 0; y < 128; ++y) {
            if (differ.test(y) && t.letters[b].test(y) &&
                t.modelClass[e][y] == model::kFirstSignClass + kLowSingleQuote && AloneBetweenBreaks(s, y))
                return true;
        }
        return false;
    };
    // A small letter alone before a full stop, every time, where the runner-up reads a sign
    // that ends no clause is an abbreviation's: CP866's "ПРИСТАВКА, ж." is Mac Cyrillic's
    // "ПРИСТАВКА, ¶." (but "20 °." is CP866's "20 б.").
    const auto abbreviation = [&](std::size_t e) {
        const std::bitset<128> apart = apartFrom(e);
        for (std::size_t y = 0; y < 128; ++y) {
            if (apart.test(y) && InEncoding(t.smallIn, static_cast<std::uint8_t>(0x80 + y), b) &&
                t.endsNoClause[e].test(y) && AloneBeforeFullStop(s, y))
                return true;
        }
        return false;
    };
    const bool noContext = signsOnly && (differ & s.besideLetter[b]).none() && !lowQuoteAlone(IndexOf(rival)) &&
                           !abbreviation(IndexOf(rival)) &&
                           (differ & s.besideLatin & t.quote[b] & t.letters[IndexOf(rival)]).none() &&
                           (differ & t.russianLetters[b] & t.foreignToText[IndexOf(rival)]).none() &&
                           !(framed && drawnLinePairs(b, 1u << IndexOf(rival)) >= kLeastDrawnLinePairs);
    // Short text of another language can read as Russian by chance (Greek in ISO 8859-7
    // does): being sure also takes pairs as likely as nearly all Russian text has them.
    const bool onlyCapitals = smallSmall + smallCapital + capitalSmall == 0 && capitalCapital > 0;
    const auto surePerHighByte =
        model::kSureScorePerHighByte + (onlyCapitals ? model::kSureCapitalsPerHighByte : std::int64_t{0});
    // A short file's words that the training text has, where two readings differ: a reading
    // with such a word over a byte that they read apart, where the other has none at or beside
    // any such byte, is the likelier ("Установить" over "“становить").
    std::array<std::optional<std::bitset<kShortText>>, kEightBitCount> knownBytes;
    auto knownOf = [&](std::size_t e) -> const std::bitset<kShortText>& {
        if (!knownBytes[e]) knownBytes[e] = KnownWordBytes(e, model::kLeastKnownWordLetters, false);
        return *knownBytes[e];
    };
    auto knownWordsFavour = [&](std::size_t one, std::size_t other) {
        std::bitset<kShortText> apart;
        for (std::size_t i = 0; i < KeptLength(); ++i) {
            if (start_[i] >= 0x80 && !t.sameMeaning[one][other].test(start_[i] - 0x80u)) apart.set(i);
        }
        const std::bitset<kShortText> otherKnown = knownOf(other);
        const std::bitset<kShortText> otherNear = otherKnown | otherKnown << 1 | otherKnown >> 1;
        return (knownOf(one) & apart).any() && (otherNear & apart).none();
    };
    // Each letter of Ukrainian or Belarusian in a word gives back what its two pairs with
    // the letters beside it cost; in a longer file, each Latin i that the counts of pairs
    // put between two Cyrillic letters.
    const std::int64_t kindredLetters =
        position_ <= kShortText ? KindredLetters(b) : std::min(s.letterThenLatinI[b], s.latinIThenLetter[b]);
    // A short file's words of kLeastVouchingWordLetters or more whose stems the training text has
    // score, to the levels of a sure answer, at least a little over what the levels take per
    // byte and per letter, however rare their pairs and runs of letters; the rest of the file
    // must reach the levels by itself (Serbian "откажи џеп" in Mac Cyrillic is CP866's
    // "ОТКАЖИ ┌ЕП"). Word forms alone tell readings apart: a stem is also what a reading cuts
    // a word to, as Mac Cyrillic's "выполн€ть".
    const std::bitset<kShortText> vouched =
        position_ <= kShortText ? KnownWordBytes(b, kLeastVouchingWordLetters, true) : std::bitset<kShortText>{};
    // The pairs that hold a byte of such a word: what they score, each stand-in (a no-break
    // space, a double quote, an ellipsis) as the ASCII it stands for.
    std::int64_t vouchedPairs = 0;
    for (std::size_t i = 1; i < KeptLength() && vouched.any(); ++i) {
        if (vouched.test(i - 1) || vouched.test(i))
            vouchedPairs += SpacedPairScore(t, b, t.evenClass[start_[i - 1]], t.evenClass[start_[i]]);
    }
    const auto vouchedBytes = static_cast<std::int64_t>(vouched.count());
    const std::int64_t pairsGivenBack =
        std::max<std::int64_t>(0, (surePerHighByte + model::kKnownLetterScore) * vouchedBytes - vouchedPairs);
    const double sureLeast = static_cast<double>(surePerHighByte) * levelBytes -
                             static_cast<double>(model::kSureSlack) * std::sqrt(levelBytes) -
                             static_cast<double>(kindredLetters * model::kKindredLetterScore) -
                             static_cast<double>(pairsGivenBack);
    // KOI8-R reads Greek in ISO 8859-7 by its sounds, its small letters as capitals (ό, ύ
    // and ώ as Э, Щ and Ч), in words that look Russian: where every byte may be such Greek,
    // a sure answer takes the start's letters to follow as Russian more closely, whatever
    // the length, and Russian that long holds a letter that Greek has not (р, з, ш, ю, ъ,
    // ё, or small ч, щ or э) or an Р inside a word, where Greek's final sigma never stands.
    // Greek's capitals are KOI8-R's small letters: a capital before a small letter is no
    // such Greek, nor is a Latin i in a word.
    const bool greekAlike = best == SourceEncoding::kKoi8r && capitalSmall == 0 && s.erBeforeLetter == 0 &&
                            kindredLetters == 0 && (s.highBytesSeen & ~t.greekAlike).none();
    const std::int64_t triplePerLetter = !greekAlike    ? model::kSureTriplePerLetter
                                         : onlyCapitals ? model::kSureGreekAlikeCapitalsTriplePerLetter
                                                        : model::kSureGreekAlikeTriplePerLetter;
    const std::int64_t tripleSlack = greekAlike ? model::kSureGreekAlikeTripleSlack : model::kSureTripleSlack;
    const std::int64_t leastLetters = greekAlike && position_ > kShortText ? kLeastGreekAlikeStartLetters : 0;
    // Other short text is checked letter by letter only where it may be Greek, whose words
    // read as Russian by chance, or where a few bytes may make a word of any bytes: a byte
    // that Greek text never holds rules out the first, and so do bytes half of which Greek
    // holds only as signs (CP866's а-п are its quotes, dashes and currency).
    const bool wordsChecked = ((s.highBytesSeen & t.neverGreek).none() && s.greekSigns * 2 < s.highBytes) ||
                              s.highBytes < kLeastHighBytesUnlessGreek;
    // Only short files and Greek-alike ones are judged by their start's letters, and other
    // files of few letters by all of them.
    const bool fewLetters =
        !greekAlike && position_ > kShortText && position_ <= kPartBytes && s.letterPairs[b] < kFewLetterPairs;
    const Letters bestLetters =
        position_ <= kShortText || greekAlike || fewLetters
            ? ScoreLetters(b, fewLetters ? static_cast<std::size_t>(position_) : KeptLength(), vouched)
            : Letters{};
    // Where a byte rules Greek out, letters that make one word alone are still checked, more
    // loosely: bytes of data that all read as letters (an image's pixels) make a long word of
    // no language.
    const bool oneWord = bestLetters.longestWord == bestLetters.letters;
    const bool lettersChecked = greekAlike || ((position_ <= kShortText || fewLetters) && (wordsChecked || oneWord));
    // Where a small letter before a capital rules out Greek, which KOI8-R's small letters would
    // be in capitals, the letters of KOI8-R's small words are held halfway, but in few bytes,
    // which may make a word of any bytes: Russian words that the training text lacks ("ячеек")
    // are rarer than its own. Capitals alone make abbreviations of any letters.
    const bool greekRuledOutByCase = wordsChecked && !greekAlike && best == SourceEncoding::kKoi8r &&
                                     s.greekSmallThenCapital > 0 && !onlyCapitals &&
                                     s.highBytes >= kLeastHighBytesUnlessGreek;
    const std::int64_t tripleLeast = greekRuledOutByCase
                                         ? (model::kSureTriplePerLetter + model::kLeastTriplePerLetter) / 2
                                     : wordsChecked || greekAlike ? triplePerLetter
                                                                  : model::kLeastTriplePerLetter;
    const std::int64_t lead = score[b] - score[IndexOf(rival)];
    bool leadSettled = lead >= model::kMargin;
    // The letters of two readings compare where both read as many letters of Russian. The
    // letter model takes ё for е: each ё costs what the pairs charge for writing it. With
    // fewerToo, so does a reading with fewer letters, where the best has a capital glued to a
    // word that the other reads as a quote ("Здолжен" for "«должен"): each letter it lacks is
    // charged the most a letter costs.
    auto letterLeadOver = [&](const Letters& other, bool fewerToo) -> std::optional<std::int64_t> {
        const std::int64_t lacking = bestLetters.letters - other.letters;
        if (bestLetters.otherLanguage || other.otherLanguage || lacking < 0 || (lacking > 0 && !fewerToo)) return {};
        return (bestLetters.yo - other.yo) * model::kYoScore + bestLetters.score - other.score -
               lacking * model::kLetterFloor;
    };
    // Each reading's letters, scored once.
    std::array<std::optional<Letters>, kEightBitCount> scoredLetters;
    auto lettersOf = [&](std::size_t e) -> const Letters& {
        if (!scoredLetters[e]) scoredLetters[e] = ScoreLetters(e, KeptLength());
        return *scoredLetters[e];
    };
    // Where the pairs give short text's best reading less lead than they must, its words may
    // settle it: its letters beat the runner-up's by the whole lead, and by more the less
    // the pairs lead. Pairs fold case, so a word in small letters in KOI8-R reads nearly as
    // well as the capitals Windows-1251 makes of it ("переменную" as "РЕТЕНЕООХА").
    const bool shortFile = haveRival && position_ <= kShortText;
    const bool bestWordsClose =
        !bestLetters.otherLanguage && LettersFollowAsInRussian(bestLetters, model::kSureGreekAlikeTriplePerLetter,
                                                               model::kSureGreekAlikeTripleSlack, 0);
    // The pairs and the letters fold case: a reading that puts a capital after a small letter
    // (case pair 1) more often than the best one, whose letters follow as closely as
    // Greek-alike text's must, makes no Russian words ("еЮ" for "её", "поКценным").
    const auto caseRulesOut = [&](std::size_t e) { return bestWordsClose && s.casePairs[e][1] > s.casePairs[b][1]; };
    // Text in capitals that a reading differs from only where it reads small letters among
    // the capitals, none beside another, is the capitals' text ("ЕЁ" in CP866 is Mac
    // Cyrillic's "Ер", "ВКЛЮЧЁН" its "ВКЛЮЧрН"): Russian sets no small letter there. Not in
    // valid UTF-8, whose four-byte lead F0 is that Ё ("👍" reads as "ЁЯ").
    const auto smallAmongCapitals = [&](std::size_t e) {
        if (!onlyCapitals || validUtf8 || s.casePairs[e][0] != 0 || s.casePairs[e][1] + s.casePairs[e][2] == 0)
            return false;
        const std::bitset<128> apart = apartFrom(e);
        for (std::size_t y = 0; y < 128; ++y) {
            const auto byte = static_cast<std::uint8_t>(0x80 + y);
            if (apart.test(y) && (!InEncoding(t.capitalIn, byte, b) || !InEncoding(t.smallIn, byte, e))) return false;
        }
        return true;
    };
    // A single quote that the runner-up opens at a word's start in a short file, and no byte
    // of the file closes, is the best reading's capital where that begins a word of a stem that
    // the training text has: Mac Cyrillic's "Вставка" and "Сделать" are Windows-1251's
    // "‚ставка" and "‘делать". A quote cut off from its closing one is no evidence but there.
    // The best reading's words of known stems, looked up once and only where asked.
    std::optional<std::bitset<kShortText>> knownStems;
    const auto quoteNeverClosed = [&](std::size_t e) {
        if (position_ > kShortText) return false;
        if (!knownStems) knownStems = KnownWordBytes(b, model::kLeastKnownWordLetters, true);
        return OpensAQuoteNeverClosed(e, b, s.highBytesSeen, *knownStems);
    };
    if (!leadSettled && lead > 0) leadSettled = smallAmongCapitals(IndexOf(rival)) || quoteNeverClosed(IndexOf(rival));
    if (!leadSettled && shortFile && lead > 0) {
        const auto letterLead = letterLeadOver(lettersOf(IndexOf(rival)), false);
        leadSettled = (letterLead && *letterLead >= std::max(model::kMargin, 2 * (model::kMargin - lead))) ||
                      caseRulesOut(IndexOf(rival)) || knownWordsFavour(b, IndexOf(rival));
    }
    // The other way, where a reading that the pairs put less than twice the margin behind
    // reads as many other letters that make Russian words too (KOI8-R's "верю" is
    // Windows-1251's "ЧЕТА"), the letters must agree by the margin, less what the pairs lead
    // by over one margin; that reading is then the runner-up; unless the case rules that
    // reading out and its letters do no better. Where that reading has more letters, the
    // pairs decide alone.
    for (std::size_t e = 0; e < kEightBitCount && leadSettled && shortFile; ++e) {
        if (e == b || apartFrom(e).none() || score[b] - score[e] >= 2 * model::kMargin || SameLetters(b, e) ||
            knownWordsFavour(b, e) || smallAmongCapitals(e) || WordBeginsWithASign(e, false) || quoteNeverClosed(e) ||
            abbreviation(e))
            continue;
        const Letters& other = lettersOf(e);
        const auto letterLead = letterLeadOver(other, true);
        if (letterLead && *letterLead < std::min(model::kMargin, 2 * model::kMargin - (score[b] - score[e])) &&
            !(*letterLead >= 0 && caseRulesOut(e)) &&
            LettersFollowAsInRussian(other, model::kSureTriplePerLetter, model::kSureTripleSlack, 0)) {
            leadSettled = false;
            rival = kEightBitEncodings[e];
        }
    }
    Letters givenBack = bestLetters;
    givenBack.score += std::max<std::int64_t>(
        0, (tripleLeast + model::kKnownLetterScore) * bestLetters.knownLetters - bestLetters.knownScore);
    // Ukrainian writes ї before a consonant, at a word's end or before ї, never before another
    // vowel: a reading with one ї in four or more there is no Ukrainian (Serbian's њ in Mac Cyrillic
    // is Windows-1251's ї: "њега" reads as "їега").
    const bool yiBeforeVowels = s.yiBeforeVowel[b] > 0 && s.yiBeforeVowel[b] * kYiBeforeVowelShare >= s.yi[b];
    // No Russian word begins with ь or ъ: a reading with one is another language's ("њега" in
    // Windows-1251 is Mac Cyrillic's "Ьега").
    const bool wordBeginsWithASign = position_ <= kMostBytesJudgedByWordShapes && WordBeginsWithASign(b, true);
    // Nor does one of four letters or more end in a capital after small letters where another
    // reading has a letter of another language ("помоћ" in Windows-1251 is Mac Cyrillic's
    // "помоЮ"); a short pun ("УчебниК жизни") is then unsure too.
    const bool wordEndsInACapital = position_ <= kMostBytesJudgedByWordShapes && WordEndsInACapitalAfterSmall(b);
    bool unsure =
        haveRival &&
        (s.highBytes < (onlyCapitals ? kLeastCapitalsForSure : kLeastHighBytesForSure) || noContext || yiBeforeVowels ||
         wordBeginsWithASign || wordEndsInACapital || !leadSettled || spacedScore < sureLeast ||
         (lettersChecked && !LettersFollowAsInRussian(givenBack, tripleLeast, tripleSlack, leastLetters)) ||
         (greekAlike &&
          (s.highBytes >= kMostGreekAlikeHighBytes || bestLetters.longestWord < kLeastGreekAlikeWordLetters)));
    // Capitals inside words where another reading has letters of another Cyrillic language
    // are that language's, once in so many letter pairs of the bytes kept: Serbian "није" in
    // Windows-1251 is Mac Cyrillic's "ниЉе", "посећујете" there "посеЮуЉете" (Russian brands
    // in camel case are fewer). Asked only where the counts hold such a pair.
    for (std::size_t e = 0; e < kEightBitCount && !unsure && haveRival; ++e) {
        if (s.capitalWhereForeign[b][e] > 0 && apartFrom(e).any() && ManyCapitalsInsideWordsWhereForeign(b, e)) {
            unsure = true;
            rival = kEightBitEncodings[e];
        }
    }
    // Two texts in two encodings joined: neither recodes the file whole. Asked last, as it
    // reads the kept ends again.
    std::size_t first = 0, second = 0;
    if (haveRival && !unsure && TwoTextsJoined(first, second)) {
        unsure = true;
        rival = kEightBitEncodings[first == b ? second : first];
    }
    // UTF-8 text beside the 8-bit one: no one reading recodes the file whole.
    if (!unsure && KeepsUtf8Word()) {
        unsure = true;
        rival = SourceEncoding::kUtf8;
    }
    if (oneSequenceAlone) {
        unsure = true;
        rival = SourceEncoding::kUtf8;
    }
    if (unsure) {
        d.sure = false;
        d.runnerUp = rival;
    }
    return d;
}

std::string_view DetectedName(const Detection& detection) {
    switch (detection.form) {
        case TextForm::kAscii:
            return "ASCII";
        case TextForm::kUtf8:
            return "UTF-8";
        case TextForm::kUtf16Le:
            return "UTF-16LE";
        case TextForm::kUtf16Be:
            return "UTF-16BE";
        case TextForm::kBinary:
            return "binary";
        case TextForm::kUnknown:
            return "unknown";
        case TextForm::kEightBit:
            break;
    }
    return NameOf(detection.encoding);
}

}  // namespace velmora
