/*
 * Runs whole command lines on real files in temporary folders and checks the exit status, the two
 * output streams and the bytes left on disk. RunWith does this for most tests and hands the three
 * results back in a CliRun; a test that needs a separate terminal stream, or file services that
 * fail, builds a Console itself and calls RunCli. The statuses seen are 0 for a finished run, 1
 * for one that failed on its files and 2 for a wrong command line. Expected texts come from iconv
 * or are spelled out as bytes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Texts.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/FaultyFileServices.h"
#include "tests/support/IconvOracle.h"

namespace velmora::cli {
namespace {

using testing::CliRun;
using testing::RunWith;
using velmora::testing::Convert;
using velmora::testing::FolderNames;
using velmora::testing::ReadFile;
using velmora::testing::TempFolder;
using velmora::testing::WriteFile;

// Every Cyrillic letter of Windows-1251, Ё, ё and the no-break space, with ASCII and CR LF lines:
// what all five 8-bit encodings and iconv share.
std::string WindowsSample() {
    std::string text = "Text 1, (2)!\r\n";
    // The counter is an int so that it can pass 0xFF and end the loop; an unsigned char would wrap
    // to 0 and never stop.
    for (int byte = 0xC0; byte <= 0xFF; ++byte) text += static_cast<char>(byte);
    text += "\r\n\xA8\xB8\xA0.\r\n";
    return text;
}

// Start of the file error lines expected on the error stream; the detail follows it.
const std::string kError = std::string(texts::kIoError) + ": ";

TEST(RecodeCommand, EightBitResultsEqualIconvs) {
    // The first two names are spellings given to --from and --to, the last two are iconv's names
    // for the same encodings. The rows vary the spelling on purpose, so they check the reading of
    // the options as well as the conversion.
    const struct {
        const char* from;
        const char* to;
        const char* iconvFrom;
        const char* iconvTo;
    } cases[] = {
        {"Windows", "DOS, OS/2", "CP1251", "CP866"},
        {"cp1251", "koi8-r", "CP1251", "KOI8-R"},
        {"cp1251", "maccyrillic", "CP1251", "MAC-CYRILLIC"},
        {"cp1251", "ISO8859-5", "CP1251", "ISO-8859-5"},
        {"cp866", "cp1251", "CP866", "CP1251"},
        {"KOI8-R", "x-mac-cyrillic", "KOI8-R", "MAC-CYRILLIC"},
        {"iso-8859-5", "ibm866", "ISO-8859-5", "CP866"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        WriteFile(folder / "win.txt", WindowsSample());
        // The sample exists only as Windows-1251, so iconv first turns it into the source encoding
        // of the row. The asserts on this text and on the expected one matter: were both empty, a
        // run that did nothing would pass.
        const std::string source = Convert(ReadFile(folder / "win.txt"), "CP1251", c.iconvFrom);
        ASSERT_NE(source, "");
        WriteFile(folder / "a.txt", source);
        const std::string expected = Convert(ReadFile(folder / "a.txt"), c.iconvFrom, c.iconvTo);
        ASSERT_NE(expected, "");

        const CliRun run = RunWith({"--from", c.from, "--to", c.to, "--no-backup", folder / "a.txt"});
        EXPECT_EQ(run.status, 0) << c.from << " to " << c.to << ": " << run.err;
        EXPECT_EQ(ReadFile(folder / "a.txt"), expected) << c.from << " to " << c.to;
    }
}

TEST(RecodeCommand, UnicodeIsIconvsUtf16AfterTheByteOrderMark) {
    TempFolder folder;
    WriteFile(folder / "a.txt", WindowsSample());
    // iconv writes no byte order mark when the byte order is part of the name, as in UTF-16LE, so
    // the mark FF FE is put in front by hand.
    const std::string expected = "\xFF\xFE" + Convert(ReadFile(folder / "a.txt"), "CP1251", "UTF-16LE");
    const CliRun run = RunWith({"--from", "cp1251", "--to", "utf-16le", "--no-backup", folder / "a.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFile(folder / "a.txt"), expected);
}

// One letter may become two or none: Щ gives "SC", ё gives "io", and the ъ of "объём" disappears,
// leaving "obiom". The options also use the --name=value form with Russian values, and each CR LF
// must shrink to a single LF.
TEST(RecodeCommand, TranslitWithLineBreaksConverted) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "\x99\xE3\xAA\xA0\r\n\xAE\xA1\xEA\xF1\xAC\r\n\xF0\xA6\r\n");  // DOS: Щука, объём, Ёж
    const CliRun run =
        RunWith({"--from=dos", "--to=Транслит", "--lines=из Windows в UNIX", "--no-backup", folder / "a.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFile(folder / "a.txt"), "SCuka\nobiom\nIOj\n");
}

TEST(RecodeCommand, BackupFlagsAndTheDefaultWithoutATerminal) {
    const struct {
        std::vector<std::string> flags;
        bool backupKept;
    } cases[] = {{{"--backup"}, true}, {{"--no-backup"}, false}, {{}, true}};
    for (const auto& c : cases) {
        TempFolder folder;
        WriteFile(folder / "a.txt", "\xF0\xD2\xC9\xD7\xC5\xD4");
        std::vector<std::string> arguments = c.flags;
        arguments.insert(arguments.end(), {"--from", "koi8-r", folder / "a.txt"});
        // The waiting "n" must stay unread. If it were taken as an answer, the row without flags
        // would lose its backup, which is the default when there is no terminal.
        const CliRun run = RunWith(arguments, "n\n", false);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "") << "nobody is asked without a terminal";
        // No --to is given, so this also fixes the default target, Windows-1251.
        EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2");
        if (c.backupKept) {
            EXPECT_EQ(ReadFile(folder / "a.txt.bak"), "\xF0\xD2\xC9\xD7\xC5\xD4");
        } else {
            EXPECT_FALSE(std::filesystem::exists(folder / "a.txt.bak"));
        }
    }
}

TEST(RecodeCommand, OneQuestionOnTheTerminalForSeveralPaths) {
    for (const char* answer : {"н\n", "y\n"}) {
        TempFolder folder;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteFile(folder / name, "x");
        const CliRun run =
            RunWith({"--from", "koi8-r", folder / "a.txt", folder / "b.txt", folder / "c.txt"}, answer, true);
        EXPECT_EQ(run.status, 0);
        // The whole stream is compared, so a question repeated for the second or third path would
        // fail here.
        EXPECT_EQ(run.err, "Сохранить копию исходного файла?\n\nКопия будет иметь имя с расширением .BAK (y/n) ");
        EXPECT_EQ(run.out, "Готово\n");
        const std::vector<std::string> kept = {"a.txt", "a.txt.bak", "b.txt", "b.txt.bak", "c.txt", "c.txt.bak"};
        const std::vector<std::string> replaced = {"a.txt", "b.txt", "c.txt"};
        // The Russian "н" takes several bytes in UTF-8 and none of them is 'y', so its first byte
        // selects the list without backups. The files hold only ASCII, yet a "y" still gives each
        // of them a backup.
        EXPECT_EQ(FolderNames(folder.path()), answer[0] == 'y' ? kept : replaced);
    }
}

// Standard error may be a file (2>err.log): the question and a second try still reach the user.
TEST(RecodeCommand, QuestionGoesToTheTerminalItselfAndErrorsToTheErrorStream) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "x");
    // "maybe" is neither yes nor no and brings the second prompt; "д" is then taken as yes.
    std::istringstream in("maybe\nд\n");
    std::ostringstream out, err, terminal;
    // The last member gives the question a stream of its own, so err must hold nothing but the
    // error.
    Console console{in, out, err, true, false, 80, &terminal};
    PosixFileServices files;
    const std::vector<std::string> arguments = {"--from", "koi8-r", folder / "a.txt", folder / "missing.txt"};

    EXPECT_EQ(RunCli(arguments, console, files), 1);
    EXPECT_EQ(terminal.str(),
              "Сохранить копию исходного файла?\n\nКопия будет иметь имя с расширением .BAK (y/n) "
              "Ответьте y (да) или n (нет): ");
    // strerror supplies the system's wording, so the test is not tied to the phrasing of one C
    // library.
    EXPECT_EQ(err.str(),
              kError + "Не получается открыть " + (folder / "missing.txt") + " (" + std::strerror(ENOENT) + ")\n");
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"a.txt", "a.txt.bak"}));
}

TEST(RecodeCommand, StopsAtTheFirstFailingPath) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "\xF0");
    WriteFile(folder / "c.txt", "\xF0");
    const CliRun run =
        RunWith({"--verbose", "--from", "koi8-r", folder / "a.txt", folder / "missing.txt", folder / "c.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              kError + "Не получается открыть " + (folder / "missing.txt") + " (" + std::strerror(ENOENT) + ")\n");
    // With --verbose a path is announced before it is opened, so the missing file is listed too.
    // The third path is not, and no "Готово" follows a failure.
    EXPECT_EQ(run.out,
              "Обработка файла " + (folder / "a.txt") + "\nОбработка файла " + (folder / "missing.txt") + "\n");
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF");
    EXPECT_EQ(ReadFile(folder / "c.txt"), "\xF0");
}

TEST(RecodeCommand, LineFormatWarningGoesToTheErrorStreamAndTheFileIsRecoded) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "\xF0\r\xF0\r\n");
    const CliRun run = RunWith({"--from", "koi8-r", "--lines", "crlf-to-lf", "--no-backup", folder / "a.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, std::string(texts::kLogicError) + ": " + std::string(texts::kLineFormatWarning) + "\n");
    EXPECT_EQ(run.out, "Готово\n");
    // The lone CR does not fit crlf-to-lf, so all line breaks stay, even the proper CR LF at the
    // end, while both letters are still recoded from F0 to CF.
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF\r\xCF\r\n");
}

TEST(RecodeCommand, FolderAndTreeRunsPrintTheirCounts) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "sub");
    for (const char* name : {"a.txt", "b.txt", "c.doc", "sub/d.txt"}) WriteFile(folder / name, "\xF0");

    // none.txt does not exist and need not: a folder run takes only the folder and the extension
    // from its path. That picks a.txt and b.txt and leaves c.doc and the sub-folder alone.
    const CliRun files = RunWith({"--from", "koi8-r", "--all-files", "--no-backup", folder / "none.txt"});
    EXPECT_EQ(files.status, 0);
    EXPECT_EQ(files.out, "Обработано файлов: 2\n");
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF");
    EXPECT_EQ(ReadFile(folder / "c.doc"), "\xF0");
    EXPECT_EQ(ReadFile(folder / "sub/d.txt"), "\xF0");

    const CliRun tree =
        RunWith({"--all-folders", "--from", "cp1251", "--to", "koi8r", "--no-backup", folder / "a.txt"});
    EXPECT_EQ(tree.status, 0);
    // The three files are a.txt, b.txt and sub/d.txt; the two folders are the starting one and
    // sub.
    EXPECT_EQ(tree.out, "Обработано файлов: 3, папок: 2\n");
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xF0");
    // The first run did not enter sub, so this file still held F0. Read as Windows-1251 that is
    // "р", which is D2 in KOI8-R, whereas a.txt only returns from CF to F0.
    EXPECT_EQ(ReadFile(folder / "sub/d.txt"), "\xD2");
}

TEST(RecodeCommand, BatchRunWithoutMatchesFails) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "x");
    const CliRun run = RunWith({"--all-files", folder / "a.doc"});
    // Finding no file to recode counts as a failure, and no count of zero is printed.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kError + "Не найдены файлы с расширением .doc в папке " + folder.path() + "\n");
}

TEST(RecodeCommand, BatchRunThatFailsStillPrintsItsCountAndExitsOne) {
    TempFolder folder;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteFile(folder / name, "x");
    PosixFileServices real;
    velmora::testing::FaultyFileServices files(real);
    // The second open fails when one of the three files is done, hence the count of 1. A run of
    // the second path would add another count line.
    files.FailAt(velmora::testing::FaultyFileServices::Op::kOpen, 2);
    std::istringstream in;
    std::ostringstream out, err;
    Console console{in, out, err, false, false, 80};
    const std::vector<std::string> arguments = {"--from",      "koi8-r",         "--all-files",
                                                "--no-backup", folder / "a.txt", folder / "b.txt"};

    EXPECT_EQ(RunCli(arguments, console, files), 1);
    EXPECT_EQ(out.str(), "Обработано файлов: 1\n") << "the second path is never run";
    // Only the start is compared, which leaves open which file is named and with what reason.
    EXPECT_TRUE(err.str().starts_with(kError + "Не получается открыть ")) << err.str();
}

TEST(RecodeCommand, ProgressOnATerminalIsClearedBeforeTheCount) {
    TempFolder folder;
    for (const char* name : {"a.txt", "b.txt"}) WriteFile(folder / name, "x");
    const CliRun run = RunWith({"--from", "koi8-r", "--all-files", "--no-backup", folder / "a.txt"}, "", true);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Обработано файлов: 2\n");
    EXPECT_NE(run.err.find("[2 из 2] Обработка файла "), std::string::npos) << run.err;
    // The carriage return goes back to the start of the line and the escape sequence erases it, so
    // the count is not printed over leftover progress text.
    EXPECT_TRUE(run.err.ends_with("\r\x1b[K")) << run.err;
}

// One command recodes each file at most once, however often it is named, so that the
// backup keeps the original text.
TEST(RecodeCommand, EachFileIsRecodedOncePerCommand) {
    TempFolder folder;
    const std::string a = folder / "a.txt", b = folder / "b.txt", inSub = folder / "sub/c.txt";
    // The rows name a file twice directly, through a symbolic link, through a second folder run
    // and through a tree that lies inside the first. A repeated run still counts the folder it
    // visits, but no files: the last row ends with 0 files and 1 folder.
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{a, a}, "Готово\n"},
        {{a, folder / "link.txt"}, "Готово\n"},
        {{"--all-files", a, b}, "Обработано файлов: 2\nОбработано файлов: 0\n"},
        {{"--all-folders", a, inSub}, "Обработано файлов: 3, папок: 2\nОбработано файлов: 0, папок: 1\n"},
    };
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink("a.txt", folder / "link.txt");
    for (const auto& c : cases) {
        // Each row starts again from KOI8-R text without backups. Removing a backup that is not
        // there is no error.
        for (const std::string& path : {a, b, inSub}) {
            WriteFile(path, "\xF0");
            std::filesystem::remove(path + ".bak");
        }
        std::vector<std::string> arguments = {"--backup", "--from", "koi8-r"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CliRun run = RunWith(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        // A second pass would read CF as KOI8-R "о" and write EE, and its backup would hold CF
        // instead of F0.
        EXPECT_EQ(ReadFile(a), "\xCF") << c.out;
        EXPECT_EQ(ReadFile(a + ".bak"), "\xF0") << c.out;
    }
    // Only the last row reaches into sub, so this backup is checked once, after the loop.
    EXPECT_EQ(ReadFile(inSub + ".bak"), "\xF0");
}

TEST(RecodeCommand, UsageErrorTouchesNothing) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "\xF0");
    const CliRun run = RunWith({"--to", "utf-7", folder / "a.txt"});
    // The bad value is found while the options are read, before the file is opened for recoding,
    // so its bytes stay as they were.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("velmora-cli: неизвестное значение «utf-7» для --to\n")) << run.err;
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xF0");
}

}  // namespace
}  // namespace velmora::cli
