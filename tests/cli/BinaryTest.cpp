#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

// Runs the installed-to-be program with no terminal on any of its streams; output names
// where its standard output goes instead of a file the run reads back.
ProcessRun RunBinary(const TempFolder& folder, const std::string& arguments, const std::string& environment = "",
                     const std::string& output = "") {
    WriteFile(folder / "out", "");
    std::string command = environment;
    command.append(" '" VELMORA_CLI_PATH "' ").append(arguments).append(" </dev/null ");
    if (output.empty()) {
        command.append(">").append(Quoted(folder / "out"));
    } else {
        command.append(output);
    }
    command.append(" 2>").append(Quoted(folder / "err"));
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
    EXPECT_EQ(failed.err, "Ошибка ввода/вывода: Не получается открыть " + (folder / "missing.txt") + " (" +
                              std::strerror(ENOENT) + ")\n");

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

// Runs the program on a new terminal of its own, which is its input, with its output and
// error streams in files; types the answer once the question shows and returns all the
// terminal showed, its CR LF line ends made LF.
ProcessRun RunOnTerminal(const TempFolder& folder, const std::string& file, const std::string& answer,
                         std::string& shown) {
    const std::string out = folder / "out";
    const std::string err = folder / "err";
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        ::execl(VELMORA_CLI_PATH, "velmora-cli", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ProcessRun run;
    if (child < 0) return run;
    bool answered = false;
    pollfd wait{terminal, POLLIN, 0};
    char buffer[512];
    while (::poll(&wait, 1, 10000) > 0) {
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count <= 0) break;
        shown.append(buffer, static_cast<std::size_t>(count));
        if (!answered && shown.find("(y/n) ") != std::string::npos) {
            answered = ::write(terminal, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        }
    }
    ::close(terminal);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

TEST(Binary, AsksOnTheTerminalWhenTheErrorStreamIsAFile) {
    TempFolder folder;
    WriteFile(folder / "a.txt", "\xF0\xD2\xC9\xD7\xC5\xD4\n");
    std::string shown;
    const ProcessRun run = RunOnTerminal(folder, folder / "a.txt", "n\n", shown);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(shown, "Сохранить копию исходного файла?\n\nКопия будет иметь имя с расширением .BAK (y/n) n\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Готово\n");
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "a.txt.bak"));
}

TEST(Binary, TheSystemsReasonComesInTheUsersLanguage) {
    TempFolder folder;
    const ProcessRun run = RunBinary(folder, Quoted(folder / "missing.txt"), "LC_ALL=ru_RU.UTF-8 LANGUAGE=");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Ошибка ввода/вывода: Не получается открыть " + (folder / "missing.txt") +
                           " (Нет такого файла или каталога)\n")
        << "scripts/setup makes the ru_RU.UTF-8 locale";
}

// Output that cannot be written is a failure, as for other tools; the recoding itself stands.
TEST(Binary, OutputThatCannotBeWrittenFails) {
    TempFolder folder;
    const struct {
        std::string arguments, output, reason;
    } cases[] = {
        {"--help", ">/dev/full", std::strerror(ENOSPC)},
        {"--list", ">&-", std::strerror(EBADF)},
        {"--no-backup " + Quoted(folder / "a.txt"), ">/dev/full", std::strerror(ENOSPC)},
    };
    for (const auto& c : cases) {
        WriteFile(folder / "a.txt", "\xF0");
        const ProcessRun run = RunBinary(folder, c.arguments, "", c.output);
        EXPECT_EQ(run.status, 1) << c.arguments << c.output;
        EXPECT_EQ(run.err, "velmora-cli: не получается вывести текст на стандартный вывод (" + c.reason + ")\n");
    }
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF");
}

}  // namespace
