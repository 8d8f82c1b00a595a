// The detector's counting: each byte of a file read once, into counts of neighbouring classes.

#include "engine/Detector.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/DetectorModel.h"
#include "engine/DetectorTables.h"

namespace velmora {
namespace {

using namespace detector_tables;

static_assert(model::kDrawnLines.size() == Detector::kDrawnLineBytes);

// Scores are folded out of the 32-bit counts before any can overflow; at an even
// position, so that a 16-bit unit is never split by a fold.
constexpr std::uint64_t kFoldEvery = std::uint64_t{1} << 30;

// UTF-8 validation: byte kinds and states (0 accepts, kReject never leaves).
constexpr std::array<std::uint8_t, 256> MakeUtf8Kinds() {
    std::array<std::uint8_t, 256> kinds{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t k = 4;  // never valid
        if (b < 0x80)
            k = 0;
        else if (b < 0x90)
            k = 1;
        else if (b < 0xA0)
            k = 2;
        else if (b < 0xC0)
            k = 3;
        else if (b >= 0xC2 && b <= 0xDF)
            k = 5;
        else if (b == 0xE0)
            k = 6;
        else if (b == 0xED)
            k = 8;
        else if (b >= 0xE1 && b <= 0xEF)
            k = 7;
        else if (b == 0xF0)
            k = 9;
        else if (b >= 0xF1 && b <= 0xF3)
            k = 10;
        else if (b == 0xF4)
            k = 11;
        kinds[static_cast<std::size_t>(b)] = k;
    }
    return kinds;
}
constexpr std::array<std::uint8_t, 256> kUtf8Kinds = MakeUtf8Kinds();
// States: 0 accept; 1, 2, 6 need 1, 2, 3 more continuation bytes; 3 after E0 (A0-BF),
// 4 after ED (80-9F), 5 after F0 (90-BF), 7 after F4 (80-8F).
constexpr std::uint8_t kUtf8Next[9][12] = {
    {0, kReject, kReject, kReject, kReject, 1, 3, 2, 4, 5, 6, 7},
    {kReject, 0, 0, 0, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject},
    {kReject, 1, 1, 1, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject},
    {kReject, kReject, kReject, 1, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject},
    {kReject, 1, 1, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject},
    {kReject, kReject, 2, 2, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject},
    {kReject, 2, 2, 2, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject},
    {kReject, 2, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject},
    {kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject, kReject},
};

// Whether the eight bytes at p are ASCII and whole UTF-8 sequences of two bytes, given
// whether the byte before them was a lead byte whose continuation comes first; leadLast
// then says whether the last of them is a lead byte whose continuation comes next. The
// check of one word does not wait for the one before, so that words go through in a stream.
bool AsciiAndTwoByteSequences(const std::uint8_t* p, bool leadBefore, bool& leadLast) {
    constexpr std::uint64_t kTopBits = 0x8080808080808080ull;
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);  // the first byte lowest
    const std::uint64_t high = word & kTopBits;
    // A byte's bits 6 and 5 moved up to bit 7: continuation bytes are 10xxxxxx, lead bytes
    // of two 110xxxxx, but C0 and C1 (xxxx of bits 4-1 all zero) begin no valid sequence.
    const std::uint64_t continuation = high & ~(word << 1);
    const std::uint64_t notOverlong = ((word & 0x1E1E1E1E1E1E1E1Eull) + 0x7E7E7E7E7E7E7E7Eull) & kTopBits;
    const std::uint64_t lead = high & (word << 1) & ~(word << 2) & notOverlong;
    leadLast = (lead >> 63) != 0;
    // Each continuation byte follows a lead byte, and each lead byte is followed by one.
    return (lead | continuation) == high && continuation == ((lead << 8) | (leadBefore ? 0x80u : 0u));
}

}  // namespace

