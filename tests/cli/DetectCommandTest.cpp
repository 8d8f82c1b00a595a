/*
 * Covers detection in two uses: the report of --detect, which leaves files as they are, and --from
 * auto, which recodes each file from the encoding found in it. The first test builds Detection
 * values by hand to fix the format of a report line; the others run the whole command in-process
 * through RunWith on files in a temporary folder. They also show how a failure affects the files
 * after it: a report goes on, a recoding stops, and --keep-going makes the recoding go on too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/DetectReport.h"
#include "engine/Paths.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/Pangram.h"

namespace velmora::cli {
namespace {

using testing::CliRun;
using testing::RunWith;
using velmora::testing::FolderNames;
using velmora::testing::ReadFile;
using velmora::testing::TempFolder;
using velmora::testing::WriteFile;

const std::string& kKoi8 = velmora::testing::kPangramKoi8;
const std::string& kWindows = velmora::testing::kPangramWindows;

TEST(DetectCommand, LineHasEncodingCertaintyLineBreaksAndPathSeparatedByTabs) {
    Detection d;
    d.form = TextForm::kEightBit;
    d.encoding = SourceEncoding::kDos;
    // The three counts are CRLF, CR and LF, in this order. A single kind above zero is reported by
    // its name, no kind as "none", and several as "mixed" with all three counts.
    d.lineBreaks = {3, 0, 0};
    EXPECT_EQ(DetectionLine(d, "a b.txt"), "DOS, OS/2\tsure\tCRLF\ta b.txt");
    d.sure = false;
    // The runner-up is the second-best encoding; it is printed after "unsure:" when there is no
    // certainty.
    d.runnerUp = SourceEncoding::kIso88595;
    d.lineBreaks = {0, 2, 0};
    EXPECT_EQ(DetectionLine(d, "x"), "DOS, OS/2\tunsure:ISO8859-5\tCR\tx");
    // A fresh value, so that the runner-up and the uncertainty of the previous case do not carry
    // over.
    d = Detection{};
    // For this form the line names the form itself and needs no eight-bit encoding.
    d.form = TextForm::kUtf16Be;
    d.lineBreaks = {0, 0, 7};
    EXPECT_EQ(DetectionLine(d, "x"), "UTF-16BE\tsure\tLF\tx");
    d.lineBreaks = {};
    EXPECT_EQ(DetectionLine(d, "x"), "UTF-16BE\tsure\tnone\tx");
    d.lineBreaks = {1, 0, 12};
    EXPECT_EQ(DetectionLine(d, "x"), "UTF-16BE\tsure\tmixed CRLF=1 CR=0 LF=12\tx");
    d = Detection{};
    d.form = TextForm::kBinary;
    EXPECT_EQ(DetectionLine(d, "x"), "binary\tsure\tnone\tx");
    // Text that reads as no Russian names its best guess.
    d.form = TextForm::kUnknown;
    d.sure = false;
    d.encoding = SourceEncoding::kKoi8r;
    d.runnerUp = SourceEncoding::kDos;
    EXPECT_EQ(DetectionLine(d, "x"), "unknown\tunsure:KOI8-R\tnone\tx");
}

TEST(DetectCommand, ReportsEveryFileChangesNothingAndTellsUnreadableOnesApart) {
    TempFolder folder;
    WriteFile(folder / "koi8.txt", kKoi8 + "\n" + kKoi8 + "\n");
    WriteFile(folder / "windows.txt", kWindows + "\r\n");
    WriteFile(folder / "utf8.txt", "Привет, мир\r\nи\n");
    WriteFile(folder / "ascii.txt", "plain");
    // The missing file stands in the middle, so the lines for the three files after it prove that
    // the report continues past a failure.
    const CliRun run = RunWith({"--detect", folder / "koi8.txt", folder / "missing.txt", folder / "windows.txt",
                                folder / "utf8.txt", folder / "ascii.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "KOI8-R\tsure\tLF\t" + folder / "koi8.txt" + "\n" + "Windows\tsure\tCRLF\t" +
                           folder / "windows.txt" + "\n" + "UTF-8\tsure\tmixed CRLF=1 CR=0 LF=1\t" +
                           folder / "utf8.txt" + "\n" + "ASCII\tsure\tnone\t" + folder / "ascii.txt" + "\n");
    // The system's reason follows in its own words.
    EXPECT_TRUE(run.err.starts_with("Ошибка ввода/вывода: Не получается открыть " + folder / "missing.txt" + " ("))
        << run.err;
    EXPECT_TRUE(run.err.ends_with(")\n")) << run.err;
    EXPECT_EQ(ReadFile(folder / "koi8.txt"), kKoi8 + "\n" + kKoi8 + "\n");
    EXPECT_EQ(FolderNames(folder.path()),
              (std::vector<std::string>{"ascii.txt", "koi8.txt", "utf8.txt", "windows.txt"}));
}

TEST(DetectCommand, AllFoldersReportsTheFilesThatRunWouldRecode) {
    TempFolder folder;
    const std::string inner = JoinPath(folder / "sub", "c.txt");
    std::filesystem::create_directories(velmora::testing::FsPath(folder / "sub"));
    WriteFile(folder / "a.txt", kKoi8);
    WriteFile(folder / "b.doc", kKoi8);
    WriteFile(inner, kWindows);
    // x.txt does not exist: the path only supplies the folder and the extension, which is why
    // b.doc is not in the report.
    const CliRun run = RunWith({"--detect", "--all-folders", folder / "x.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "KOI8-R\tsure\tnone\t" + folder / "a.txt" + "\n" + "Windows\tsure\tnone\t" + inner + "\n");
    EXPECT_EQ(run.err, "");

    // A pattern that matches no file is a failure with a message, not an empty success.
    const CliRun none = RunWith({"--detect", "--all-files", folder / "x.none"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err, "");
}

TEST(DetectCommand, FromAutoRecodesUtf8TooAndStopsAtACharacterWithoutAPlace) {
    TempFolder folder;
    WriteFile(folder / "a.txt", kKoi8);
    WriteFile(folder / "b.txt", "Привет");
    // The last four bytes are the UTF-8 form of one character outside Windows-1251. "Привет "
    // takes seven characters before it, so the error below names position 8, counted in characters
    // and not in bytes.
    WriteFile(folder / "c.txt", "Привет \xF0\x9F\x98\x80");
    WriteFile(folder / "d.txt", kKoi8);
    const CliRun run = RunWith({"--from", "auto", "--to", "cp1251", "--no-backup", folder / "a.txt", folder / "b.txt",
                                folder / "c.txt", folder / "d.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadFile(folder / "a.txt"), kWindows);
    EXPECT_EQ(ReadFile(folder / "b.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(ReadFile(folder / "c.txt"), "Привет \xF0\x9F\x98\x80");
    // Without --keep-going the run ends at c.txt. The two files before it stay recoded, and this
    // one is not reached.
    EXPECT_EQ(ReadFile(folder / "d.txt"), kKoi8);
    EXPECT_EQ(run.err, "Введена неверная информация: Символ «\xF0\x9F\x98\x80» (U+1F600) в строке 1, позиция 8 файла " +
                           folder / "c.txt" + " не имеет места в кодировке Windows\n");
}

// Each failure is told with its file as it happens; the run goes on and ends with the counts.
TEST(DetectCommand, KeepGoingRecodesEveryOtherFileAndCountsThem) {
    TempFolder folder;
    WriteFile(folder / "a.txt", kKoi8);
    // FF FE marks UTF-16LE, and the next two bytes form the unit D83D, the first half of a pair
    // whose second half is absent.
    WriteFile(folder / "b.txt", "\xFF\xFE\x3D\xD8");  // a lone surrogate
    WriteFile(folder / "c.txt", "ascii only");
    WriteFile(folder / "d.txt", "Привет");
    const CliRun run =
        RunWith({"--from", "auto", "--to", "utf-8", "--no-backup", "--keep-going", "--all-files", folder / "x.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadFile(folder / "a.txt"), "Съешь же ещё этих мягких французских булок");
    EXPECT_EQ(ReadFile(folder / "b.txt"), "\xFF\xFE\x3D\xD8");
    // The path in front comes from --keep-going, where the message must say which of many files it
    // belongs to.
    EXPECT_EQ(run.err, folder / "b.txt" + ": Введена неверная информация: Одиночный суррогат U+D83D в строке 1, " +
                           "позиция 1 файла " + folder / "b.txt" + ": это не текст в кодировке UNICODE\n");
    // The first count covers the three files that did not fail. Of these a.txt changed, while
    // c.txt and d.txt were valid UTF-8 already.
    EXPECT_EQ(run.out, "Обработано файлов: 3\nПерекодировано файлов: 1, оставлено как было: 2, с ошибками: 1\n");
}

}  // namespace
}  // namespace velmora::cli
