#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cli/RunCli.h"
#include "platform/posix/PosixFileServices.h"

namespace {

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
