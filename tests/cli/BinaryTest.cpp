#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"

namespace {

using velmora::testing::ReadFile;
using velmora::testing::TempFolder;
using velmora::testing::WriteFile;

std::string Quoted(const std::string& path) {
    std::string quoted = "'";
    quoted.append(path).append("'");
    return quoted;
}

struct ProcessRun {
    int status = -1;
    std::string out, err;
};

// Runs the installed-to-be program with no terminal on any of its streams.
ProcessRun RunBinary(const TempFolder& folder, const std::string& arguments) {
    const std::string command = "'" VELMORA_CLI_PATH "' " + arguments + " </dev/null >'" + (folder / "out") + "' 2>'" +
                                (folder / "err") + "'";
    const int raw = std::system(command.c_str());
    ProcessRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(folder / "out");
    run.err = ReadFile(folder / "err");
    return run;
}

TEST(Binary, RecodesWithDefaultsKeepsABackupAndPrintsDone) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "\xF0\xD2\xC9\xD7\xC5\xD4\n");
    const ProcessRun run = RunBinary(folder, Quoted(folder / "a.txt"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Готово\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2\n");
    EXPECT_EQ(ReadFile(folder / "a.txt.bak"), "\xF0\xD2\xC9\xD7\xC5\xD4\n");
}

TEST(Binary, FailureAndUsageErrorHaveTheirExitStatus) {
    TempFolder folder;
    const ProcessRun failed = RunBinary(folder, Quoted(folder / "missing.txt"));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "Ошибка ввода/вывода: Не получается открыть " + (folder / "missing.txt") + "\n");

    const ProcessRun usage = RunBinary(folder, "--from UNICODE x.txt");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("\"KOI8-R\" (koi8-r, koi8r)"), std::string::npos) << usage.err;
}

TEST(Binary, ListsItsNames) {
    TempFolder folder;
    const ProcessRun run = RunBinary(folder, "--list");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"из Windows в UNIX\"  crlf-to-lf\n"), std::string::npos) << run.out;
}

}  // namespace
