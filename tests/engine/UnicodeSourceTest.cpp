/*
 * Checks the engine's character tables against two outside oracles, then checks whole recodings
 * that go through Unicode. The table test walks each 8-bit code page byte by byte. The round-trip
 * test writes all 256 byte values to a file, recodes it to UTF-8 and back, and expects the same
 * bytes. The refusal test takes its cases from a table of inputs that cannot be recoded and
 * expects one exact dialog and an untouched file. Both file tests repeat their cases with
 * different buffer sizes, since the outcome must not depend on where a buffer ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "engine/CharacterTables.h"
#include "tests/engine/RecodeFixture.h"
#include "tests/support/DialogTexts.h"
#include "tests/support/IconvOracle.h"

namespace velmora {
namespace {

using testing::FolderNames;
using testing::ReadFile;
using testing::RecordingMessages;
using testing::WriteFile;
using Names = std::vector<std::string>;

// Looked up with IndexOf(encoding), so the order has to follow that index; two names swapped would
// compare a table with the wrong codec.
constexpr std::array<const char*, kEightBitCount> kPythonCodecs = {"cp866", "cp1251", "mac_cyrillic", "koi8_r",
                                                                   "iso8859_5"};

// What Python's codec makes of every byte: the code point, or -1 where it has none.
std::vector<long> PythonMeanings(const char* codec) {
    // The shell gets the script inside double quotes, so the Python code uses only single quotes,
    // and the real newlines and one-space indents form its blocks.
    const std::string command = std::string(
                                    "python3 -c \"import sys\nfor b in range(256):\n try: "
                                    "print(ord(bytes([b]).decode('") +
                                codec + "')))\n except UnicodeDecodeError: print(-1)\"";
    FILE* pipe = ::popen(command.c_str(), "r");
    // A missing python3 does not show here: popen still starts a shell, and the failure appears as
    // a non-zero status from pclose.
    if (pipe == nullptr) throw std::runtime_error("cannot run python3");
    std::vector<long> meanings;
    for (long value; std::fscanf(pipe, "%ld", &value) == 1;) meanings.push_back(value);
    // pclose stands first so that the child is waited for even when the count is wrong. The count
    // matters because the caller indexes the result with every byte from 0 to 255.
    if (::pclose(pipe) != 0 || meanings.size() != 256) throw std::runtime_error("python3 failed");
    return meanings;
}

// Two oracles that share no code with the engine. Where a code page leaves a byte
// undefined (Windows-1251's 0x98) it keeps its byte as U+0098; iconv still has the Mac
// code page from before the euro sign.
TEST(CharacterTables, EveryByteIsTheCharacterOfPythonsCodecAndOfIconv) {
    for (const SourceEncoding encoding : kEightBitEncodings) {
        const std::vector<long> python = PythonMeanings(kPythonCodecs[IndexOf(encoding)]);
        const testing::ByteMeanings iconv = testing::DecodeEveryByte(testing::kIconvNames[IndexOf(encoding)]);
        for (std::size_t b = 0; b < 256; ++b) {
            const char16_t ours = CharacterOf(encoding, static_cast<std::uint8_t>(b));
            SCOPED_TRACE(std::string(NameOf(encoding)) + " byte " + std::to_string(b));
            // The -1 of an undefined byte is no code point to compare with, so such bytes are
            // checked apart and skip the reverse lookup.
            if (python[b] < 0) {
                EXPECT_EQ(ours, b);
                EXPECT_FALSE(iconv[b].has_value());
                continue;
            }
            EXPECT_EQ(ours, python[b]);
            // The table has already been held to Python's euro sign, U+20AC, for this byte; only
            // iconv is allowed its older answer.
            if (encoding == SourceEncoding::kMacintosh && b == 0xFF) {
                EXPECT_EQ(iconv[b], U'\u00A4');
            } else {
                EXPECT_EQ(iconv[b], ours);
            }
            // Leading back to the same byte also proves that no two defined bytes of a code page
            // share a character.
            EXPECT_EQ(ByteOf(encoding, ours), b);
        }
    }
}

class UnicodeRoundTrip : public testing::RecodeFixture {};

// UNICODE keeps its old rule, built on Windows-1251, so only UTF-8 holds every byte.
TEST_F(UnicodeRoundTrip, EveryByteOfEveryEncodingComesBackFromUtf8) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    for (const SourceEncoding encoding : kEightBitEncodings) {
        for (const Encoding via : {Encoding::kUtf8, Encoding::kUtf8Bom}) {
            // Three-byte buffers cut characters apart: 128 ASCII bytes come first, so without a
            // byte order mark the first longer sequence starts at offset 128, the last place in
            // the buffer covering 126 to 128. The large size takes the file whole.
            for (const std::size_t size : {std::size_t{3}, std::size_t{64 * 1024}}) {
                SCOPED_TRACE(std::string(NameOf(encoding)) + " via " + std::string(NameOf(via)));
                WriteFile(path, everyByte);
                ASSERT_TRUE(Recode(path, encoding, via, LineMode::kKeepLineBreaks, size));
                // Reads what the first recoding wrote, so that one has to be asserted, not just
                // expected.
                ASSERT_TRUE(Recode(path, AsSource(via).value(), AsResult(encoding), LineMode::kKeepLineBreaks, size));
                EXPECT_EQ(ReadFile(path), everyByte);
            }
        }
    }
    // Dialogs are not cleared between passes, so this one check covers every recoding above.
    EXPECT_TRUE(messages.dialogs.empty());
}

struct Refusal {
    const char* name;
    // Inputs with zero bytes need the explicit length, or the string would end at the first zero.
    std::string input;
    SourceEncoding source;
    Encoding target;
    std::string detail;  // "FILE" stands for the path
};
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class UnicodeRefusal : public testing::RecodeFixture, public ::testing::WithParamInterface<Refusal> {};

// Nothing is replaced, nothing is left beside the file, and the dialog names the place.
TEST_P(UnicodeRefusal, StopsTheFileBeforeAnythingChanges) {
    const Refusal& r = GetParam();
    std::string detail = r.detail;
    // Each detail must contain the mark: without it find returns npos and replace throws
    // std::out_of_range.
    detail.replace(detail.find("FILE"), 4, path);
    for (const std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{64 * 1024}}) {
        SCOPED_TRACE("buffer size " + std::to_string(size));
        WriteFile(path, r.input);
        messages.dialogs.clear();
        StartCommand();
        EXPECT_FALSE(Recode(path, r.source, r.target, LineMode::kKeepLineBreaks, size));
        EXPECT_EQ(messages.dialogs,
                  (std::vector<RecordingMessages::Dialog>{{testing::kCaption, testing::kBadInput, detail}}));
        EXPECT_EQ(ReadFile(path), r.input);
        EXPECT_EQ(FolderNames(folder.path()), Names{"text.txt"});
        // The refusal has to come before the user is asked anything.
        EXPECT_TRUE(messages.questions.empty());
    }
}

const Refusal kRefusals[] = {
    {"CharacterWithoutAPlace", "abc\nдва ї тут\n", SourceEncoding::kUtf8, Encoding::kKoi8r,
     "Символ «ї» (U+0457) в строке 2, позиция 5 файла FILE не имеет места в кодировке KOI8-R"},
    {"LinesEndInCrLfAndLoneCr", "a\r\nb\rc\r\n\r\n—", SourceEncoding::kUtf8, Encoding::kDos,
     "Символ «—» (U+2014) в строке 5, позиция 1 файла FILE не имеет места в кодировке DOS, OS/2"},
    {"TheByteOrderMarkTakesNoColumn",
     "\xEF\xBB\xBF"
     "ab€",
     SourceEncoding::kUtf8, Encoding::kIso88595,
     "Символ «€» (U+20AC) в строке 1, позиция 3 файла FILE не имеет места в кодировке ISO8859-5"},
    {"AstralCharacter", "x\xF0\x9F\x98\x80", SourceEncoding::kUtf8, Encoding::kWindows,
     "Символ «\xF0\x9F\x98\x80» (U+1F600) в строке 1, позиция 2 файла FILE не имеет места в кодировке Windows"},
    {"ControlCharacterShownByItsCode", "a\xC2\x85", SourceEncoding::kUtf8, Encoding::kKoi8r,
     "Символ U+0085 в строке 1, позиция 2 файла FILE не имеет места в кодировке KOI8-R"},
    {"TranslitHasNoPlaceForUkrainian", "Київ", SourceEncoding::kUtf8, Encoding::kTranslit,
     "Символ «ї» (U+0457) в строке 1, позиция 3 файла FILE не имеет места в кодировке Транслит"},
    {"InvalidByte",
     "ab\xFF"
     "cd",
     SourceEncoding::kUtf8, Encoding::kKoi8r,
     "Байты в строке 1, позиция 3 файла FILE не являются текстом в кодировке UTF-8"},
    {"OverlongSequence", "\xC0\xAF", SourceEncoding::kUtf8, Encoding::kUtf8,
     "Байты в строке 1, позиция 1 файла FILE не являются текстом в кодировке UTF-8"},
    {"SequenceCutByTheEnd", "ок\xD0", SourceEncoding::kUtf8, Encoding::kWindows,
     "Байты в строке 1, позиция 3 файла FILE не являются текстом в кодировке UTF-8"},
    {"SequenceCutByTheNextCharacter",
     "\xE2\x80"
     "a",
     SourceEncoding::kUtf8, Encoding::kUnicode,
     "Байты в строке 1, позиция 1 файла FILE не являются текстом в кодировке UTF-8"},
    {"EncodedSurrogateInUtf8", "\xED\xA0\x80", SourceEncoding::kUtf8, Encoding::kUtf8,
     "Одиночный суррогат U+D800 в строке 1, позиция 1 файла FILE: это не текст в кодировке UTF-8"},
    {"LoneSurrogateInUtf16", std::string("\xFF\xFE\x41\x00\x0A\x00\x00\xD8\x41\x00", 10), SourceEncoding::kUtf16,
     Encoding::kUtf8, "Одиночный суррогат U+D800 в строке 2, позиция 1 файла FILE: это не текст в кодировке UNICODE"},
    {"LoneSurrogateEndsUtf16", std::string("\x41\x00\x3D\xD8", 4), SourceEncoding::kUtf16, Encoding::kUtf8,
     "Одиночный суррогат U+D83D в строке 1, позиция 2 файла FILE: это не текст в кодировке UNICODE"},
    {"OddLastByteOfUtf16", std::string("\xFE\xFF\x04\x30\x04", 5), SourceEncoding::kUtf16, Encoding::kWindows,
     "Байты в строке 1, позиция 2 файла FILE не являются текстом в кодировке UNICODE"},
    {"Utf16CharacterWithoutAPlace", std::string("\x30\x04\x57\x04", 4), SourceEncoding::kUtf16, Encoding::kKoi8r,
     "Символ «ї» (U+0457) в строке 1, позиция 2 файла FILE не имеет места в кодировке KOI8-R"},
};
INSTANTIATE_TEST_SUITE_P(Unicode, UnicodeRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace velmora
