/*
 * Runs the built program as a separate process and checks what can be seen from outside: exit
 * status, ending signal, both output streams, the terminal and the files left behind. Each test
 * builds its own temporary folder, passes special conditions such as a terminal, a descriptor
 * limit, an environment or a broken output through CliOptions, and then inspects the CliRun it
 * gets back. An exit status of 0 means success, 1 a failure during the work and 2 a command line
 * that was refused.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/CliProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace velmora::testing;

TEST(Binary, RecodesWithDefaultsKeepsABackupAndPrintsDone) {
    TempFolder folder;
    // The word "Привет" in KOI8-R. No target is named, so the result below is the same word in
    // Windows-1251.
    WriteFile(folder / "a.txt", "\xF0\xD2\xC9\xD7\xC5\xD4\n");
    const CliRun run = RunCli({"--from", "koi8-r", folder / "a.txt"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Готово\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2\n");
    // Neither a backup option nor an answer was given, and the copy with the old bytes is kept.
    EXPECT_EQ(ReadFile(folder / "a.txt.bak"), "\xF0\xD2\xC9\xD7\xC5\xD4\n");
}

TEST(Binary, FailureAndUsageErrorHaveTheirExitStatus) {
    TempFolder folder;
    const CliRun failed = RunCli({folder / "missing.txt"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, "");
    // The reason is taken from strerror in the test's own process, so this comparison holds only
    // while both processes use the same message language.
    EXPECT_EQ(failed.err, "Ошибка ввода/вывода: Не получается открыть " + (folder / "missing.txt") + " (" +
                              std::strerror(ENOENT) + ")\n");

    const CliRun usage = RunCli({"--from", "translit", "x.txt"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("\"KOI8-R\" (koi8-r, koi8r)"), std::string::npos) << usage.err;
}

TEST(Binary, ListsItsNames) {
    const CliRun run = RunCli({"--list"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("\"из Windows в UNIX\"  crlf-to-lf\n"), std::string::npos) << run.out;
}

// Standard input is a terminal of its own; its output and error streams are files.
TEST(Binary, AsksOnTheTerminalWhenTheErrorStreamIsAFile) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "\xF0\xD2\xC9\xD7\xC5\xD4\n");
    CliOptions options;
    // The answer "n" is typed once the prompt "(y/n) " has appeared.
    options.terminal = {"(y/n) ", "n\n"};
    const CliRun run = RunCli({"--from", "koi8-r", folder / "a.txt"}, options);
    EXPECT_EQ(run.exitCode, 0);
    // The question and the echoed answer reach the terminal, while the error stream, being a file,
    // stays empty.
    EXPECT_EQ(run.shown, "Сохранить копию исходного файла?\n\nКопия будет иметь имя с расширением .BAK (y/n) n\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Готово\n");
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "a.txt.bak"));
}

// Stopped at the backup question, when the whole new text waits in the temporary file.
TEST(Binary, AStopLeavesNoTemporaryFileAndEndsWithTheSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        WriteFile(folder / "a.txt", "\xF0\xD2\xC9\xD7\xC5\xD4\n");
        CliOptions options;
        // Nothing is typed here: the signal arrives when the prompt is on the screen, before any
        // answer.
        options.terminal = {"(y/n) ", "", signal};
        const CliRun run = RunCli({"--from", "koi8-r", folder / "a.txt"}, options);
        // The process must end by the signal itself and not by an ordinary exit, so that a calling
        // shell can tell an interruption from a failure.
        EXPECT_EQ(run.signal, signal);
        // Neither a temporary file nor a .bak copy may remain beside the untouched original.
        EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"a.txt"});
        EXPECT_EQ(ReadFile(folder / "a.txt"), "\xF0\xD2\xC9\xD7\xC5\xD4\n");
        EXPECT_EQ(run.err, "velmora-cli: прервано сигналом " +
                               std::string(signal == SIGINT    ? "SIGINT"
                                           : signal == SIGTERM ? "SIGTERM"
                                                               : "SIGHUP") +
                               "\n");
    }
}

// Twelve folders deep under a limit of ten open descriptors, three of them the standard
// streams, and a dozen files in the top folder, more than may wait together for their flush.
TEST(Binary, ATreeRunUnderASmallDescriptorLimitRecodesEveryFile) {
    TempFolder top;
    std::string folder = top.path();
    std::vector<std::string> paths;
    // Depth 0 is the top folder itself, so the loop makes 13 folders with one file in each.
    for (int depth = 0; depth <= 12; ++depth) {
        if (depth > 0) {
            folder += "/sub";
            std::filesystem::create_directory(folder);
        }
        paths.push_back(folder + "/f.txt");
        WriteFile(paths.back(), "\xF0\n");
    }
    // Eleven more files, g0.txt to g10.txt, bring the top folder to twelve and the whole tree to
    // 24.
    for (int i = 0; i < 11; ++i) {
        std::string name = "g";  // built in steps: GCC 12 misreads "g" + std::to_string(i) as overlapping copies
        paths.push_back(top / name.append(std::to_string(i)).append(".txt"));
        WriteFile(paths.back(), "\xF0\n");
    }
    CliOptions options;
    // Seven descriptors remain beside the standard streams, fewer than the 13 nested folders, so a
    // walk that kept one open for each level would run out before the bottom.
    options.openFiles = 10;
    const CliRun run = RunCli({"--from", "koi8-r", "--backup", "--all-folders", paths.front()}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Обработано файлов: 24, папок: 13\n");
    for (const std::string& path : paths) EXPECT_EQ(ReadFile(path), "\xCF\n") << path;
}

TEST(Binary, TheSystemsReasonComesInTheUsersLanguage) {
    TempFolder folder;
    CliOptions options;
    // LANGUAGE would outrank LC_ALL when the message is looked up, so the test sets both and does
    // not depend on the environment it was started in.
    options.environment = {{"LC_ALL", "ru_RU.UTF-8"}, {"LANGUAGE", ""}};
    const CliRun run = RunCli({folder / "missing.txt"}, options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Ошибка ввода/вывода: Не получается открыть " + (folder / "missing.txt") +
                           " (Нет такого файла или каталога)\n")
        << "scripts/setup makes the ru_RU.UTF-8 locale";
}

// Output that cannot be written is a failure, as for other tools; the recoding itself stands.
TEST(Binary, OutputThatCannotBeWrittenFails) {
    TempFolder folder;
    const struct {
        std::vector<std::string> arguments;
        Output output;
        // Held as a string because strerror may reuse its buffer on the next call, and the table
        // calls it several times.
        std::string reason;
    } cases[] = {
        {{"--help"}, Output::kPath, std::strerror(ENOSPC)},
        {{"--list"}, Output::kClosed, std::strerror(EBADF)},
        {{"--from", "koi8-r", "--no-backup", folder / "a.txt"}, Output::kPath, std::strerror(ENOSPC)},
    };
    for (const auto& c : cases) {
        // Written anew for each case, so that the last one, which recodes, starts from the KOI8-R
        // byte.
        WriteFile(folder / "a.txt", "\xF0");
        CliOptions options;
        options.output = c.output;
        // On Linux every write to this device fails with ENOSPC, as on a full disk; a closed
        // descriptor gives EBADF instead.
        options.outputPath = "/dev/full";
        const CliRun run = RunCli(c.arguments, options);
        EXPECT_EQ(run.exitCode, 1) << c.arguments.front() << ' ' << c.reason;
        EXPECT_EQ(run.err, "velmora-cli: не получается вывести текст на стандартный вывод (" + c.reason + ")\n");
    }
    // The last case recoded its file before the closing message failed, and the exit status of 1
    // does not undo that.
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF");
}

}  // namespace