void Detector::Summary::Add(const Summary& other) {
    for (std::size_t e = 0; e < scores.size(); ++e) {
        scores[e] += other.scores[e];
        spacedScores[e] += other.spacedScores[e];
        standIns[e] += other.standIns[e];
    }
    for (std::size_t e = 0; e < letterPairs.size(); ++e) {
        letterPairs[e] += other.letterPairs[e];
        doubledLetters[e] += other.doubledLetters[e];
        for (std::size_t k = 0; k < 4; ++k) casePairs[e][k] += other.casePairs[e][k];
        for (std::size_t f = 0; f < kEightBitCount; ++f) capitalWhereForeign[e][f] += other.capitalWhereForeign[e][f];
    }
    for (std::size_t i = 0; i < drawnLinePairs.size(); ++i) drawnLinePairs[i] += other.drawnLinePairs[i];
    highBytesSeen |= other.highBytesSeen;
    for (std::size_t e = 0; e < besideLetter.size(); ++e) besideLetter[e] |= other.besideLetter[e];
    besideLatin |= other.besideLatin;
    besideNonBreak |= other.besideNonBreak;
    afterNonBreak |= other.afterNonBreak;
    beforeNonFullStop |= other.beforeNonFullStop;
    highBytes += other.highBytes;
    greekSigns += other.greekSigns;
    controls += other.controls;
    crlf += other.crlf;
    cr += other.cr;
    lf += other.lf;
    zerosAtEven += other.zerosAtEven;
    zerosAtOdd += other.zerosAtOdd;
    utf8Sequences += other.utf8Sequences;
    utf8Plausible += other.utf8Plausible;
    erBeforeLetter += other.erBeforeLetter;
    greekSmallThenCapital += other.greekSmallThenCapital;
    shortUAfterConsonant += other.shortUAfterConsonant;
    koi8uWords += other.koi8uWords;
    for (std::size_t e = 0; e < letterThenLatinI.size(); ++e) {
        letterThenLatinI[e] += other.letterThenLatinI[e];
        latinIThenLetter[e] += other.latinIThenLetter[e];
        yi[e] += other.yi[e];
        yiBeforeVowel[e] += other.yiBeforeVowel[e];
    }
}

Detector::Detector() : pairs_(static_cast<std::size_t>(kClasses) * kClasses, 0), previousClass_(kStart) { GetTables(); }

void Detector::Feed(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n && position_ + i < start_.size(); ++i) start_[position_ + i] = p[i];
    for (std::size_t i = n - std::min(n, kPartBytes); i < n; ++i) end_[(position_ + i) % kPartBytes] = p[i];
    while (n > 0) {
        const std::uint64_t untilFold = kFoldEvery - position_ % kFoldEvery;
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, untilFold));
        if (utf8State_ != kReject) CheckUtf8(p, take);
        // The bytes at each parity are counted at the start only, which shows UTF-16's
        // structure as well as the whole file would.
        const std::size_t counted =
            position_ < kParityPrefix
                ? static_cast<std::size_t>(std::min<std::uint64_t>(take, kParityPrefix - position_))
                : 0;
        Count<true>(p, counted);
        Count<false>(p + counted, take - counted);
        p += take;
        n -= take;
        if (take == untilFold) Fold();
    }
}

template <bool kParity>
void Detector::Count(const std::uint8_t* p, std::size_t n) {
    const Tables& t = GetTables();
    std::uint32_t* h = pairs_.data();
    std::uint32_t previous = previousClass_;
    std::uint64_t position = position_;
    if (n > 0 && (position & 1) != 0) {  // the odd byte that ends a unit begun earlier
        const std::uint8_t b = *p;
        const std::uint32_t c = t.oddClass[b];
        ++h[previous * kClasses + c];
        if constexpr (kParity) {
            ++parityBytes_[1][b];
            NoteUnit(previousByte_, b);
        }
        if (t.unitTrigger[b] || previousByte_ == 0 || (previousByte_ & b) >= 0xFE)
            CountUnit(previousByte_, b, position >> 1);
        previous = c;
        ++p;
        --n;
        ++position;
    }
    for (; n >= 2; p += 2, n -= 2, position += 2) {
        const std::uint8_t b0 = p[0], b1 = p[1];
        const std::uint32_t c0 = t.evenClass[b0], c1 = t.oddClass[b1];
        ++h[previous * kClasses + c0];
        ++h[c0 * kClasses + c1];
        if constexpr (kParity) {
            ++parityBytes_[0][b0];
            ++parityBytes_[1][b1];
            NoteUnit(b0, b1);
        }
        // Zero bytes, line breaks and the units U+FFFE and U+FFFF, which are no characters.
        if (t.unitTrigger[b1] || b0 == 0 || (b0 & b1) >= 0xFE) [[unlikely]]
            CountUnit(b0, b1, position >> 1);
        previous = c1;
    }
    if (n == 1) {
        const std::uint32_t c = t.evenClass[*p];
        ++h[previous * kClasses + c];
        if constexpr (kParity) ++parityBytes_[0][*p];
        previous = c;
        ++position;
    }
    if (position != position_) previousByte_ = p[n == 1 ? 0 : -1];
    previousClass_ = previous;
    position_ = position;
}

