#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "PosixFileServices.h"
#include "RunCli.h"

namespace {

std::size_t TerminalWidth() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    velmora::cli::Console console{std::cin, std::cout, std::cerr, ::isatty(STDIN_FILENO) == 1,
                                  ::isatty(STDERR_FILENO) == 1, TerminalWidth()};
    std::ofstream terminal;
    if (console.inIsTerminal) terminal.open("/dev/tty");
    if (terminal.is_open()) console.terminal = &terminal;
    velmora::PosixFileServices files;
    return velmora::cli::RunCli(arguments, console, files);
}
