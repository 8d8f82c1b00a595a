#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/FormControls.h"
#include "ui/FormDescription.h"

namespace velmora::win32 {

// Every control is a child window.
struct Win32Kinds {
    using Edit = HWND;
    using Label = HWND;
    using Link = HWND;
    using Button = HWND;
    using ComboBox = HWND;
};

// "MS Sans Serif" at 8 points at the dpi, the font of every form; and its underlined cut for links.
HFONT FormFont(int dpi);
HFONT LinkFont(int dpi);

// Registers a window class of the forms (button-face background, arrow cursor) the first
// time it is asked for; icon may be null.
void RegisterFormClass(const wchar_t* name, WNDPROC procedure, HICON icon);

// Puts a window in the middle of the primary screen's work area.
void CentreOnScreen(HWND window);

// Makes the form's controls as children of the window and lays them out at the dpi. They
// are made in tab order, for Tab follows the order of creation. Buttons tell when they
// take the focus.
void BuildControls(HWND parent, const form::Form& description, int dpi);
// Places the form's controls, gives them the font, and sizes the window, all at the dpi.
void LayOut(HWND parent, const form::Form& description, int dpi);

// A control's child-window identifier, and the control a child window is.
int IdOf(const form::Form& description, std::string_view name);
const form::Control* ControlOf(const form::Form& description, HWND child);

// Fills the named members from the form's children.
template <typename Controls>
void BindChildren(HWND parent, const form::Form& description, Controls& controls) {
    form::BindControls(
        controls, [&](HWND& member, std::string_view name) { member = ::GetDlgItem(parent, IdOf(description, name)); });
}

std::string TextOf(HWND window);
void SetText(HWND window, std::string_view text);

}  // namespace velmora::win32
