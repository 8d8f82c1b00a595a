// The detector's look at the letters of a file's start, word by word.

#include "engine/Detector.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/DetectorTables.h"

namespace velmora {
namespace {

using namespace detector_tables;

bool IsSpace(std::uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

// A Latin i, which beside a Cyrillic letter stands for the і that KOI8-R and CP866 lack.
bool IsLatinI(std::uint8_t byte) { return (byte | 0x20) == 'i'; }

// Whether the byte is a letter of encoding e or a Latin one.
bool IsLetterOrLatin(const Tables& t, std::size_t e, std::uint8_t byte) {
    const auto latin = static_cast<std::uint8_t>(byte | 0x20);
    return (byte >= 0x80 && t.letters[e].test(byte - 0x80u)) || (latin >= 'a' && latin <= 'z');
}

// Capitals inside words where another reading has letters of another Cyrillic language, one
// in this many letter pairs or more, are that language's.
constexpr std::int64_t kLetterPairsPerForeignCapital = 64;

// The score of letter class d after a, b and c: the run of four as the training text has
// it, else what its context leaves to the run of three b, c, d.
std::int64_t LetterScore(std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    constexpr std::size_t n = model::kTripleClasses;
    const std::size_t context = (a * n + b) * n + c;
    const auto key = static_cast<std::uint32_t>(context * n + d);
    const auto found = std::lower_bound(model::kQuadScore.begin(), model::kQuadScore.end(), key << 8);
    if (found != model::kQuadScore.end() && *found >> 8 == key) return -static_cast<std::int64_t>(*found & 0xFFu);
    return std::max<std::int64_t>(model::kQuadBackoff[context] + model::kTripleScore[(b * n + c) * n + d],
                                  model::kLetterFloor);
}

std::uint32_t HashOfLetters(std::span<const std::uint32_t> letters) {
    std::uint32_t hash = model::kWordHashBasis;
    for (const std::uint32_t letter : letters) hash = model::WordHash(hash, letter);
    return hash;
}

bool Listed(std::span<const std::uint32_t> hashes, std::uint32_t hash) {
    return std::binary_search(hashes.begin(), hashes.end(), hash);
}

// Whether the training text has the word of these letter classes, or with byStem its stem:
// the word less the longest ending that leaves a stem of kLeastStemLetters, or the whole word.
// A word no longer than that is known by its form alone. Greek read as KOI8-R makes stems of
// four letters too often ("ΣΠΙΤΙ" is "спити", which "спит" would stem).
bool KnownWord(std::span<const std::uint32_t> letters, bool byStem) {
    if (Listed(model::kKnownWords, HashOfLetters(letters))) return true;
    if (!byStem || letters.size() <= model::kLeastStemLetters) return false;
    std::size_t stem = letters.size();
    for (std::size_t ending =
             std::min(model::kMostEndingLetters, letters.size() - std::min(letters.size(), model::kLeastStemLetters));
         ending > 0; --ending) {
        if (Listed(model::kWordEndings, HashOfLetters(letters.last(ending)))) {
            stem = letters.size() - ending;
            break;
        }
    }
    return Listed(model::kKnownStems, HashOfLetters(letters.first(stem)));
}

}  // namespace

Detector::Letters Detector::ScoreLetters(std::size_t encoding, std::size_t kept,
                                         const std::bitset<kShortText>& known) const {
    const Tables& t = GetTables();
    const auto& classOf = t.tripleClass[encoding];
    auto isLetter = [&](std::size_t i) { return i < kept && classOf[start_[i]] != model::kTripleBreak; };
    Letters scored;
    // The three classes before the next; the text begins after a word break, and the model
    // scores a letter after two breaks as any word's first.
    std::size_t z = model::kTripleBreak, a = model::kTripleBreak, b = model::kTripleBreak;
    std::int64_t run = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        const std::size_t c = classOf[start_[i]];
        // Cyrillic letters of other languages, Ukrainian's and Belarusian's above all, make
        // words of their own that the model knows too little; so does a Latin i beside a
        // Cyrillic letter, which stands for і where an encoding lacks it.
        if (c == model::kTripleForeignLetter ||
            (IsLatinI(start_[i]) && ((i > 0 && isLetter(i - 1)) || isLetter(i + 1)))) {
            scored.otherLanguage = true;
            return scored;
        }
        if (c == model::kTripleBreak && b == model::kTripleBreak) continue;
        // No break is scored after the last letter: a short file may end inside a word.
        const std::int64_t score = LetterScore(z, a, b, c);
        scored.score += score;
        if (c != model::kTripleBreak) ++scored.letters;
        if (i < kShortText && known.test(i)) {
            scored.knownScore += score;
            ++scored.knownLetters;
        }
        run = c == model::kTripleBreak ? 0 : run + 1;
        scored.longestWord = std::max(scored.longestWord, run);
        if (start_[i] >= 0x80 && t.yo[encoding].test(start_[i] - 0x80u)) ++scored.yo;
        z = a;
        a = b;
        b = c;
    }
    return scored;
}

bool Detector::ManyCapitalsInsideWordsWhereForeign(std::size_t best, std::size_t other) const {
    const Tables& t = GetTables();
    const auto bestBit = static_cast<unsigned>(1u << best), otherBit = static_cast<unsigned>(1u << other);
    // Bytes x, y, z: small letter, capital (of Russian or of another language), small letter
    // in the best reading, y a letter of another Cyrillic language in the other, which reads
    // letters beside it too.
    auto found = [&](std::uint8_t x, std::uint8_t y, std::uint8_t z) {
        if (x < 0x80 || y < 0x80 || z < 0x80) return false;
        const std::size_t hx = x - 0x80u, hy = y - 0x80u, hz = z - 0x80u;
        const unsigned foreignY = t.letterIn[hy] & ~(t.smallIn[hy] | t.capitalIn[hy]);
        const unsigned capitalY = t.capitalIn[hy] | t.foreignCapitalIn[hy];
        return (t.smallIn[hx] & bestBit) != 0 && (capitalY & bestBit) != 0 && (t.smallIn[hz] & bestBit) != 0 &&
               (foreignY & otherBit) != 0 && (t.letterIn[hx] & otherBit) != 0 && (t.letterIn[hz] & otherBit) != 0;
    };
    auto letter = [&](std::uint8_t x) { return x >= 0x80 && (t.letterIn[x - 0x80u] & bestBit) != 0; };
    // Over the kept start and end, which meet in a file of up to twice kPartBytes, and the
    // best reading's letter pairs over the same bytes.
    const auto [headEnd, tailFrom] = Kept();
    auto byteAt = [&](std::uint64_t i) { return KeptByte(i); };
    std::int64_t capitals = 0, letterPairs = 0;
    auto scan = [&](std::uint64_t from, std::uint64_t to) {
        for (std::uint64_t i = from + 1; i < to; ++i) {
            letterPairs += letter(byteAt(i - 1)) && letter(byteAt(i)) ? 1 : 0;
            if (i >= from + 2) capitals += found(byteAt(i - 2), byteAt(i - 1), byteAt(i)) ? 1 : 0;
        }
    };
    if (tailFrom == headEnd) {
        scan(0, position_);
    } else {
        scan(0, headEnd);
        scan(tailFrom, position_);
    }
    return capitals > 0 && capitals * kLetterPairsPerForeignCapital >= letterPairs;
}

bool Detector::SameLetters(std::size_t one, std::size_t other) const {
    const auto& a = GetTables().tripleClass[one];
    const auto& b = GetTables().tripleClass[other];
    const std::size_t kept = KeptLength();
    for (std::size_t i = 0; i < kept; ++i) {
        if (a[start_[i]] != b[start_[i]]) return false;
    }
    return true;
}

bool Detector::OpensAQuoteNeverClosed(std::size_t encoding, std::size_t best, const std::bitset<128>& seen,
                                      const std::bitset<kShortText>& known) const {
    const Tables& t = GetTables();
    const std::size_t kept = KeptLength();
    for (std::size_t i = 0; i + 1 < kept; ++i) {
        const std::uint8_t byte = start_[i], next = start_[i + 1];
        if (byte < 0x80 || !t.openingQuote[encoding].test(byte - 0x80u) || !known.test(i) ||
            !InEncoding(t.capitalIn, byte, best) || next < 0x80 || !t.letters[best].test(next - 0x80u) ||
            !t.letters[encoding].test(next - 0x80u))
            continue;
        const std::uint8_t before = i == 0 ? ' ' : start_[i - 1];
        const bool wordStart = !IsLetterOrLatin(t, encoding, before) && !(before >= '0' && before <= '9');
        if (wordStart && (seen & t.closingQuotes[encoding][byte - 0x80u]).none()) return true;
    }
    return false;
}

bool Detector::WordEndsInACapitalAfterSmall(std::size_t encoding) const {
    const Tables& t = GetTables();
    const std::size_t kept = KeptLength();
    const auto letter = [&](std::uint8_t byte) { return IsLetterOrLatin(t, encoding, byte); };
    for (std::size_t i = 3; i + 1 < kept; ++i) {
        if (InEncoding(t.capitalIn, start_[i], encoding) && t.foreignLetterSomewhere.test(start_[i] - 0x80u) &&
            InEncoding(t.smallIn, start_[i - 1], encoding) && InEncoding(t.smallIn, start_[i - 2], encoding) &&
            letter(start_[i - 3]) && !letter(start_[i + 1]))
            return true;
    }
    return false;
}

bool Detector::WordBeginsWithASign(std::size_t encoding, bool lettersAfter) const {
    const Tables& t = GetTables();
    const std::size_t kept = KeptLength();
    const auto letter = [&](std::uint8_t byte) { return IsLetterOrLatin(t, encoding, byte); };
    // A file may begin inside a word: "ьство". After a hyphen it is an ending ("-ью").
    for (std::size_t i = 1; i < kept; ++i) {
        if (start_[i] < 0x80 || !t.hardOrSoftSign[encoding].test(start_[i] - 0x80u)) continue;
        const std::uint8_t before = start_[i - 1];
        if (!letter(before) && before != '\'' && before != '-' &&
            (!lettersAfter || (i + 1 < kept && letter(start_[i + 1]))))
            return true;
    }
    return false;
}

std::bitset<Detector::kShortText> Detector::KnownWordBytes(std::size_t encoding, std::size_t leastLetters,
                                                           bool byStem) const {
    const Tables& t = GetTables();
    const auto& classOf = t.tripleClass[encoding];
    const std::size_t kept = KeptLength();
    std::bitset<kShortText> known;
    // A word is a run of Cyrillic letters between other characters; one with a letter of
    // another language, or a Latin i that stands for one, is no Russian word, and neither is
    // one with a capital after its first letter but in capitals ("тебЯ" for "тебя").
    auto capital = [&](std::size_t i) { return InEncoding(t.capitalIn, start_[i], encoding); };
    for (std::size_t i = 0; i < kept;) {
        if (classOf[start_[i]] == model::kTripleBreak) {
            ++i;
            continue;
        }
        const std::size_t from = i;
        bool russian = from == 0 || !IsLatinI(start_[from - 1]);
        std::size_t capitals = 0;
        std::array<std::uint32_t, kShortText> codes{};
        for (; i < kept && classOf[start_[i]] != model::kTripleBreak; ++i) {
            russian = russian && classOf[start_[i]] != model::kTripleForeignLetter;
            if (!russian) continue;
            if (capital(i)) ++capitals;
            const bool yo = t.yo[encoding].test(start_[i] - 0x80u);
            codes[i - from] = yo ? model::kWordYo : classOf[start_[i]];
        }
        const std::size_t letters = i - from;
        const bool cased = capitals == 0 || capitals == letters || (capitals == 1 && capital(from));
        russian = russian && cased && (i == kept || !IsLatinI(start_[i]));
        if (russian && letters >= leastLetters && KnownWord(std::span(codes).first(letters), byStem)) {
            for (std::size_t k = from; k < i; ++k) known.set(k);
        }
    }
    return known;
}

// Ukrainian and Belarusian in an encoding without і write the Latin i for it ("вiдхилено",
// "сторiнцi", "Iнше"): a Latin i between two Cyrillic letters, or beside two of its word
// at its end or at its start after a space.
// Windows-1251 and Mac Cyrillic have і, ї, є, ґ and ў: one between two small Russian
// letters. Greek and Latin text read as Cyrillic have neither (those bytes are Greek's
// signs and capitals there; CP866 and ISO 8859-5 put those letters where Greek has its
// commonest small letters).
std::int64_t Detector::KindredLetters(std::size_t encoding) const {
    const Tables& t = GetTables();
    const auto& classOf = t.tripleClass[encoding];
    const std::size_t kept = KeptLength();
    auto cyrillic = [&](std::size_t i) { return i < kept && classOf[start_[i]] != model::kTripleBreak; };
    auto breaksWord = [&](std::size_t i) {
        const auto latin = static_cast<std::uint8_t>(start_[i] | 0x20);
        return !cyrillic(i) && !(latin >= 'a' && latin <= 'z');
    };
    auto smallRussian = [&](std::size_t i) { return InEncoding(t.smallIn, start_[i], encoding); };
    const bool hasKindredLetters =
        encoding == IndexOf(SourceEncoding::kWindows) || encoding == IndexOf(SourceEncoding::kMacintosh);
    std::int64_t count = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        if (IsLatinI(start_[i])) {
            const bool inside = i > 0 && cyrillic(i - 1) && cyrillic(i + 1);
            const bool first = (i == 0 || IsSpace(start_[i - 1])) && cyrillic(i + 1) && cyrillic(i + 2);
            const bool last = i >= 2 && cyrillic(i - 2) && cyrillic(i - 1) && i + 1 < kept && breaksWord(i + 1);
            count += inside || first || last;
        } else if (hasKindredLetters && classOf[start_[i]] == model::kTripleForeignLetter) {
            count += i > 0 && i + 1 < kept && smallRussian(i - 1) && smallRussian(i + 1);
        }
    }
    return count;
}

bool Detector::LettersFollowAsInRussian(const Letters& scored, std::int64_t perLetter, std::int64_t slack,
                                        std::int64_t leastLetters) {
    if (scored.otherLanguage) return true;
    if (scored.letters < leastLetters) return false;
    const auto n = static_cast<double>(scored.letters);
    return static_cast<double>(scored.score) >=
           static_cast<double>(perLetter) * n - static_cast<double>(slack) * std::sqrt(n);
}

}  // namespace velmora
