/*
 * Supplies the code point side of the reference: which character a byte stands for, how UTF-8 text
 * splits into characters, and which bytes a character becomes in a result. The 8-bit tables come
 * from iconv and are built together on the first call of CharactersOf. ByteIn searches those same
 * tables backwards, so both directions agree. DecodeUtf8Text reports bad input through its fault
 * argument, while EncodeCharacter answers nullopt for a character without a place.
 */
#include "tests/fuzz/ReferenceUnicode.h"

#include <iconv.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace velmora::reference {
namespace {

constexpr std::array<const char*, 5> kCharsets = {"CP866", "CP1251", "MAC-CYRILLIC", "KOI8-R", "ISO-8859-5"};
constexpr int kWindows = 1;
constexpr int kTranslit = 5;
constexpr int kUtf8 = 7;

std::vector<char32_t> Decode(int encoding) {
    // Naming the byte order keeps iconv from writing a byte order mark, which would take up the
    // four bytes of room for the character.
    iconv_t cd = iconv_open("UTF-32LE", kCharsets[static_cast<std::size_t>(encoding)]);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv");
    std::vector<char32_t> characters(256, 0);
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* inPointer = &in;
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1, outLeft = 4;
        if (iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) {
            characters[static_cast<std::size_t>(b)] = static_cast<char32_t>(b);  // undefined: keeps its byte
        } else {
            // The fourth byte is left out because it is zero for every code point up to U+10FFFF.
            characters[static_cast<std::size_t>(b)] = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16);
        }
    }
    iconv_close(cd);
    // Replaces iconv's answer, so the table does not depend on which character the library has at
    // this byte.
    if (encoding == 2) characters[0xFF] = 0x20AC;
    return characters;
}

std::optional<std::uint8_t> ByteIn(char32_t c, int encoding) {
    const std::vector<char32_t>& characters = CharactersOf(encoding);
    // The lowest byte wins if a character occurs twice. Undefined bytes stand for themselves in
    // the tables, so U+0098 finds 0x98 in Windows-1251.
    for (std::size_t b = 0; b < characters.size(); ++b) {
        if (characters[b] == c) return static_cast<std::uint8_t>(b);
    }
    return std::nullopt;
}

void PushUtf8(std::vector<std::uint8_t>& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<std::uint8_t>(c));
    } else if (c < 0x800) {
        // Ж, U+0416, gives 0xC0 + 0x10 = 0xD0 and then 0x80 + 0x16 = 0x96.
        out.push_back(static_cast<std::uint8_t>(0xC0 + (c >> 6)));
        out.push_back(static_cast<std::uint8_t>(0x80 + c % 64));
    } else if (c < 0x10000) {
        out.push_back(static_cast<std::uint8_t>(0xE0 + (c >> 12)));
        out.push_back(static_cast<std::uint8_t>(0x80 + (c >> 6) % 64));
        out.push_back(static_cast<std::uint8_t>(0x80 + c % 64));
    } else {
        out.push_back(static_cast<std::uint8_t>(0xF0 + (c >> 18)));
        out.push_back(static_cast<std::uint8_t>(0x80 + (c >> 12) % 64));
        out.push_back(static_cast<std::uint8_t>(0x80 + (c >> 6) % 64));
        out.push_back(static_cast<std::uint8_t>(0x80 + c % 64));
    }
}

// Russian letters of Windows-1251 in Latin letters; Ё and ё apart.
constexpr std::array<std::string_view, 32> kSpelling = {
    "a", "b", "v", "g", "d", "e", "j", "z",  "i",  "i",  "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "h", "c", "ch", "sh", "sc", "",  "y", "",  "e", "iu", "ja",
};

