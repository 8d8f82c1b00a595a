#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace velmora::win32 {

// Where a component lies in its form's client area, in pixels at 96 dots per inch.
struct Place {
    int left, top, width, height;
};

// "MS Sans Serif" at 8 points, the font of every form; and its underlined cut for links.
HFONT FormFont();
HFONT LinkFont();

// Registers a window class of the forms (button-face background, arrow cursor) the first
// time it is asked for; icon may be null.
void RegisterFormClass(const wchar_t* name, WNDPROC procedure, HICON icon);

// A window whose client area has the size, for the style; placed at the origin.
RECT WindowRectFor(SIZE client, DWORD style, DWORD extendedStyle);
// Puts a window in the middle of the primary screen's work area.
void CentreOnScreen(HWND window);

// Children of a form; each takes the form's font. Those with a tab stop are reached by Tab
// in the order of their creation.
HWND MakeLabel(HWND parent, int id, std::string_view text, Place place, DWORD alignment, bool wordWrap = false);
HWND MakeButton(HWND parent, int id, std::string_view text, Place place);
HWND MakeEdit(HWND parent, int id, Place place);
// An editable drop-down box; typing is limited to 255 characters, the list shows 8 items.
HWND MakeComboBox(HWND parent, int id, Place place);

std::string TextOf(HWND window);
void SetText(HWND window, std::string_view text);
// A CR alone starts a new line in the dialogs' texts, as CR LF does for a static control.
std::string WithLineBreaks(std::string_view text);

}  // namespace velmora::win32
