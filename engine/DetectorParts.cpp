// The detector's look at the kept start and end of a file as parts that may be in two encodings.

#include "engine/Detector.h"

#include <algorithm>
#include <cstring>

#include "engine/DetectorTables.h"

namespace velmora {
namespace {

using namespace detector_tables;

// Two parts of a file (of this many bytes or more) that read best in two encodings, each by
// this many margins, are two texts joined.
constexpr std::int64_t kJoinedMargins = 2;
constexpr std::uint64_t kLeastJoinedBytes = 128;
constexpr std::int64_t kLeastJoinedLetterPairs = 16;

// Lines of another encoding between two parts of one, no more lines than this, are another
// text where they read best in it by this many margins.
constexpr std::size_t kJoinedLines = 16;
constexpr std::int64_t kLinesBetweenMargins = 4;

// A part of a file as each encoding reads it: its pair scores, and its pairs of Cyrillic letters.
struct PartReadings {
    std::array<std::int64_t, kEightBitCount> scores{}, letterPairs{};
};

// Adds the pairs of bytes from..to of a file to part; byteAt(i) is the byte at i. Before
// the pair of bytes i - 1 and i, beforePair(i, byte i - 1, part) sees the readings so far.
template <typename ByteAt, typename BeforePair>
void ReadPart(ByteAt byteAt, std::uint64_t from, std::uint64_t to, PartReadings& part, BeforePair beforePair) {
    const Tables& t = GetTables();
    for (std::uint64_t i = from + 1; i < to; ++i) {
        beforePair(i, byteAt(i - 1), part);
        const std::uint8_t a = t.evenClass[byteAt(i - 1)], b = t.evenClass[byteAt(i)];
        if (a >= 128 && b >= 128) continue;  // no byte 0x80-0xFF: the same in every encoding
        const unsigned letters = a < 128 && b < 128 ? t.letterIn[a] & t.letterIn[b] : 0u;
        for (std::size_t e = 0; e < kEightBitCount; ++e) {
            part.scores[e] += PairScore(t, e, a, b);
            part.letterPairs[e] += letters >> e & 1u;
        }
    }
}

// Two Cyrillic letters in a row as UTF-8 (D0 80-BF, D1 80-9F) are no 8-bit text's bytes: in
// CP866 they are pseudo-graphics before letters, in Windows-1251 "Р" or "С" before signs.
bool HoldsUtf8Word(const std::uint8_t* p, std::size_t n) {
    auto letter = [](std::uint8_t lead, std::uint8_t next) {
        return (lead == 0xD0 && next >= 0x80 && next <= 0xBF) || (lead == 0xD1 && next >= 0x80 && next <= 0x9F);
    };
    for (std::size_t i = 0; i + 4 <= n; ++i) {
        if ((p[i] & 0xFE) == 0xD0 && letter(p[i], p[i + 1]) && letter(p[i + 2], p[i + 3])) return true;
    }
    return false;
}

}  // namespace

Detector::KeptSpans Detector::Kept() const {
    const std::uint64_t headEnd = std::min<std::uint64_t>(position_, kPartBytes);
    return {headEnd, std::max(headEnd, position_ - std::min<std::uint64_t>(position_, kPartBytes))};
}

std::uint8_t Detector::KeptByte(std::uint64_t i) const {
    return i < kPartBytes ? start_[static_cast<std::size_t>(i)] : end_[static_cast<std::size_t>(i % kPartBytes)];
}

std::size_t Detector::KeptLength() const {
    return static_cast<std::size_t>(std::min<std::uint64_t>(position_, kShortText));
}

bool Detector::TwoTextsJoined(std::size_t& first, std::size_t& second) const {
    if (position_ < kLeastJoinedBytes) return false;
    const auto [headEnd, tailFrom] = Kept();
    auto byteAt = [&](std::uint64_t i) { return KeptByte(i); };
    PartReadings whole;
    auto nothing = [](std::uint64_t, std::uint8_t, const PartReadings&) {};
    ReadPart(byteAt, 0, headEnd, whole, nothing);
    ReadPart(byteAt, tailFrom, position_, whole, nothing);
    // Texts are joined at a line's start, or anywhere unseen between the kept start and end
    // (or between the halves of the file): the parts before and after each such place are
    // read apart. Each part needs words of its own: signs alone (no-break spaces, quotes
    // among Latin words) read best in whatever encoding makes them look like letters.
    bool joined = false;
    auto splitHere = [&](const PartReadings& head, std::int64_t margins) {
        const std::int64_t margin = margins * model::kMargin;
        PartReadings tail;
        for (std::size_t e = 0; e < kEightBitCount; ++e) {
            tail.scores[e] = whole.scores[e] - head.scores[e];
            tail.letterPairs[e] = whole.letterPairs[e] - head.letterPairs[e];
        }
        const std::size_t one = BestOf(head.scores), other = BestOf(tail.scores);
        joined = one != other && head.letterPairs[one] >= kLeastJoinedLetterPairs &&
                 tail.letterPairs[other] >= kLeastJoinedLetterPairs;
        // Every encoding, the two best ones too, reads one part or the other clearly worse
        // than that part's best: a file in Mac Cyrillic reads as CP866 where it is in
        // capitals and as Windows-1251 where it is in small letters, and as itself in both.
        for (std::size_t e = 0; e < kEightBitCount && joined; ++e) {
            joined = head.scores[one] - head.scores[e] >= margin || tail.scores[other] - tail.scores[e] >= margin;
        }
        first = one;
        second = other;
    };
    // Lines of one encoding may also stand between two parts of another (a few lines pasted
    // in): the lines since each of the last kJoinedLines such places are read apart too, by
    // more margins, as there are so many more ways to part the file.
    std::array<PartReadings, kJoinedLines> places{};
    std::size_t placesSeen = 0;
    auto atPlace = [&](const PartReadings& before) {
        splitHere(before, kJoinedMargins);
        for (std::size_t k = 0; k < std::min(placesSeen, kJoinedLines) && !joined; ++k) {
            PartReadings lines;
            for (std::size_t e = 0; e < kEightBitCount; ++e) {
                lines.scores[e] = before.scores[e] - places[k].scores[e];
                lines.letterPairs[e] = before.letterPairs[e] - places[k].letterPairs[e];
            }
            splitHere(lines, kLinesBetweenMargins);
        }
        places[placesSeen++ % kJoinedLines] = before;
    };
    const std::uint64_t middle = position_ / 2;
    auto atLineStart = [&](std::uint64_t i, std::uint8_t previous, const PartReadings& before) {
        if (!joined && (previous == '\n' || i == middle)) atPlace(before);
    };
    PartReadings before;
    ReadPart(byteAt, 0, headEnd, before, atLineStart);
    if (!joined && tailFrom > headEnd) atPlace(before);
    ReadPart(byteAt, tailFrom, position_, before, atLineStart);
    return joined;
}

bool Detector::KeepsUtf8Word() const {
    const auto [headEnd, tailFrom] = Kept();
    if (HoldsUtf8Word(start_.data(), static_cast<std::size_t>(headEnd))) return true;
    // The kept end in the order of the file, out of its ring.
    std::array<std::uint8_t, kPartBytes> tail;
    const auto length = static_cast<std::size_t>(position_ - tailFrom);
    const auto from = static_cast<std::size_t>(tailFrom % kPartBytes);
    const std::size_t first = std::min(length, kPartBytes - from);
    std::memcpy(tail.data(), end_.data() + from, first);
    std::memcpy(tail.data() + first, end_.data(), length - first);
    return HoldsUtf8Word(tail.data(), length);
}

}  // namespace velmora
