/*
 * Turns the model's and encodings' static data into lookup tables indexed by byte or byte class,
 * so that scoring code such as ReadPart only looks things up. The build first gives each byte
 * value a class that holds for every encoding. It then inverts CodeTable to learn what each high
 * byte means in each encoding, and derives from that the pair classes, triple classes and letter
 * masks. A last stage goes by actual characters, for the quotes and signs that need their code
 * points. All of it runs once, at the first call of GetTables, and later callers share the same
 * constant result.
 */
#include "engine/DetectorTables.h"

#include <string_view>

#include "engine/CharacterTables.h"
#include "engine/CodeTables.h"

namespace velmora::detector_tables {
namespace {

// The model's sign classes, in order: the quotes first, double and single by turns, then
// the ellipsis.
constexpr int kQuoteSigns = 6;

// The code points that name no character in the alphabets' blocks beside Cyrillic's (Greek;
// Armenian and Hebrew), where the tables of numbers in data read as UTF-16 fall.
constexpr std::array<std::array<int, 2>, 12> kNoCharacterRanges = {{{0x0378, 0x0379},
                                                                    {0x0380, 0x0383},
                                                                    {0x038B, 0x038B},
                                                                    {0x038D, 0x038D},
                                                                    {0x03A2, 0x03A2},
                                                                    {0x0530, 0x0530},
                                                                    {0x0557, 0x0558},
                                                                    {0x058B, 0x058C},
                                                                    {0x0590, 0x0590},
                                                                    {0x05C8, 0x05CF},
                                                                    {0x05EB, 0x05EE},
                                                                    {0x05F5, 0x05FF}}};

Tables MakeTables() {
    Tables t;
    for (int b = 0; b < 256; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // High bytes take classes 0-127 (0xC0 becomes 64), ASCII bytes classes from kAsciiBase up.
        // ReadPart relies on this: a class of 128 or more means that the byte reads the same in
        // every encoding.
        std::uint8_t c = b >= 0x80 ? static_cast<std::uint8_t>(b - 0x80)
                                   : static_cast<std::uint8_t>(kAsciiBase + model::kAsciiClass[i]);
        if (b == 0x0D) c = kCR;
        if (b == 0x0A) c = kLF;
        // Text holds TAB, LF, VT, FF, CR, the DOS end of file 0x1A and ESC, but no other control.
        if (b < 0x20 && (b < 0x09 || (b > 0x0D && b != 0x1A && b != 0x1B))) c = kBadControl;
        // Kept apart from the other Latin letters here, though the pair model scores both as their
        // plain ASCII class (see m[kSmallI] below).
        if (b == 'i') c = kSmallI;
        if (b == 'I') c = kCapitalI;
        t.evenClass[i] = t.oddClass[i] = c;
        t.unitTrigger[i] = b == 0x00 || b == 0x0A || b == 0x0D;
    }
    for (int b = 0; b < 256; ++b) {
        const auto i = static_cast<std::size_t>(b);
        t.controlUnit[i] = t.evenClass[i] == kBadControl || b == 0x00 || b == 0x04 || (b >= 0x80 && b < 0xA0);
    }
    // These two bytes alone differ by position: in UTF-16 they are the high bytes of ASCII and of
    // Cyrillic, so whether they fall on even or odd offsets tells the byte order. This replaces
    // the kBadControl that the first loop gave them.
    t.evenClass[0x00] = kZeroEven;
    t.oddClass[0x00] = kZeroOdd;
    t.evenClass[0x04] = kEotEven;
    t.oddClass[0x04] = kEotOdd;

    // What each high byte is in each encoding: a CodeTable row, or -1 where the table names none.
    std::array<std::array<int, 128>, kEightBitCount> row{};
    // The filler is -1 because row 0 is a real row, the letter А.
    for (auto& r : row) r.fill(-1);
    for (std::size_t r = 0; r < kCodeTableRows; ++r) {
        for (std::size_t e = 0; e < kEightBitCount; ++e) {
            const std::uint8_t byte = CodeTable[r][e];
            // Bytes below 0x80 have no place in row, and the subtraction would run out of its
            // range.
            if (byte >= 0x80) row[e][byte - 0x80u] = static_cast<int>(r);
        }
    }
    for (std::size_t e = 0; e < kEightBitCount; ++e) {
        auto& m = t.modelClass[e];
        // A CodeTable row wins over a foreign letter, and that over the encoding's catch-all
        // class. kForeignLetter holds 1 + the offset so that 0 can mean none, hence the - 1.
        for (std::size_t h = 0; h < 128; ++h) {
            const int foreign = model::kForeignLetter[e][h];
            m[h] = static_cast<std::uint8_t>(row[e][h] >= 0 ? model::kFirstRowClass + row[e][h]
                                             : foreign != 0 ? model::kFirstForeignLetterClass + foreign - 1
                                                            : model::kFirstOtherClass + static_cast<int>(e));
        }
        // Has to follow the general fill, which it overrides. Only the pair class changes: row
        // stays as it was, so the letter sets below are not affected.
        for (const model::DrawnLine& line : model::kDrawnLines) {
            if (line.encoding == e) m[line.byte - 0x80u] = line.asciiClass;
        }
        for (std::size_t h = 0; h < 128; ++h) t.levelClass[e][h] = static_cast<std::uint8_t>(h);
        for (const model::SignByte& sign : model::kSignBytes) {
            if (sign.encoding != e) continue;
            m[sign.byte - 0x80u] = sign.modelClass;
            // Double quotes and the ellipsis; single quotes, which Russian seldom uses, count as signs.
            const int k = sign.modelClass - model::kFirstSignClass;
            // Even offsets are the double quotes (0, 2, 4) and the ellipsis (6). Offset 4 is below
            // kQuoteSigns and levels with '"', 6 levels with '.', and an odd offset such as 3
            // keeps its own class.
            if (k % 2 != 0) continue;
            const auto like = static_cast<std::size_t>(k < kQuoteSigns ? '"' : '.');
            t.levelClass[e][sign.byte - 0x80u] = static_cast<std::uint8_t>(kAsciiBase + model::kAsciiClass[like]);
        }
        // The entries after the 128 high bytes let one array serve both kinds of class, so a pair
        // of a high byte and an ASCII byte needs no special case.
        for (int a = 0; a < model::kFirstRowClass; ++a)
            m[static_cast<std::size_t>(kAsciiBase + a)] = static_cast<std::uint8_t>(a);
        // The start of the text scores as if a line break stood before it.
        m[kCR] = m[kLF] = m[kStart] = model::kLineBreakClass;
        m[kSmallI] = model::kAsciiClass['i'];
        m[kCapitalI] = model::kAsciiClass['I'];
        m[kZeroEven] = m[kZeroOdd] = m[kEotEven] = m[kEotOdd] = m[kBadControl] = model::kControlClass;
        for (std::size_t f = 0; f < kEightBitCount; ++f) {
            for (std::size_t h = 0; h < 128; ++h) {
                // A byte the table does not name is a different character in each encoding.
                t.sameMeaning[e][f][h] = e == f || (row[e][h] >= 0 && row[e][h] == row[f][h]);
            }
        }
        // Indexed by the byte itself, not by its class. Whatever is not set below, all ASCII
        // included, parts words.
        t.tripleClass[e].fill(model::kTripleBreak);
        for (std::size_t h = 0; h < 128; ++h) {
            const int r = row[e][h];
            auto& triple = t.tripleClass[e][0x80 + h];
            // Folds capitals onto small letters: rows 5 (Е) and 37 (е) both give 5, and rows 64
            // and 65 are sent there too.
            if (r >= 0 && r < model::kLetterRows)
                triple = static_cast<std::uint8_t>(r < 64 ? r % 32 : 5);  // Ё and ё as Е
            else if (model::kForeignLetter[e][h] != 0)
                triple = model::kTripleForeignLetter;
            // One bit per encoding, so that an AND of two bytes' masks gives at once the encodings
            // in which both are letters, as ReadPart does.
            const auto bit = static_cast<std::uint8_t>(1u << e);
            if (r >= 0 && r < model::kLetterRows) (model::IsCapitalRow(r) ? t.capitalIn[h] : t.smallIn[h]) |= bit;
            if (r >= 64 && r < model::kLetterRows) t.yo[e].set(h);
            if (r >= 0 && r < model::kLetterRows) t.russianLetters[e].set(h);
            if (model::kForeignLetter[e][h] != 0) t.foreignLetterSomewhere.set(h);
            // letterIn and letters take in the other languages' letters, while capitalIn, smallIn
            // and russianLetters hold the Russian ones only.
            if ((r >= 0 && r < model::kLetterRows) || model::kForeignLetter[e][h] != 0) {
                t.letterIn[h] |= bit;
                t.letters[e].set(h);
            }
        }
    }
    // Must be filled before the loops for greekAlike and greekSign, which both leave these bytes
    // out.
    for (const int b : {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xD2, 0xFF})
        t.neverGreek.set(static_cast<std::size_t>(b - 0x80));
    for (int b = 0x80; b <= 0xFE; ++b) {
        // 0x85 passes, while 0x8A is stopped by neverGreek. 0xA3 and 0xB3 are left out because
        // KOI8-R has ё and Ё there.
        const bool sign = (b > 0x80 && b <= 0x9F && !t.neverGreek.test(static_cast<std::size_t>(b - 0x80))) ||
                          (b >= 0xA0 && b <= 0xBF && b != 0xA3 && b != 0xB3);
        const bool capital = b >= 0xC1 && b <= 0xD9 && b != 0xD2;  // 0xD2 is no character
        const bool small = (b >= 0xE1 && b <= 0xF9) || b >= 0xFC;
        if (sign || capital || small) t.greekAlike.set(static_cast<std::size_t>(b - 0x80));
    }
    // Goes by code point instead of by row, since many of these signs have no row in CodeTable.
    for (std::size_t e = 0; e < kEightBitCount; ++e) {
        for (std::size_t h = 0; h < 128; ++h) {
            const char16_t c = kCharacterOf[e][0x80 + h];
            // Overwrites any level class set earlier, so that a no-break space levels with a plain
            // one.
            if (c == u'\u00A0') {
                t.noBreakSpace[e] = h;
                t.levelClass[e][h] = static_cast<std::uint8_t>(kAsciiBase + model::kAsciiClass[' ']);
            }
            const auto bit = static_cast<std::uint8_t>(1u << e);
            if (c == u'ї' || c == u'Ї') t.yiIn[h] |= bit;
            if (std::u16string_view(u"«»“”„‚‘’").find(c) != std::u16string_view::npos) t.quote[e].set(h);
            if (c == u'ь' || c == u'ъ' || c == u'Ь' || c == u'Ъ') t.hardOrSoftSign[e].set(h);
            if (std::u16string_view(u"†•¶´¨≠").find(c) != std::u16string_view::npos) t.endsNoClause[e].set(h);
            // Russian quotes with « » and „ “: its single quotes are few.
            static constexpr std::u16string_view kOpening = u"‚‘‹";
            static constexpr std::array<std::u16string_view, kOpening.size()> kClosing = {u"‘’", u"’", u"›"};
            // kOpening and kClosing run in step: ‚ may be closed by ‘ or ’, but ‘ only by ’. As ‘
            // is in both roles, it can open one quotation and close another.
            if (const std::size_t q = kOpening.find(c); q != std::u16string_view::npos) {
                t.openingQuote[e].set(h);
                // Closing quotes are looked for in the same encoding; where it has none, the set
                // gains nothing.
                for (std::size_t y = 0; y < 128; ++y) {
                    if (kClosing[q].find(kCharacterOf[e][0x80 + y]) != std::u16string_view::npos)
                        t.closingQuotes[e][h].set(y);
                }
            }
            if (std::u16string_view(u"аеёиоуыэюяієАЕЁИОУЫЭЮЯІЄ").find(c) != std::u16string_view::npos)
                t.vowelButYiIn[h] |= bit;
            // The block U+0400-U+040F holds the other languages' capitals but also Ё, which is
            // Russian, while Ґ lies outside it.
            if ((c >= u'\u0400' && c <= u'\u040F' && c != u'Ё') || c == u'Ґ')
                t.foreignCapitalIn[h] |= static_cast<std::uint8_t>(1u << e);
            if ((c >= 0x80 && c <= 0x9F) || c == u'¤' || c == u'¦' || c == u'¬' || c == u'⌠' || c == u'⌡')
                t.foreignToText[e].set(h);
        }
    }
    for (int b = 0x80; b <= 0xFF; ++b) {
        const bool letter = b == 0xA2 || b == 0xB6 || (b >= 0xB8 && b <= 0xBA) || b == 0xBC || b >= 0xBE;
        const auto h = static_cast<std::size_t>(b - 0x80);
        // Since everything from 0xBE up counts as a letter, the signs end at 0xBD. Unlike
        // greekAlike, this set keeps 0x80, 0xA3 and 0xB3.
        if (!letter && !t.neverGreek.test(h)) t.greekSign.set(h);
    }
    for (const int b : {0xA4, 0xA6, 0xA7, 0xAD, 0xB4, 0xB6, 0xB7, 0xBD})
        t.koi8uLetters.set(static_cast<std::size_t>(b - 0x80));
    // й counts as a consonant here; ь and ъ do not.
    for (std::size_t h = 0; h < 128; ++h) {
        const char16_t c = kCharacterOf[IndexOf(SourceEncoding::kDos)][0x80 + h];
        if (std::u16string_view(u"бвгджзйклмнпрстфхцчшщБВГДЖЗЙКЛМНПРСТФХЦЧШЩ").find(c) != std::u16string_view::npos)
            t.cp866Consonants.set(h);
    }
    for (const auto& [first, last] : kNoCharacterRanges) {
        // Both ends are included, so a range of one code point has equal ends. The high byte picks
        // the set and the low byte the bit: 0x05EB sets bit 0xEB of noCharacter[5].
        for (int unit = first; unit <= last; ++unit)
            t.noCharacter[static_cast<std::size_t>(unit >> 8)].set(static_cast<std::size_t>(unit & 0xFF));
    }
    return t;
}

}  // namespace

const Tables& GetTables() {
    // A local static is initialised once even when threads make the first call together.
    // MakeTables must not call GetTables, as that would re-enter this initialisation.
    static const Tables tables = MakeTables();
    return tables;
}

}  // namespace velmora::detector_tables