std::optional<std::vector<std::uint8_t>> Transliterate(char32_t c) {
    if (c < 0x80) return std::vector<std::uint8_t>{static_cast<std::uint8_t>(c)};
    // Beyond ASCII only the Russian letters, « » № – — and the no-break space have a place.
    constexpr std::u32string_view kKept = U"«»№–—\u00A0";
    // ByteIn is used without a test because each kept character exists in Windows-1251; one added
    // to kKept must exist there too.
    if (kKept.find(c) != std::u32string_view::npos) return std::vector<std::uint8_t>{*ByteIn(c, kWindows)};
    std::string_view spelled;
    bool capital = false;
    if (c == U'Ё' || c == U'ё') {
        spelled = "io";
        capital = c == U'Ё';
    } else if (c >= U'А' && c <= U'я') {
        capital = c < U'а';
        // Capitals and small letters are two runs of 32, so Ж at distance 6 and ж at distance 38
        // both take entry 6, "j".
        spelled = kSpelling[(c - U'А') % 32];
    } else {
        return std::nullopt;
    }
    // Stays empty for the hard and soft signs, which means they are written as nothing; nullopt
    // would mean a fault. A capital raises its whole spelling, so Ш gives "SH".
    std::vector<std::uint8_t> out;
    for (const char letter : spelled) out.push_back(static_cast<std::uint8_t>(capital ? letter - 'a' + 'A' : letter));
    return out;
}

}  // namespace

const std::vector<char32_t>& CharactersOf(int encoding) {
    // If Decode throws, the static stays uninitialized and the next call tries again. Once built,
    // the references handed out hold until the program ends.
    static const std::array<std::vector<char32_t>, 5> all = {Decode(0), Decode(1), Decode(2), Decode(3), Decode(4)};
    return all[static_cast<std::size_t>(encoding)];
}

std::vector<Character> DecodeUtf8Text(std::span<const std::uint8_t> text, std::optional<Fault>& fault) {
    std::vector<Character> characters;
    std::size_t i = 0;
    // The mark is skipped but still counts in the offsets, so the first character behind it has
    // offset 3.
    if (text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) i = 3;
    while (i < text.size()) {
        const std::uint8_t lead = text[i];
        // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and up would pass U+10FFFF. They
        // get length 0, as do continuation bytes without a lead.
        int length = lead < 0x80                   ? 1
                     : lead >= 0xC2 && lead < 0xE0 ? 2
                     : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                                                   : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead % 32 : length == 3 ? lead % 16 : lead % 8;
        for (int k = 1; k < length; ++k) {
            const std::size_t at = i + static_cast<std::size_t>(k);
            if (at >= text.size() || text[at] < 0x80 || text[at] >= 0xC0) {
                length = 0;
                break;
            }
            // For E2 82 AC, c goes from 2 to 2 * 64 + 2 = 130 and then to 130 * 64 + 44 = 8364,
            // which is U+20AC.
            c = c * 64 + text[at] % 64;
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Catches what the lead byte alone cannot show: E0 80 80 gives 0, below 0x800, and F4 90
        // 80 80 gives 0x110000. Length 0 also stands for a sequence cut short.
        if (length == 0 || c < smallest[length] || c > 0x10FFFF) {
            fault = Fault{i, 0, true};
            return characters;
        }
        if (c >= 0xD800 && c < 0xE000) {
            fault = Fault{i, c, true};
            return characters;
        }
        characters.push_back({c, i});
        i += static_cast<std::size_t>(length);
    }
    return characters;
}

std::optional<std::vector<std::uint8_t>> EncodeCharacter(char32_t c, int result) {
    if (result < kTranslit) {
        const std::optional<std::uint8_t> byte = ByteIn(c, result);
        if (!byte) return std::nullopt;
        return std::vector<std::uint8_t>{*byte};
    }
    if (result == kTranslit) return Transliterate(c);
    std::vector<std::uint8_t> out;
    if (result >= kUtf8) {
        PushUtf8(out, c);
        return out;
    }
    const auto unit = [&out](char32_t u) {
        out.push_back(static_cast<std::uint8_t>(u % 256));
        out.push_back(static_cast<std::uint8_t>(u / 256));
    };
    if (c < 0x10000) {
        unit(c);
    } else {
        // U+1F600 leaves 0xF600 after the subtraction, which gives the pair D83D DE00.
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + (c - 0x10000) % 1024);
    }
    return out;
}

}  // namespace velmora::reference