void Detector::CountUnit(std::uint8_t even, std::uint8_t odd, std::uint64_t unit) {
    const std::uint16_t units[2] = {static_cast<std::uint16_t>(even | odd << 8),
                                    static_cast<std::uint16_t>(even << 8 | odd)};
    const Tables& t = GetTables();
    for (int order = 0; order < 2; ++order) {
        UnitBreaks& u = unitBreaks_[static_cast<std::size_t>(order)];
        // U+FFFE and U+FFFF are no characters at all.
        if ((units[order] < 0x100 && t.controlUnit[units[order]]) || units[order] >= 0xFFFE) ++u.controls;
        if (units[order] == 0x000D) {
            ++u.cr;
            u.lastCr = unit;
        } else if (units[order] == 0x000A) {
            ++u.lf;
            if (u.lastCr + 1 == unit) ++u.crlf;
        }
    }
}

void Detector::NoteUnit(std::uint8_t even, std::uint8_t odd) {
    auto note = [](IdeographUnits& u, std::uint8_t low) {
        ++u.units;
        u.lowValues.set(low);
        if (low < 0x20 || low > 0x7E) ++u.lowNotPrintable;
    };
    if (IsIdeographBlock(odd)) note(ideographUnits_[0], even);
    if (IsIdeographBlock(even)) note(ideographUnits_[1], odd);
    const Tables& t = GetTables();
    if (t.noCharacter[odd].test(even)) ++unitBreaks_[0].controls;
    if (t.noCharacter[even].test(odd)) ++unitBreaks_[1].controls;
}

void Detector::CheckUtf8(const std::uint8_t* p, std::size_t n) {
    std::uint8_t state = utf8State_;
    const std::uint8_t* end = p + n;
    while (p < end) {
        if (state == 0) {
            // Between characters: eight bytes at a time while they hold ASCII and whole
            // two-byte sequences (all of Cyrillic), before the table takes the rest byte by byte.
            bool leadBefore = false, leadLast = false;
            while (end - p >= 8 && AsciiAndTwoByteSequences(p, leadBefore, leadLast)) {
                leadBefore = leadLast;
                p += 8;
            }
            if (leadBefore) --p;  // the sequence begun in the last whole word is taken again
            while (p < end) {
                if (*p < 0x80) {
                    ++p;
                } else if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
                    p += 2;
                } else {
                    break;
                }
            }
            if (p == end) break;
        }
        state = kUtf8Next[state][kUtf8Kinds[*p++]];
        if (state == kReject) break;
    }
    utf8State_ = state;
}

