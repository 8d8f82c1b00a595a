/*
 * Splits the process's wide command line by the shell's rules and converts the words after the
 * first to UTF-8.
 */
#include "platform/win32/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/WideText.h"

namespace velmora::win32 {

std::vector<std::string> CommandLineArguments() {
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // A failed split gives the same empty list as a start without arguments.
    if (words == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(words[i]));
    ::LocalFree(words);
    return arguments;
}

}  // namespace velmora::win32
