/*
 * Shows an error in a modal dialog that grows with the length of its detail. Display fills the
 * labels before laying out, because LayOut measures the text standing in Label2. Sizes are taken
 * from the form's description each time, so the growth for one message does not add to that of the
 * next.
 */
#include "ui/win32/Unit2.h"

#include <string>

#include "commands/MessageLines.h"
#include "ui/Forms.h"
#include "ui/win32/Dpi.h"

namespace velmora {
namespace {

// The height of the label's text as the static control breaks its lines in that width.
int TextHeight(HWND label, int width, int dpi) {
    const int length = ::GetWindowTextLengthW(label);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(label, text.data(), length + 1);
    const HDC dc = ::GetDC(label);
    const HGDIOBJ previous = ::SelectObject(dc, win32::FormFont(dpi));
    // DT_CALCRECT draws nothing and only moves the bottom edge down to fit the text, so the width
    // is given and the height starts at 0.
    RECT rect{0, 0, width, 0};
    ::DrawTextW(dc, text.c_str(), length, &rect, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::ReleaseDC(label, dc);
    return rect.bottom - rect.top;
}

}  // namespace

TError* Error = nullptr;

TError::TError(HWND owner) : ModalDialog(owner, form::ErrorForm()) {
    win32::BindChildren(Handle(), form::ErrorForm(), *this);
}

// A static control breaks its lines at CR LF.
void TError::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    win32::SetText(Label1, WithLineBreaks(kind, "\r\n"));
    win32::SetText(Label2, WithLineBreaks(detail, "\r\n"));
    LayOut();
    ShowModal(caption);
}

void TError::LayOut() {
    ModalDialog::LayOut();
    const form::Form& description = form::ErrorForm();
    const form::Rect label = form::Scaled(form::Find(description, "Label2")->rect, Dpi());
    const form::Rect button = form::Scaled(form::Find(description, "Button1")->rect, Dpi());
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // One growth serves all three: if it is 40, the label becomes 40 pixels taller, the button
    // moves 40 down and the client area gains 40.
    const int growth = form::ErrorDetailGrowth(TextHeight(Label2, label.width, Dpi()), work.bottom - work.top, Dpi());
    constexpr UINT kKeep = SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(Label2, nullptr, label.left, label.top, label.width, label.height + growth, kKeep);
    ::SetWindowPos(Button1, nullptr, button.left, button.top + growth, 0, 0, kKeep | SWP_NOSIZE);
    const auto style = static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_EXSTYLE));
    const SIZE client{form::Scaled(description.clientWidth, Dpi()),
                      form::Scaled(description.clientHeight, Dpi()) + growth};
    // SetWindowPos takes outer sizes, so the frame and caption are added to the client area.
    const RECT frame = win32::WindowRectFor(client, style, extendedStyle, Dpi());
    ::SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, kKeep | SWP_NOMOVE);
}

}  // namespace velmora
