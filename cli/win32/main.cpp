/*
 * Starts the program on Windows: wraps the three standard handles in UTF-8 streams, sets up the
 * stop handler and runs the command line. The handler is in place before RunCli starts, so a stop
 * during the work finds it ready.
 */
#include <windows.h>

#include <istream>
#include <ostream>

#include "cli/RunCli.h"
#include "cli/win32/ConsoleStop.h"
#include "cli/win32/ConsoleStreams.h"
#include "platform/win32/CommandLine.h"
#include "platform/win32/Win32FileServices.h"

namespace {

std::size_t ConsoleWidth(HANDLE handle) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(handle, &info)) return 80;
    // Both edges are inside the window, hence the 1: columns 0 to 119 make 120.
    return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
}

// The progress line redraws itself with escape sequences, which a console shows only
// with virtual terminal processing on.
bool ShowsEscapes(HANDLE handle) {
    DWORD mode = 0;
    // A redirected error handle has no console mode, so it gets no escapes.
    if (!::GetConsoleMode(handle, &mode)) return false;
    return ::SetConsoleMode(handle, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace

int main() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    velmora::cli::HandleReadBuffer inBuffer(input);
    velmora::cli::HandleWriteBuffer outBuffer(output);
    velmora::cli::HandleWriteBuffer errBuffer(error);
    std::istream in(&inBuffer);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);

    const std::vector<std::string> arguments = velmora::win32::CommandLineArguments();
    const bool showsEscapes = ShowsEscapes(error);
    velmora::cli::StopAtConsoleEvents(error, showsEscapes);
    // The error stream counts as a terminal only if escapes work on it, so an older console gets
    // no progress line.
    velmora::cli::Console console{in, out, err, velmora::cli::IsConsole(input), showsEscapes, ConsoleWidth(error)};
    console.expandsWildcards = true;
    velmora::Win32FileServices files;
    const int status = velmora::cli::RunCli(arguments, console, files);
    out.flush();
    err.flush();
    return status;
}
