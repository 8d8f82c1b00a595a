#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RunCli.h"
#include "platform/posix/LiveNames.h"
#include "platform/posix/PosixFileServices.h"

namespace {

constexpr std::string_view kClearLine = "\r\x1b[K";
bool errIsTerminal = false;

std::string_view SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "SIGHUP";
    }
}

void Say(std::string_view text) { (void)!::write(STDERR_FILENO, text.data(), text.size()); }

// Removes the temporary files and spare names at work, says so, and ends with the signal
// itself (the handler is reset), as a stopped program does.
extern "C" void Stop(int signal) {
    const int savedErrno = errno;
    velmora::posix::RemoveLiveNames();
    if (errIsTerminal) Say(kClearLine);
    Say("velmora-cli: прервано сигналом ");
    Say(SignalName(signal));
    Say("\n");
    ::raise(signal);
    errno = savedErrno;
}

void StopAtSignals() {
    struct sigaction action {};
    action.sa_handler = Stop;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal the caller ignores stays ignored, as for a program started in the background.
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

std::size_t TerminalWidth() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

// A standard stream the caller closed is opened on /dev/null for reading only: no file
// the program opens can take its number and receive its text, and writing to it still
// fails, so that the failure is told.
void TakeClosedStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDONLY);
    }
}

}  // namespace

int main(int argc, char** argv) {
    TakeClosedStandardStreams();
    errIsTerminal = ::isatty(STDERR_FILENO) == 1;
    StopAtSignals();
    // The system's reasons in the user's language and characters.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    velmora::cli::Console console{
        std::cin, std::cout, std::cerr, ::isatty(STDIN_FILENO) == 1, ::isatty(STDERR_FILENO) == 1, TerminalWidth()};
    std::ofstream terminal;
    if (console.inIsTerminal) terminal.open("/dev/tty");
    if (terminal.is_open()) console.terminal = &terminal;
    velmora::PosixFileServices files;
    return velmora::cli::RunCli(arguments, console, files);
}
