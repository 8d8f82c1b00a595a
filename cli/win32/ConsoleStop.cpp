#include "cli/win32/ConsoleStop.h"

#include <ostream>

#include "cli/win32/ConsoleStreams.h"
#include "platform/win32/LiveNames.h"

namespace velmora::cli {
namespace {

HANDLE errorHandle = INVALID_HANDLE_VALUE;
bool clearsLine = false;

// Runs on a thread of its own while the work goes on. The live names stay held until the
// process is gone: a rename at work ends first, and no other begins.
BOOL WINAPI Stop(DWORD event) {
    const win32::HeldLiveNames held;
    win32::RemoveLiveNames();
    HandleWriteBuffer buffer(errorHandle);
    std::ostream err(&buffer);
    if (clearsLine) err << "\r\x1b[K";
    err << StopMessage(event) << '\n';
    err.flush();
    ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

}  // namespace

std::string StopMessage(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
            return "velmora-cli: прервано нажатием Ctrl+C";
        case CTRL_BREAK_EVENT:
            return "velmora-cli: прервано нажатием Ctrl+Break";
        default:
            return "velmora-cli: прервано закрытием окна";
    }
}

void StopAtConsoleEvents(HANDLE error, bool clearLine) {
    errorHandle = error;
    clearsLine = clearLine;
    ::SetConsoleCtrlHandler(Stop, TRUE);
}

}  // namespace velmora::cli
