/*
 * Sends short texts through the whole recoder and compares the file's bytes and the dialogs with
 * tables of expected results. The tables share one parameterised test, which repeats each row at
 * several buffer sizes, so that a character, a line break or a run of end marks gets cut at
 * different places. Long texts are compared with what iconv makes of the same UTF-8 original, for
 * pairs of source and target. Two smaller tests cover recoding into the same encoding and the
 * warning state between files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <tuple>
#include <sstream>

#include "engine/Buffers.h"
#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "tests/engine/RecodeFixture.h"
#include "tests/support/IconvOracle.h"

namespace velmora {
namespace {

using testing::ReadFile;
using testing::RecordingMessages;
using testing::WriteFile;
using enum LineMode;

// "61 0D 0A" -> the three bytes.
std::string Hex(const char* text) {
    std::istringstream in(text);
    std::string bytes;
    // An unsigned number and not a char, because reading into a char would take one character
    // instead of a hexadecimal value. Reading stops at the end or at the first word that is not
    // such a number.
    unsigned byte = 0;
    while (in >> std::hex >> byte) bytes += static_cast<char>(byte);
    return bytes;
}

// Makes runs longer than the small buffers: Repeat("1A", 9) is nine end marks, more than a buffer
// of 7 can hold.
std::string Repeat(const char* hex, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += Hex(hex);
    return bytes;
}

// The one dialog these tests expect. It is compared as a whole, so a change to any of the three
// texts in the program has to be made here too.
const RecordingMessages::Dialog kFormatWarning{
    "Произошла ошибка", "Логическая ошибка",
    "Ошибка формата строк исходного файла, далее будут перекодироваться только символы"};

// One row of a table. The texts are std::string and not char pointers because some of them hold
// NUL bytes. The name becomes part of the test's name, so it must be unique in its table and made
// of letters and digits.
struct TextCase {
    const char* name;
    std::string input;
    SourceEncoding source;
    Encoding target;
    LineMode lineMode;
    std::string expected;
    // How many times kFormatWarning is expected. Rows whose line breaks fit the source leave it
    // out.
    int warnings = 0;
};
// GoogleTest finds this by the argument's type, so it must stay in the namespace of TextCase.
// Without it a failure would print the row as raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// Buffer sizes that put every boundary of the short inputs somewhere else, and the real one.
constexpr std::array<std::size_t, 6> kBufferSizes = {1, 2, 3, 4, 7, kBufferSize};

class RecodedText : public testing::RecodeFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(RecodedText, IsWrittenInPlace) {
    const TextCase& c = GetParam();
    for (const std::size_t size : kBufferSizes) {
        SCOPED_TRACE("buffer size " + std::to_string(size));
        // The file is recoded in place, so the input has to be put back for the next size.
        WriteFile(path, c.input);
        messages.dialogs.clear();
        ASSERT_TRUE(Recode(path, c.source, c.target, c.lineMode, size));
        EXPECT_EQ(ReadFile(path), c.expected);
        // Holds as many copies of the warning as the row asks for. With 0 the list is empty, and
        // any dialog at all fails the test.
        const std::vector<RecordingMessages::Dialog> warnings(static_cast<std::size_t>(c.warnings), kFormatWarning);
        EXPECT_EQ(messages.dialogs, warnings);
    }
}

// One byte may give two, one or none. In TranslitOfEveryWindowsCapital 32 bytes give 35, as six
// letters take two characters and the hard and soft signs vanish. A byte without a counterpart
// stays in an eight-bit result, as AB does from Windows to DOS, but is skipped in Unicode, as 88
// and 98 are. DOS box drawing goes by the Windows meaning of its byte: C4 gives "D", and DA, the
// hard sign there, gives nothing. Unicode units are written low byte first after the mark FF FE,
// so 0410 is 10 04.
const TextCase kCharacterCases[] = {
    {"EmptyStaysEmpty", "", SourceEncoding::kKoi8r, Encoding::kDos, kKeepLineBreaks, ""},
    {"EmptyUnicodeIsTheMarkAlone", "", SourceEncoding::kKoi8r, Encoding::kUnicode, kKeepLineBreaks, Hex("FF FE")},
    {"NulInEightBit", Hex("00 F0"), SourceEncoding::kKoi8r, Encoding::kWindows, kKeepLineBreaks, Hex("00 CF")},
    {"NulInTranslit", Hex("00"), SourceEncoding::kDos, Encoding::kTranslit, kKeepLineBreaks, Hex("00")},
    {"NulInUnicode", Hex("00"), SourceEncoding::kDos, Encoding::kUnicode, kKeepLineBreaks, Hex("FF FE 00 00")},
    {"WindowsQuotesAndDashesMissingFromDosStay", Hex("AB BB 96 97 C0"), SourceEncoding::kWindows, Encoding::kDos,
     kKeepLineBreaks, Hex("AB BB 96 97 80")},
    {"Koi8PeBecomesWindowsPe", Hex("F0"), SourceEncoding::kKoi8r, Encoding::kWindows, kKeepLineBreaks, Hex("CF")},
    {"ByteSevenFPassesTheTable", Hex("7F 41"), SourceEncoding::kWindows, Encoding::kDos, kKeepLineBreaks, Hex("7F 41")},
    {"TranslitFromDos", Hex("99 E3 AA A0 20 AE A1 EA F1 AC 20 F0 A6"), SourceEncoding::kDos, Encoding::kTranslit,
     kKeepLineBreaks, "SCuka obiom IOj"},
    {"TranslitOfEveryWindowsCapital",
     Hex("C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF"),
     SourceEncoding::kWindows, Encoding::kTranslit, kKeepLineBreaks, "ABVGDEJZIIKLMNOPRSTUFHCCHSHSCYEIUJA"},
    {"TranslitLeavesPunctuationInWindows", Hex("AB 31 BB B9 96 97 A0"), SourceEncoding::kWindows, Encoding::kTranslit,
     kKeepLineBreaks, Hex("AB 31 BB B9 96 97 A0")},
    {"DosBoxDrawingC4IsWindowsDInTranslit", Hex("C4"), SourceEncoding::kDos, Encoding::kTranslit, kKeepLineBreaks, "D"},
    {"DosBoxDrawingDAGivesNothingInTranslit", Hex("61 DA 62"), SourceEncoding::kDos, Encoding::kTranslit,
     kKeepLineBreaks, "ab"},
    {"DosBoxDrawingC4IsWindowsDInUnicode", Hex("C4"), SourceEncoding::kDos, Encoding::kUnicode, kKeepLineBreaks,
     Hex("FF FE 14 04")},
    {"DosCapitalAInUnicode", Hex("80"), SourceEncoding::kDos, Encoding::kUnicode, kKeepLineBreaks, Hex("FF FE 10 04")},
    {"UnicodeSkipsBytesWithoutACharacter", Hex("61 88 98 62"), SourceEncoding::kWindows, Encoding::kUnicode,
     kKeepLineBreaks, Hex("FF FE 61 00 62 00")},
    {"UnicodeOfPunctuation", Hex("B9 96 A0"), SourceEncoding::kWindows, Encoding::kUnicode, kKeepLineBreaks,
     Hex("FF FE 16 21 13 20 A0 00")},
};
// The row's name ends the test's name, as in
// Characters/RecodedText.IsWrittenInPlace/EmptyStaysEmpty, so a single row can be run with a
// filter.
INSTANTIATE_TEST_SUITE_P(Characters, RecodedText, ::testing::ValuesIn(kCharacterCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A break that does not fit the chosen source gives one warning, and from there on breaks are
// copied as they come while characters are still recoded. In 61 0A 62 0D 0A the lone LF warns, so
// the CR LF after it is not shortened. In a Windows source a CR can be judged only by the byte
// after it, which may lie in the next buffer. That byte must not get lost: 61 0D F0 from KOI8-R
// gives 61 0D CF. Keeping line breaks gives no warning, whatever their order.
const TextCase kLineBreakCases[] = {
    {"KeepWritesEveryBreakAsItComes", Hex("0D 0A 0D 0D 0A 0A"), SourceEncoding::kWindows, Encoding::kWindows,
     kKeepLineBreaks, Hex("0D 0A 0D 0D 0A 0A")},
    {"WindowsToUnix", Hex("61 0D 0A 62 0D 0A"), SourceEncoding::kWindows, Encoding::kWindows, kWindowsToUnix,
     Hex("61 0A 62 0A")},
    {"WindowsToMacintosh", Hex("61 0D 0A 62 0D 0A"), SourceEncoding::kWindows, Encoding::kWindows, kWindowsToMacintosh,
     Hex("61 0D 62 0D")},
    {"WindowsToUnixRecodesAround", Hex("F0 0D 0A F0"), SourceEncoding::kKoi8r, Encoding::kWindows, kWindowsToUnix,
     Hex("CF 0A CF")},
    {"LoneCrKeepsTheByteAfterIt", Hex("61 0D 62 0D 0A 63"), SourceEncoding::kWindows, Encoding::kWindows,
     kWindowsToMacintosh, Hex("61 0D 62 0D 0A 63"), 1},
    {"HeldBackLastByteIsRecoded", Hex("61 0D F0"), SourceEncoding::kKoi8r, Encoding::kWindows, kWindowsToMacintosh,
     Hex("61 0D CF"), 1},
    {"HeldBackCrIsThenCopied", Hex("61 0D 0D 0A 62"), SourceEncoding::kWindows, Encoding::kWindows, kWindowsToMacintosh,
     Hex("61 0D 0D 0A 62"), 1},
    {"LoneCrAtTheEnd", Hex("61 0D"), SourceEncoding::kWindows, Encoding::kWindows, kWindowsToUnix, Hex("61 0D"), 1},
    {"LfWithoutCrInWindowsSource", Hex("61 0A 62 0D 0A"), SourceEncoding::kWindows, Encoding::kWindows, kWindowsToUnix,
     Hex("61 0A 62 0D 0A"), 1},
    {"MacintoshToWindows", Hex("61 0D 62 0D"), SourceEncoding::kWindows, Encoding::kWindows, kMacintoshToWindows,
     Hex("61 0D 0A 62 0D 0A")},
    {"MacintoshToUnix", Hex("61 0D 62 0D"), SourceEncoding::kWindows, Encoding::kWindows, kMacintoshToUnix,
     Hex("61 0A 62 0A")},
    {"LfInMacintoshSource", Hex("61 0A 62 0D"), SourceEncoding::kWindows, Encoding::kWindows, kMacintoshToWindows,
     Hex("61 0A 62 0D"), 1},
    {"UnixToWindows", Hex("61 0A 62 0A"), SourceEncoding::kWindows, Encoding::kWindows, kUnixToWindows,
     Hex("61 0D 0A 62 0D 0A")},
    {"UnixToMacintosh", Hex("61 0A 62 0A"), SourceEncoding::kWindows, Encoding::kWindows, kUnixToMacintosh,
     Hex("61 0D 62 0D")},
    {"CrInUnixSource", Hex("61 0D 0A 0A"), SourceEncoding::kWindows, Encoding::kWindows, kUnixToMacintosh,
     Hex("61 0D 0A 0A"), 1},
    {"UnixToWindowsInUnicodeUnits", Hex("61 0A"), SourceEncoding::kWindows, Encoding::kUnicode, kUnixToWindows,
     Hex("FF FE 61 00 0D 00 0A 00")},
    {"CrInUnixSourceInUnicodeUnits", Hex("61 0D"), SourceEncoding::kWindows, Encoding::kUnicode, kUnixToWindows,
     Hex("FF FE 61 00 0D 00"), 1},
    {"MacintoshToWindowsInUnicodeUnits", Hex("61 0D 62"), SourceEncoding::kWindows, Encoding::kUnicode,
     kMacintoshToWindows, Hex("FF FE 61 00 0D 00 0A 00 62 00")},
    {"KeepInUnicodeUnits", Hex("0D 0A"), SourceEncoding::kWindows, Encoding::kUnicode, kKeepLineBreaks,
     Hex("FF FE 0D 00 0A 00")},
};
// Rows with a Unicode result also show that a break is written in whole units: one LF becomes 0D
// 00 0A 00.
INSTANTIATE_TEST_SUITE_P(LineBreaks, RecodedText, ::testing::ValuesIn(kLineBreakCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A 0x1A ends the text only when nothing but 0x1A bytes follow it.
const TextCase kEndMarkCases[] = {
    {"InsideIsKept", Hex("61 1A 62"), SourceEncoding::kWindows, Encoding::kWindows, kKeepLineBreaks, Hex("61 1A 62")},
    {"TrailingRunIsDropped", Hex("61 62 1A 1A 1A"), SourceEncoding::kWindows, Encoding::kWindows, kKeepLineBreaks,
     Hex("61 62")},
    {"LoneMarkLeavesAnEmptyText", Hex("1A"), SourceEncoding::kWindows, Encoding::kWindows, kKeepLineBreaks, ""},
    {"LeadingRunIsKept", Hex("1A 1A 1A 61"), SourceEncoding::kWindows, Encoding::kWindows, kKeepLineBreaks,
     Hex("1A 1A 1A 61")},
    {"LongRunsAcrossBuffers", "a" + Repeat("1A", 9) + "b" + Repeat("1A", 6), SourceEncoding::kWindows,
     Encoding::kWindows, kKeepLineBreaks, "a" + Repeat("1A", 9) + "b"},
    {"RecodedAroundTheMarks", Hex("1A F0 1A"), SourceEncoding::kKoi8r, Encoding::kWindows, kKeepLineBreaks,
     Hex("1A CF")},
    {"InsideIsKeptInUnicode", Hex("61 1A 62 1A"), SourceEncoding::kWindows, Encoding::kUnicode, kKeepLineBreaks,
     Hex("FF FE 61 00 1A 00 62 00")},
    {"TrailingRunInTranslit", Hex("D9 1A 1A"), SourceEncoding::kWindows, Encoding::kTranslit, kKeepLineBreaks, "SC"},
    {"AfterALoneCrEndsTheText", Hex("61 0D 1A 1A"), SourceEncoding::kWindows, Encoding::kWindows, kWindowsToUnix,
     Hex("61 0D"), 1},
    {"AfterALoneCrIsHeldBack", Hex("61 0D 1A 1A 62"), SourceEncoding::kWindows, Encoding::kWindows, kWindowsToUnix,
     Hex("61 0D 1A 1A 62"), 1},
    {"BeforeTheLfOfACrLf", Hex("61 0D 1A 0A"), SourceEncoding::kWindows, Encoding::kWindows, kWindowsToUnix,
     Hex("61 0D 1A 0A"), 1},
};
// Marks have to be held back until a later byte or the end decides about them. In
// LongRunsAcrossBuffers the nine marks are written once "b" arrives, and the six after it are
// dropped. A mark after a CR also makes that CR a lone one: 61 0D 1A 0A warns and is copied
// unchanged, while in 61 0D 1A 1A the warning comes and the marks still go.
INSTANTIATE_TEST_SUITE_P(EndMarks, RecodedText, ::testing::ValuesIn(kEndMarkCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Unicode on either side: characters from full tables, line breaks in the source's units,
// byte order marks that are no text.
const TextCase kUnicodeCases[] = {
    {"Utf8CrLfToLf", "а\r\nб\r\n", SourceEncoding::kUtf8, Encoding::kUtf8, kWindowsToUnix, "а\nб\n"},
    {"Utf8LoneLfWarnsOnce", "а\nб\r\n", SourceEncoding::kUtf8, Encoding::kUtf8, kWindowsToUnix, "а\nб\r\n", 1},
    {"Utf16BeCrLfToUtf8Lf", Hex("FE FF 04 30 00 0D 00 0A"), SourceEncoding::kUtf16, Encoding::kUtf8, kWindowsToUnix,
     "а\n"},
    {"Utf16LeWithoutMarkToKoi8", Hex("30 04 0D 00"), SourceEncoding::kUtf16, Encoding::kKoi8r, kMacintoshToUnix,
     Hex("C1 0A")},
    {"Utf8LfToUnicodeCrLf", "а\n", SourceEncoding::kUtf8, Encoding::kUnicode, kUnixToWindows,
     Hex("FF FE 30 04 0D 00 0A 00")},
    {"Utf8MarkIsNoText", Hex("EF BB BF 61 EF BB BF"), SourceEncoding::kUtf8, Encoding::kUtf8, kKeepLineBreaks,
     Hex("61 EF BB BF")},
    {"Utf8WithMarkResult", "a", SourceEncoding::kUtf8, Encoding::kUtf8Bom, kKeepLineBreaks, Hex("EF BB BF 61")},
    {"AstralToUnicodeAsSurrogatePair", Hex("F0 9F 98 80"), SourceEncoding::kUtf8, Encoding::kUnicode, kKeepLineBreaks,
     Hex("FF FE 3D D8 00 DE")},
    {"Utf8ToTranslit", "Щука объём Ёж «№»", SourceEncoding::kUtf8, Encoding::kTranslit, kKeepLineBreaks,
     "SCuka obiom IOj " + Hex("AB B9 BB")},
    {"WindowsEuroAndUndefinedToUtf8", Hex("88 98"), SourceEncoding::kWindows, Encoding::kUtf8, kKeepLineBreaks,
     "€" + Hex("C2 98")},
    {"DosBoxDrawingToUtf8", Hex("C9 CD BB"), SourceEncoding::kDos, Encoding::kUtf8Bom, kKeepLineBreaks,
     Hex("EF BB BF") + "╔═╗"},
    {"MacEuroToUtf8", Hex("FF DF"), SourceEncoding::kMacintosh, Encoding::kUtf8, kKeepLineBreaks, "€я"},
    {"NulAndEndMarks", Hex("00 D0 B0 1A 1A"), SourceEncoding::kUtf8, Encoding::kWindows, kKeepLineBreaks, Hex("00 E0")},
};
// The surrogate row, worked through: F0 9F 98 80 is U+1F600. Less 10000 that is F600, whose upper
// ten bits, 3D, give D83D and whose lower ten, 200, give DE00; low byte first this is 3D D8 00 DE.
// Windows 98 has no character but comes out in UTF-8 as C2 98, that is U+0098, where the Unicode
// result of the table above skips it. A byte order mark is dropped at the start alone; a second
// one further on is text.
INSTANTIATE_TEST_SUITE_P(Unicode, RecodedText, ::testing::ValuesIn(kUnicodeCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

class SameEncoding : public testing::RecodeFixture, public ::testing::WithParamInterface<SourceEncoding> {};

TEST_P(SameEncoding, LeavesEveryByteAsItIs) {
    std::string everyByte;
    // The string holds NUL, both line break bytes and the end mark. 1A is kept because other bytes
    // follow it; as the last byte it would be dropped.
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    for (const std::size_t size : {std::size_t{4}, kBufferSize}) {
        WriteFile(path, everyByte);
        ASSERT_TRUE(Recode(path, GetParam(), AsResult(GetParam()), kKeepLineBreaks, size));
        EXPECT_EQ(ReadFile(path), everyByte);
    }
    EXPECT_TRUE(messages.dialogs.empty());
}

INSTANTIATE_TEST_SUITE_P(EightBitEncodings, SameEncoding, ::testing::ValuesIn(kEightBitEncodings));

// The warning comes once per file, and the next file starts in the chosen mode again.
// A long text through the real buffer size, against what iconv makes of it.
class LongText : public testing::RecodeFixture,
                 public ::testing::WithParamInterface<std::tuple<SourceEncoding, Encoding>> {
protected:
    // Grows by whole lines until it has at least 400 KB, so it ends in a complete CR LF. It keeps
    // to ASCII and Russian letters, which all the eight-bit encodings tested here contain, so the
    // conversion loses nothing either way.
    static std::string Utf8Text() {
        std::string text;
        while (text.size() < 400 * 1024)
            text +=
                "Съешь же ещё этих мягких французских булок, да выпей чаю. 0123 "
                "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя\r\n";
        return text;
    }
    // Gives the text as it should look in an encoding. The three Unicode forms are handled first,
    // two of them with their byte order mark, because the names for iconv are looked up by IndexOf
    // and serve the eight-bit encodings. Translit has no branch here and must not be passed.
    static std::string In(Encoding encoding, const std::string& utf8) {
        if (encoding == Encoding::kUnicode) return Hex("FF FE") + testing::Convert(utf8, "UTF-8", "UTF-16LE");
        if (encoding == Encoding::kUtf8) return utf8;
        if (encoding == Encoding::kUtf8Bom) return Hex("EF BB BF") + utf8;
        return testing::Convert(utf8, "UTF-8", testing::kIconvNames[IndexOf(encoding)]);
    }
};

TEST_P(LongText, MatchesIconv) {
    const auto [source, target] = GetParam();
    const std::string utf8 = Utf8Text();
    // Input and expected result are both made from the same UTF-8 text, so the recoder's own
    // output is not used to judge it.
    WriteFile(path, In(AsResult(source), utf8));
    ASSERT_TRUE(Recode(path, source, target, kKeepLineBreaks, kBufferSize));
    // A plain comparison inside EXPECT_TRUE, since EXPECT_EQ would print both long texts on a
    // mismatch.
    EXPECT_TRUE(ReadFile(path) == In(target, utf8));
    EXPECT_TRUE(messages.dialogs.empty());
}

std::string PairName(const ::testing::TestParamInfo<std::tuple<SourceEncoding, Encoding>>& tested) {
    std::string name =
        std::string(NameOf(std::get<0>(tested.param))) + "_to_" + std::string(NameOf(std::get<1>(tested.param)));
    // GoogleTest takes letters, digits and underscores in a test name, so other characters of the
    // encodings' names are dropped. What is left must still differ from pair to pair, as duplicate
    // names are refused. The cast is needed because isalnum is undefined for negative values.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
    return name;
}

// Seven sources with eight targets make 56 tests, pairs of an encoding with itself among them.
// Translit is left out because In cannot produce it.
INSTANTIATE_TEST_SUITE_P(
    EveryPair, LongText,
    ::testing::Combine(::testing::Values(SourceEncoding::kDos, SourceEncoding::kWindows, SourceEncoding::kMacintosh,
                                         SourceEncoding::kKoi8r, SourceEncoding::kIso88595, SourceEncoding::kUtf8,
                                         SourceEncoding::kUtf16),
                       ::testing::Values(Encoding::kDos, Encoding::kWindows, Encoding::kMacintosh, Encoding::kKoi8r,
                                         Encoding::kIso88595, Encoding::kUnicode, Encoding::kUtf8, Encoding::kUtf8Bom)),
    PairName);

class LineFormat : public testing::RecodeFixture {};

TEST_F(LineFormat, WarnsOncePerFileAndTheNextFileStartsInTheChosenMode) {
    const std::string other = folder / "other.txt";
    // Three breaks here do not fit a Windows source: two lone LFs and a CR at the end. The first
    // one warns, and the other two must stay silent.
    WriteFile(path, Hex("61 0A 62 0A 0D"));
    // A proper CR LF, which comes out as a lone LF only if the first file's switch to copying has
    // not carried over.
    WriteFile(other, Hex("63 0D 0A"));
    ASSERT_TRUE(Recode(path, SourceEncoding::kWindows, Encoding::kWindows, kWindowsToUnix));
    ASSERT_TRUE(Recode(other, SourceEncoding::kWindows, Encoding::kWindows, kWindowsToUnix));
    EXPECT_EQ(ReadFile(path), Hex("61 0A 62 0A 0D"));
    EXPECT_EQ(ReadFile(other), Hex("63 0A"));
    // The dialogs are not cleared between the two runs, so this one entry stands for both files.
    EXPECT_EQ(messages.dialogs, std::vector<RecordingMessages::Dialog>{kFormatWarning});
}

}  // namespace
}  // namespace velmora
