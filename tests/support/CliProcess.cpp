/*
 * Runs the command-line program as a child process, on a pseudo-terminal if asked, and gathers its
 * exit code, signal and output. StartCli prepares arguments and environment, forks and feeds the
 * input; FinishCli holds the terminal dialog, waits within the time limit and reads the output
 * back. StartedCli carries the pid and descriptors between them and goes to FinishCli once, with
 * the same options, since that call reaps the child and closes the descriptors. The split lets a
 * test keep several children running at once.
 */
#include "tests/support/CliProcess.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace velmora::testing {
namespace {

// Takes over fd and closes it; a negative one stands for a stream that was not captured. The child
// shares the file offset and leaves it at the end, hence the rewind.
std::string ReadAllFrom(int fd) {
    if (fd < 0) return {};
    std::string text;
    ::lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// Ours with the options' variables set on top; made before the fork, as the child must not allocate.
std::vector<std::string> Environment(const CliOptions& options) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        // The "=" makes whole names match: setting PATH drops "PATH=/bin" but keeps "PATHEXT=x".
        const bool replaced = std::any_of(options.environment.begin(), options.environment.end(),
                                          [&](const auto& added) { return text.starts_with(added.first + "="); });
        if (!replaced) entries.emplace_back(text);
    }
    for (const auto& [name, value] : options.environment) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into texts, which must outlive them unchanged; the null at the end is what
// execve stops at.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: false when standard output cannot be set up as asked.
bool RedirectOutput(const CliOptions& options, int capturedFd) {
    switch (options.output) {
        case Output::kCaptured:
            // dup2 does not copy the close-on-exec flag, so standard output survives execve while
            // capturedFd itself is closed.
            return ::dup2(capturedFd, STDOUT_FILENO) >= 0;
        case Output::kPath: {
            // StartCli calls this before chdir, so a relative path counts from the tests' current
            // folder, not options.folder.
            const int fd = ::open(options.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            return fd >= 0 && ::dup2(fd, STDOUT_FILENO) >= 0;
        }
        case Output::kClosed:
            return ::close(STDOUT_FILENO) == 0;
    }
    return false;
}

// Reads the terminal until the program lets it go, typing the answer once the question shows.
std::string Converse(int terminal, int pid, const Terminal& dialog, std::chrono::milliseconds limit) {
    std::string shown;
    bool answered = false;
    pollfd wait{terminal, POLLIN, 0};
    char buffer[512];
    // The limit applies to each silence, not to the whole dialog.
    while (::poll(&wait, 1, static_cast<int>(limit.count())) > 0) {
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        // On Linux, reading fails with EIO once the program's side is closed, so a negative count
        // is the usual end here.
        if (count <= 0) break;
        shown.append(buffer, static_cast<std::size_t>(count));
        // Searches all the text so far, as the question may arrive split over two reads.
        if (!answered && shown.find(dialog.question) != std::string::npos) {
            if (dialog.signal != 0)
                answered = ::kill(pid, dialog.signal) == 0;
            else
                answered = ::write(terminal, dialog.answer.data(), dialog.answer.size()) ==
                           static_cast<ssize_t>(dialog.answer.size());
        }
    }
    ::close(terminal);
    // The terminal turns each line feed into CR LF on output; this undoes it.
    std::erase(shown, '\r');
    return shown;
}

}  // namespace

StartedCli StartCli(const std::vector<std::string>& arguments, const CliOptions& options) {
    StartedCli started;
    // Memory files rather than pipes, so a chatty program never blocks on a full pipe.
    if (options.output == Output::kCaptured) started.outFd = ::memfd_create("velmora-out", MFD_CLOEXEC);
    started.errFd = ::memfd_create("velmora-err", MFD_CLOEXEC);
    std::vector<std::string> argvTexts = {VELMORA_CLI_PATH};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = Environment(options);
    const std::vector<char*> argv = Pointers(argvTexts);
    const std::vector<char*> environment = Pointers(environmentTexts);

    int inputPipe[2] = {-1, -1};
    // With close-on-exec the program does not inherit the write end, so it sees the end of input
    // once the parent closes its own.
    if (options.input && ::pipe2(inputPipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    // forkpty makes the terminal the child's standard input, output and error, so the code below
    // replaces only what the options ask for.
    started.pid = options.terminal ? ::forkpty(&started.terminalFd, nullptr, nullptr, nullptr) : ::fork();
    if (started.pid < 0) throw std::runtime_error("cannot start velmora-cli");
    if (started.pid == 0) {
        if (options.input) {
            ::dup2(inputPipe[0], STDIN_FILENO);
        } else if (!options.terminal) {
            ::dup2(::open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
        }
        // Code 126 means the child could not be set up, 127 that the program could not be started;
        // _exit skips the exit handlers and buffers copied from the parent.
        if (!RedirectOutput(options, started.outFd)) ::_exit(126);
        if (!options.terminal || !options.errorOnTerminal) ::dup2(started.errFd, STDERR_FILENO);
        if (::chdir(options.folder.c_str()) != 0) ::_exit(126);
        if (options.openFiles) {
            // Set after the redirections, which a low limit could make fail.
            const rlimit limit{static_cast<rlim_t>(*options.openFiles), static_cast<rlim_t>(*options.openFiles)};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
        }
        ::execve(argv[0], argv.data(), environment.data());
        ::_exit(127);
    }
    if (options.input) {
        // The program reads its whole input before it writes, so this cannot block for good;
        // one that stops reading early must not end the tests.
        ::signal(SIGPIPE, SIG_IGN);
        ::close(inputPipe[0]);
        for (std::size_t done = 0; done < options.input->size();) {
            const ssize_t count = ::write(inputPipe[1], options.input->data() + done, options.input->size() - done);
            // With SIGPIPE ignored, a program that has stopped reading shows up here as a failed
            // write.
            if (count <= 0) break;
            done += static_cast<std::size_t>(count);
        }
        ::close(inputPipe[1]);
    }
    return started;
}

CliRun FinishCli(const StartedCli& started, const CliOptions& options) {
    CliRun run;
    const auto start = std::chrono::steady_clock::now();
    if (options.killAfter) {
        std::this_thread::sleep_for(*options.killAfter);
        // The signal also succeeds on a child that has exited but is not yet reaped, so killed is
        // provisional until the status is known.
        if (::kill(started.pid, SIGKILL) == 0) run.killed = true;
    }
    if (options.terminal) run.shown = Converse(started.terminalFd, started.pid, *options.terminal, options.timeLimit);
    int status = 0;
    for (;;) {
        // Polls rather than blocks, so the time limit can be checked; the clock started before the
        // sleep and the dialog, and both count.
        const pid_t done = ::waitpid(started.pid, &status, WNOHANG);
        if (done == started.pid) break;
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
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    // Read only after the child is reaped, when its own writes are complete.
    run.out = ReadAllFrom(started.outFd);
    run.err = ReadAllFrom(started.errFd);
    return run;
}

CliRun RunCli(const std::vector<std::string>& arguments, const CliOptions& options) {
    return FinishCli(StartCli(arguments, options), options);
}

}  // namespace velmora::testing
