// The window program on Windows: the three forms, then the message loop until the main
// window closes. Files named on the command line (Explorer's "Open with") are taken as
// dropped ones.
#include <windows.h>

#include "platform/win32/CommandLine.h"
#include "platform/win32/Win32FileServices.h"
#include "ui/win32/Desktop.h"
#include "ui/win32/Forms.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    velmora::Win32FileServices files;
    velmora::ShellDesktop desktop;
    const velmora::Forms forms(files, desktop);
    if (const auto names = velmora::win32::CommandLineArguments(); !names.empty()) velmora::Main->Dropped(names);
    velmora::Main->Show();
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) velmora::Main->Dispatch(message);
    return static_cast<int>(message.wParam);
}
