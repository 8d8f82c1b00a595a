#pragma once

#include <windows.h>

#include <string>

namespace velmora::cli {

// What the program says as a console's stop event ends it.
std::string StopMessage(DWORD event);

// From now on a stop event (Ctrl+C, Ctrl+Break, the console window closed) removes the
// temporary files and spare names at work, says so on the error handle (clearing the
// progress line first where escapes show) and ends the program as a stopped one ends.
void StopAtConsoleEvents(HANDLE error, bool clearLine);

}  // namespace velmora::cli