Detector::Summary Detector::Summarize() const {
    const Tables& t = GetTables();
    Summary s;
    const std::uint32_t* h = pairs_.data();
    const int space = kAsciiBase + model::kAsciiClass[' '];
    for (int a = 0; a < kClasses; ++a) {
        const std::uint32_t* row = h + a * kClasses;
        // A short file leaves most rows empty: one pass that vectorises skips them.
        std::uint32_t rowHolds = 0;
        for (int b = 0; b < kClasses; ++b) rowHolds |= row[b];
        if (rowHolds == 0) continue;
        for (int b = 0; b < kClasses; ++b) {
            const std::uint64_t n = row[b];
            if (n == 0) continue;
            if (a < 128 || b < 128) {
                const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
                for (std::size_t e = 0; e < kEightBitCount; ++e) {
                    const std::int64_t score = static_cast<std::int64_t>(n) * PairScore(t, e, ia, ib);
                    s.scores[e] += score;
                    const bool standsIn =
                        (ia < 128 && t.levelClass[e][ia] != ia) || (ib < 128 && t.levelClass[e][ib] != ib);
                    s.spacedScores[e] +=
                        standsIn ? static_cast<std::int64_t>(n) * SpacedPairScore(t, e, ia, ib) : score;
                }
            }
            if (b < 128) {
                s.highBytesSeen.set(static_cast<std::size_t>(b));
                s.highBytes += n;
                for (std::size_t e = 0; e < kEightBitCount; ++e) {
                    if (t.levelClass[e][static_cast<std::size_t>(b)] != b) s.standIns[e] += n;
                }
                if (t.greekSign.test(static_cast<std::size_t>(b))) s.greekSigns += n;
                if (a < 128) {
                    const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
                    const unsigned letterA = t.letterIn[ia], letterB = t.letterIn[ib];
                    const unsigned both = letterA & letterB;
                    // Which of small-small, small-capital, capital-small, capital-capital.
                    const unsigned smallA = t.smallIn[ia], capitalA = t.capitalIn[ia];
                    const unsigned smallB = t.smallIn[ib], capitalB = t.capitalIn[ib];
                    const std::array<unsigned, 4> cases = {smallA & smallB, smallA & capitalB, capitalA & smallB,
                                                           capitalA & capitalB};
                    const unsigned foreignB = letterB & ~(smallB | capitalB);
                    for (unsigned capitals = smallA & (capitalB | t.foreignCapitalIn[ib]);
                         capitals != 0 && (foreignB & letterA) != 0; capitals &= capitals - 1) {
                        const auto e = static_cast<std::size_t>(std::countr_zero(capitals));
                        for (std::size_t f = 0; f < kEightBitCount; ++f) {
                            if ((foreignB & letterA) >> f & 1u)
                                s.capitalWhereForeign[e][f] += static_cast<std::int64_t>(n);
                        }
                    }
                    for (std::size_t i = 0; a == b && i < model::kDrawnLines.size(); ++i) {
                        if (model::kDrawnLines[i].byte == 0x80 + a) s.drawnLinePairs[i] += static_cast<std::int64_t>(n);
                    }
                    for (std::size_t e = 0; e < kEightBitCount; ++e) {
                        if ((both >> e & 1u) != 0) {
                            s.letterPairs[e] += static_cast<std::int64_t>(n);
                            if (a == b) s.doubledLetters[e] += static_cast<std::int64_t>(n);
                        }
                        for (std::size_t k = 0; k < 4; ++k) {
                            if ((cases[k] >> e & 1u) != 0) s.casePairs[e][k] += static_cast<std::int64_t>(n);
                        }
                        if ((letterB >> e & 1u) != 0) s.besideLetter[e].set(ia);
                        if ((letterA >> e & 1u) != 0) s.besideLetter[e].set(ib);
                    }
                }
            }
            if (a < 128 && t.yiIn[static_cast<std::size_t>(a)] != 0) {
                const unsigned yi = t.yiIn[static_cast<std::size_t>(a)];
                const unsigned vowel = b < 128 ? yi & t.vowelButYiIn[static_cast<std::size_t>(b)] : 0u;
                for (std::size_t e = 0; e < kEightBitCount; ++e) {
                    if ((yi >> e & 1u) != 0) s.yi[e] += n;
                    if ((vowel >> e & 1u) != 0) s.yiBeforeVowel[e] += n;
                }
            }
            const auto isLatin = [](int c) {
                return c == kSmallI || c == kCapitalI || c == kAsciiBase + model::kAsciiClass['a'] ||
                       c == kAsciiBase + model::kAsciiClass['A'];
            };
            if (a < 128 && isLatin(b)) s.besideLatin.set(static_cast<std::size_t>(a));
            if (b < 128 && isLatin(a)) s.besideLatin.set(static_cast<std::size_t>(b));
            const auto isBreak = [space](int c) { return c == space || c == kCR || c == kLF || c == kStart; };
            if (b < 128 && !isBreak(a)) {
                s.besideNonBreak.set(static_cast<std::size_t>(b));
                s.afterNonBreak.set(static_cast<std::size_t>(b));
            }
            if (a < 128 && !isBreak(b)) s.besideNonBreak.set(static_cast<std::size_t>(a));
            if (a < 128 && b != kAsciiBase + model::kAsciiClass['.'])
                s.beforeNonFullStop.set(static_cast<std::size_t>(a));
            const bool latinIAfter = b == kSmallI || b == kCapitalI, latinIBefore = a == kSmallI || a == kCapitalI;
            if ((a < 128 && latinIAfter) || (latinIBefore && b < 128)) {
                const unsigned letter = t.letterIn[static_cast<std::size_t>(latinIAfter ? a : b)];
                auto& counts = latinIAfter ? s.letterThenLatinI : s.latinIThenLetter;
                for (std::size_t e = 0; e < kEightBitCount; ++e) {
                    if ((letter >> e & 1u) != 0) counts[e] += static_cast<std::int64_t>(n);
                }
            }
            if (b == kCR) s.cr += n;
            if (b == kLF) s.lf += n;
            if (b == kZeroEven || b == kEotEven) s.zerosAtEven += n;
            if (b == kZeroOdd || b == kEotOdd) s.zerosAtOdd += n;
            if (b >= kZeroEven && b <= kBadControl) s.controls += n;
        }
    }
    s.crlf = h[kCR * kClasses + kLF];
    for (int next = 0xC0; next <= 0xFF; ++next) s.erBeforeLetter += h[(0xF2 - 0x80) * kClasses + (next - 0x80)];
    // Greek sets no capital right after a small letter (ΐ, 0xC0, and 0xDC-0xFE), where
    // KOI8-R's "ячеек" and "Сдвиг" would.
    for (int small = 0xC0; small <= 0xFE; small = small == 0xC0 ? 0xDC : small + 1) {
        for (int capital = 0xC1; capital <= 0xD9; ++capital) {
            if (capital != 0xD2) s.greekSmallThenCapital += h[(small - 0x80) * kClasses + (capital - 0x80)];
        }
    }
    // KOI8-U's і and є as words of their own: after a space or a line's start, and before a
    // space (each counted apart), where no frame has its corners.
    for (const int letter : {0xA4 - 0x80, 0xA6 - 0x80}) {
        std::uint64_t after = 0;
        for (const int before : {space, kCR, kLF, kStart}) after += h[before * kClasses + letter];
        s.koi8uWords += std::min<std::uint64_t>(after, h[letter * kClasses + space]);
    }
    for (int before = 0; before < 128; ++before) {
        if (t.cp866Consonants.test(static_cast<std::size_t>(before)))
            s.shortUAfterConsonant +=
                std::uint64_t{h[before * kClasses + (0xF6 - 0x80)]} + h[before * kClasses + (0xF7 - 0x80)];
    }
    // UTF-8 sequences by their first two bytes: Cyrillic (D0-D3), Latin-1 signs (C2),
    // punctuation and № (E2 80, E2 81, E2 84) and pseudo-graphics (E2 94-97) make a text
    // plausibly Russian.
    for (int lead = 0xC2; lead <= 0xF4; ++lead) {
        const std::uint32_t* row = h + (lead - 0x80) * kClasses;
        std::uint64_t sequences = 0;
        for (int next = 0; next < 0x40; ++next) sequences += row[next];
        s.utf8Sequences += sequences;
        if (lead == 0xC2 || (lead >= 0xD0 && lead <= 0xD3)) s.utf8Plausible += sequences;
        if (lead == 0xE2)
            s.utf8Plausible +=
                std::uint64_t{row[0x00]} + row[0x01] + row[0x04] + row[0x14] + row[0x15] + row[0x16] + row[0x17];
    }
    return s;
}

void Detector::Fold() {
    folded_.Add(Summarize());
    std::fill(pairs_.begin(), pairs_.end(), 0);
}

}  // namespace velmora
