/*
 * Runs the built program for the uses that suit scripts: a pipe through "-", a dry run, restoring
 * backups, safe records for odd names, quiet mode and progress. Most tests compare output byte for
 * byte, because other programs may read it, and then look at the folder to see that nothing else
 * was left there. Where files are taken by folder their order is not fixed, so those lines are
 * sorted before comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CliProcess.h"
#include "tests/support/Pangram.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace velmora::testing;

// The same sentence as kPangramKoi8 and kPangramWindows, so any of the three can serve as the
// expected result of recoding another.
const std::string kPangramUtf8 = "Съешь же ещё этих мягких французских булок";

// Runs with the given standard input and with folder as the working folder, so a stray temporary
// file or backup would turn up there.
CliRun Piped(const std::vector<std::string>& arguments, const std::string& input, const std::string& folder) {
    CliOptions options;
    options.input = input;
    options.folder = folder;
    return RunCli(arguments, options);
}

// A folder lists its files in no particular order.
std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ranges::sort(lines);
    return lines;
}

// "-" reads standard input and writes standard output; the working folder gets nothing.
TEST(Pipe, RecodesStandardInputToStandardOutput) {
    // The second and third cases name no source, so the encoding must be found from the piped text
    // itself. Empty input is no error and gives empty output.
    const struct {
        std::vector<std::string> arguments;
        std::string input, output;
    } cases[] = {
        {{"--from", "cp866", "--to", "utf-8", "-"}, "\x8F\xE0\xA8\xA2\xA5\xE2\r\n", "Привет\r\n"},
        {{"--to", "utf-8", "-"}, kPangramKoi8 + "\n", kPangramUtf8 + "\n"},
        {{"--to", "cp1251", "--lines", "lf-to-crlf", "-"}, kPangramUtf8 + "\n", kPangramWindows + "\r\n"},
        // In the result already: passed on byte for byte.
        {{"--to", "utf-8", "-"}, kPangramUtf8 + "\r", kPangramUtf8 + "\r"},
        {{"--from", "koi8-r", "-"}, "", ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const CliRun run = Piped(c.arguments, c.input, folder.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.output) << c.arguments.front();
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(FolderNames(folder.path()).empty());
    }
}

// As for a file, nothing is written unless the whole text could be recoded.
TEST(Pipe, TextThatCannotBeRecodedWritesNothingAndFails) {
    const struct {
        std::vector<std::string> arguments;
        std::string input, error;
    } cases[] = {
        {{"--from", "utf-8", "--to", "koi8-r", "-"},
         "a\nbї\n",
         "Введена неверная информация: Символ «ї» (U+0457) в строке 2, позиция 2 файла - не имеет места в "
         "кодировке KOI8-R\n"},
        {{"--from", "utf-8", "--to", "cp1251", "-"}, "ab\xFF", "не являются текстом"},
        {{"--to", "utf-8", "-"}, "a\x01\x02\x03\x04\x05\x06b", "Введена неверная информация"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const CliRun run = Piped(c.arguments, c.input, folder.path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

TEST(Pipe, StandardInputIsOneWholeCommandOfItsOwn) {
    // "-" may not stand beside another path, and it has neither a folder to search nor a backup to
    // restore, so all three are usage errors with status 2.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-", "a.txt"}, {"--all-files", "-"}, {"--restore", "-"}}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("стандартный ввод"), std::string::npos) << run.err;
    }
    TempFolder folder;
    const CliRun detected = Piped({"--detect", "-"}, kPangramKoi8 + "\r\n", folder.path());
    // The path column holds "-", which keeps the four columns of a report on files.
    EXPECT_EQ(detected.out, "KOI8-R\tsure\tCRLF\t-\n");
}

// A dry run tells what a run would do and writes nothing: no temporary file, no backup.
TEST(DryRun, ReportsEachFileAndChangesNothing) {
    TempFolder folder;
    // "№ «" then the pangram, in Windows-1251: KOI8-R has no place for either sign.
    const std::string windows = "\xB9 \xAB" + kPangramWindows + "\xBB\r\n" + kPangramWindows + "\r\n";
    WriteFile(folder / "a.txt", windows);
    WriteFile(folder / "b.txt", kPangramKoi8 + "\n");
    // The length is given because the data contains a zero byte, at which a plain C string would
    // end.
    WriteFile(folder / "c.txt", std::string("\x01\x02\x03\x00\x04\x05", 6));
    const CliRun run =
        RunCli({"--dry-run", "--to", "koi8-r", "--lines", "crlf-to-lf", "--all-files", "--backup", folder / "a.txt"});
    // The dry run already returns the status that the real run would have.
    EXPECT_EQ(run.exitCode, 1) << "c.txt would fail";
    EXPECT_EQ(SortedLines(run.out),
              (std::vector<std::string>{
                  "fail\t-\t-\t-\t" + (folder / "c.txt"),
                  "recode\tWindows -> KOI8-R\tCRLF -> LF\treplaced=3 first=1:1 «№»->«╧»\t" + (folder / "a.txt"),
                  "unchanged\tKOI8-R -> KOI8-R\tLF -> LF\treplaced=0\t" + (folder / "b.txt")}));
    EXPECT_NE(run.err.find((folder / "c.txt") + ": Введена неверная информация: Файл"), std::string::npos) << run.err;
    // No .bak file appears although --backup was given.
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(ReadFile(folder / "a.txt"), windows);

    const CliRun fault = RunCli({"--dry-run", "--from", "utf-8", "--to", "koi8-r", "-"}, [] {
        CliOptions options;
        options.input = "a\r\nbї";
        return options;
    }());
    EXPECT_EQ(fault.exitCode, 1);
    EXPECT_EQ(fault.out, "fail\t-\t-\t-\t-\n");
    EXPECT_NE(fault.err.find("в строке 2, позиция 2"), std::string::npos) << fault.err;
}

TEST(Restore, PutsEachBackupBackAndReportsAFileWithout) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "new a");
    WriteFile(folder / "a.txt.bak", "old a");
    WriteFile(folder / "b.txt", "new b");
    std::filesystem::create_directory(folder / "sub");
    WriteFile(folder / "sub/c.txt", "new c");
    WriteFile(folder / "sub/c.txt.bak", "old c");

    const CliRun one = RunCli({"--restore", folder / "b.txt"});
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_NE(one.err.find("Нет копии или не получается её открыть: " + (folder / "b.txt") + ".bak"), std::string::npos)
        << one.err;
    // A failed restore leaves the present content alone.
    EXPECT_EQ(ReadFile(folder / "b.txt"), "new b");

    // x.txt again stands for the folder and its .txt files. Of the three found, b.txt has no copy
    // and sets the exit status to 1, while the other two are still put back and counted.
    const CliRun tree = RunCli({"--restore", "--all-folders", folder / "x.txt"});
    EXPECT_EQ(tree.exitCode, 1) << "b.txt has no copy";
    EXPECT_EQ(tree.out, "Возвращено копий: 2\n");
    // A restored copy takes the place of its file, so the .bak names are gone afterwards.
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
    EXPECT_EQ(FolderNames(folder / "sub"), std::vector<std::string>{"c.txt"});
    EXPECT_EQ(ReadFile(folder / "a.txt"), "old a");
    EXPECT_EQ(ReadFile(folder / "sub/c.txt"), "old c");

    // A recoding with a backup, then its undo, gives the file back.
    WriteFile(folder / "d.txt", kPangramKoi8);
    EXPECT_EQ(RunCli({"--backup", "--to", "utf-8", folder / "d.txt"}).exitCode, 0);
    // With -q even the count of restored copies is not printed.
    const CliRun undo = RunCli({"-q", "--restore", folder / "d.txt"});
    EXPECT_EQ(undo.exitCode, 0) << undo.err;
    EXPECT_EQ(undo.out, "");
    EXPECT_EQ(ReadFile(folder / "d.txt"), kPangramKoi8);
    EXPECT_FALSE(std::filesystem::exists(folder / "d.txt.bak"));
}

// A name with a line break or a tab stays one record: quoted, or as it is before a NUL.
TEST(Records, NamesThatBreakLinesStayOneRecord) {
    TempFolder folder;
    const std::string odd = folder / "a\nb\tc.txt";
    WriteFile(odd, kPangramKoi8);
    // Shell quoting: ordinary pieces stand in single quotes, the line break and the tab as $'\n'
    // and $'\t'. A shell that reads this back gets the original name.
    const std::string quoted = "'" + folder.path() + "/a'$'\\n''b'$'\\t''c.txt'";

    EXPECT_EQ(RunCli({"--detect", odd}).out, "KOI8-R\tsure\tnone\t" + quoted + "\n");
    // With -z the name stays raw and a zero byte ends the record in place of the line break. It is
    // built by count because the literal "\0" would give an empty string.
    EXPECT_EQ(RunCli({"-z", "--detect", odd}).out, "KOI8-R\tsure\tnone\t" + odd + std::string(1, '\0'));
    EXPECT_TRUE(RunCli({"--dry-run", "--to", "utf-8", odd}).out.ends_with("\t" + quoted + "\n"));
    // KOI8-R bytes are not valid UTF-8, so naming the wrong source makes this run fail on purpose.
    const CliRun failed = RunCli({"--from", "utf-8", "--to", "koi8-r", odd});
    // The first line break is also the last character, so the message is exactly one line despite
    // the one in the name.
    EXPECT_EQ(failed.err.find('\n'), failed.err.size() - 1) << failed.err;
    EXPECT_NE(failed.err.find(quoted), std::string::npos) << failed.err;
}

TEST(Quiet, PrintsNothingButFailures) {
    TempFolder folder;
    WriteFile(folder / "a.txt", kPangramKoi8);
    // The file really is recoded here, so the silence is not due to a lack of work.
    const CliRun done = RunCli({"-q", "--no-backup", "--all-files", folder / "a.txt"});
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(done.err, "");
    const CliRun failed = RunCli({"--quiet", folder / "missing.txt"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("Не получается открыть"), std::string::npos);
    // Quiet and verbose contradict each other, which is a usage error.
    EXPECT_EQ(RunCli({"-q", "-v", folder / "a.txt"}).exitCode, 2);
}

// The total comes from a listing pass; on a terminal only, and never with -q.
TEST(Progress, ShowsTheTotalOnATerminal) {
    TempFolder folder;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteFile(folder / name, kPangramKoi8);
    CliOptions options;
    options.terminal = Terminal{};
    // Both the input and the error stream are a terminal now; the progress line is written to the
    // latter.
    options.errorOnTerminal = true;
    const CliRun shown = RunCli({"--no-backup", "--all-files", "--to", "utf-8", folder / "a.txt"}, options);
    EXPECT_EQ(shown.exitCode, 0);
    // The counter of the third file shows that the total was known while files were still being
    // processed.
    EXPECT_NE(shown.shown.find("[3 из 3] Обработка файла "), std::string::npos) << shown.shown;

    // The first run left all three files in UTF-8; this one is put back so that the quiet run has
    // a file to recode.
    WriteFile(folder / "a.txt", kPangramKoi8);
    const CliRun quiet = RunCli({"-q", "--no-backup", "--all-files", "--to", "utf-8", folder / "a.txt"}, options);
    EXPECT_EQ(quiet.shown.find(" из "), std::string::npos) << quiet.shown;
    const CliRun redirected = RunCli({"--no-backup", "--all-files", "--to", "utf-8", folder / "a.txt"});
    // Without a terminal no progress reaches the error stream, so a log file does not fill up with
    // it.
    EXPECT_EQ(redirected.err, "");
}

TEST(Defaults, TheSourceIsDetectedUnlessNamed) {
    TempFolder folder;
    WriteFile(folder / "koi.txt", kPangramKoi8);
    WriteFile(folder / "win.txt", kPangramWindows);
    // Two files in different encodings share one run, so the source must be found for each file
    // and not once for the whole run.
    EXPECT_EQ(RunCli({"--no-backup", folder / "koi.txt", folder / "win.txt"}).exitCode, 0);
    EXPECT_EQ(ReadFile(folder / "koi.txt"), kPangramWindows);
    // Already in the default target Windows, so its bytes stay as they were.
    EXPECT_EQ(ReadFile(folder / "win.txt"), kPangramWindows);
    EXPECT_NE(RunCli({"--help"}).out.find("по умолчанию auto"), std::string::npos);
}

}  // namespace
