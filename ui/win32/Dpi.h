#pragma once

#include <windows.h>

namespace velmora::win32 {

// The dots per inch of the screen the window is on; the system's on a Windows that knows
// only one.
int DpiOf(HWND window);

// A window whose client area has the size, for the style at the dpi; placed at the origin.
RECT WindowRectFor(SIZE client, DWORD style, DWORD extendedStyle, int dpi);

}  // namespace velmora::win32
