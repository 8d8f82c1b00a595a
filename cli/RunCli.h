#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <string>

#include "engine/FileServices.h"

namespace velmora::cli {

// The program's three streams and what it knows about the terminal behind them.
struct Console {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool inIsTerminal = false;
    bool errIsTerminal = false;
    std::size_t width = 80;
    // The terminal itself (/dev/tty) when the input is one: a question goes there, so
    // the user sees it also when the error stream is a file.
    std::ostream* terminal = nullptr;
    // Whether the paths come as typed, their patterns unexpanded (Windows shells).
    bool expandsWildcards = false;
};

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs one command line (the arguments after the program name); returns the exit status.
int RunCli(std::span<const std::string> arguments, Console& console, FileServices& files);

}  // namespace velmora::cli
