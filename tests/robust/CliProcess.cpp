/*
 * Runs the command line program as a child process, kills it at a chosen moment if asked, and
 * collects its exit code and output. StartCli forks the child with both outputs going to memory
 * files. FinishCli waits for its end, then reads and closes those files, so it is called once for
 * each StartedCli.
 */
#include "CliProcess.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace velmora::robust {
namespace {

std::string ReadAllFrom(int fd) {
    // The child's writes moved the offset that both processes share, so reading has to start with
    // a rewind.
    std::string text;
    ::lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

}  // namespace

StartedCli StartCli(const std::vector<std::string>& arguments, const std::string& folder) {
    StartedCli started;
    // Memory files rather than pipes, so a chatty program never blocks on a full pipe.
    started.outFd = ::memfd_create("velmora-out", 0);
    started.errFd = ::memfd_create("velmora-err", 0);
    std::vector<char*> argv;
    std::string program = VELMORA_CLI_PATH;
    argv.push_back(program.data());
    // The pointers in argv lead into these strings, so the vector is filled before the first one
    // is taken and must not change before execv.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    started.pid = ::fork();
    if (started.pid == 0) {
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(started.outFd, STDOUT_FILENO);
        ::dup2(started.errFd, STDERR_FILENO);
        // Leaving through _exit keeps the child from running the parent's exit handlers or
        // flushing its copied buffers.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return started;
}

CliRun FinishCli(const StartedCli& started, const CliOptions& options) {
    CliRun run;
    const auto start = std::chrono::steady_clock::now();
    if (options.killAfter) {
        std::this_thread::sleep_for(*options.killAfter);
        // The signal can also be sent to a child that has ended but was not yet waited for, so
        // killed is settled only by the exit status below.
        if (::kill(started.pid, SIGKILL) == 0) run.killed = true;
    }
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(started.pid, &status, WNOHANG);
        if (done == started.pid) break;
        // The limit counts from the entry into FinishCli and includes the sleep before a kill.
        if (std::chrono::steady_clock::now() - start > options.timeLimit) {
            ::kill(started.pid, SIGKILL);
            ::waitpid(started.pid, &status, 0);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        run.killed = false;  // it ended before the signal could reach it
    }
    run.out = ReadAllFrom(started.outFd);
    run.err = ReadAllFrom(started.errFd);
    return run;
}

CliRun RunCli(const std::vector<std::string>& arguments, const CliOptions& options) {
    return FinishCli(StartCli(arguments, options.folder), options);
}

}  // namespace velmora::robust
