/*
 * Runs a dialog with its own message loop until result_ holds a value. Input goes from the loop
 * through the dialog manager to Procedure, which finds the object in the window's user data and
 * lets OnCommand or WM_CLOSE set result_. ShowModal then hides the window without destroying it,
 * so one object can be shown many times.
 */
#include "ui/win32/ModalDialog.h"

#include "ui/win32/Controls.h"
#include "ui/win32/Dpi.h"

namespace velmora::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VelmoraDialog";

}  // namespace

ModalDialog::ModalDialog(HWND owner, const form::Form& description) : description_(description), owner_(owner) {
    RegisterFormClass(kClassName, &ModalDialog::Procedure, nullptr);
    const DWORD style = WS_POPUP | WS_CAPTION | (description.systemMenu ? WS_SYSMENU : 0);
    const DWORD extendedStyle = WS_EX_DLGMODALFRAME;
    handle_ = ::CreateWindowExW(extendedStyle, kClassName, L"", style, 0, 0, 0, 0, owner, nullptr,
                                ::GetModuleHandleW(nullptr), this);
    dpi_ = DpiOf(handle_);
    // Lays out with the free LayOut, not the virtual one, so a derived class's own fitting has not
    // run when this constructor ends.
    BuildControls(handle_, description, dpi_);
    for (const form::Control& control : description.controls)
        if (control.tabOrder == 0) focused_ = ::GetDlgItem(handle_, IdOf(description, control.name));
}

// Windows destroys owned windows along with their owner, so the dialog must go first for this
// handle to be still valid.
ModalDialog::~ModalDialog() {
    if (handle_) ::DestroyWindow(handle_);
}

form::DialogResult ModalDialog::ShowModal(std::string_view caption) {
    SetText(handle_, caption);
    ::MessageBeep(0);
    const HWND previouslyActive = ::GetActiveWindow();
    if (owner_) ::EnableWindow(owner_, FALSE);
    if (!placed_) CentreOnScreen(handle_);
    placed_ = true;
    ::ShowWindow(handle_, SW_SHOW);
    ::SetActiveWindow(handle_);
    // The focus rectangle shows from the start, not only once a key is pressed.
    ::SendMessageW(handle_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    ::SetFocus(focused_);

    // Clears the answer of an earlier showing, which would end the loop at once.
    result_.reset();
    MSG message{};
    while (!result_) {
        // GetMessageW gives 0 for WM_QUIT and -1 on failure; either ends the dialog, with result_
        // set so that it can be returned below.
        if (::GetMessageW(&message, nullptr, 0, 0) <= 0) {
            ::PostQuitMessage(static_cast<int>(message.wParam));  // for the program's own loop
            result_ = description_.closingResult;
            break;
        }
        if (!::IsDialogMessageW(handle_, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    // Read before hiding, which takes the focus away. Focus outside the dialog's buttons leaves
    // the remembered one.
    if (ResultOf(::GetFocus())) focused_ = ::GetFocus();
    // Enabled before the dialog hides: with the owner still disabled, Windows could activate
    // another program's window instead.
    if (owner_) ::EnableWindow(owner_, TRUE);
    ::ShowWindow(handle_, SW_HIDE);
    if (previouslyActive) ::SetActiveWindow(previouslyActive);
    return *result_;
}

void ModalDialog::LayOut() { win32::LayOut(handle_, description_, dpi_); }

std::optional<form::DialogResult> ModalDialog::ResultOf(HWND button) const {
    // Identifiers are unique only within one parent, so a control of another window could match by
    // number.
    if (button == nullptr || ::GetParent(button) != handle_) return std::nullopt;
    const form::Control* control = ControlOf(description_, button);
    if (control == nullptr || control->kind != form::Kind::kButton) return std::nullopt;
    return control->result;
}

// The focused button is drawn as the one Enter presses, with the heavier frame.
void ModalDialog::MarkFocused(HWND focused) const {
    for (const form::Control& control : description_.controls) {
        if (control.kind != form::Kind::kButton) continue;
        const HWND button = ::GetDlgItem(handle_, IdOf(description_, control.name));
        ::SendMessageW(button, BM_SETSTYLE, button == focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// The dialog manager turns Enter into IDOK, or into a click on a focused button marked as
// the default one, and Esc into IDCANCEL; IDOK presses the focused button, IDCANCEL nothing.
bool ModalDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // No control here has IDOK or IDCANCEL as its identifier, so the dialog manager's commands
    // come without a window handle.
    if (lParam == 0) {
        if (LOWORD(wParam) == IDOK) {
            if (const auto result = ResultOf(::GetFocus())) result_ = result;
        }
        return true;
    }
    if (HIWORD(wParam) == BN_SETFOCUS) {
        MarkFocused(reinterpret_cast<HWND>(lParam));
        return true;
    }
    if (HIWORD(wParam) != BN_CLICKED) return false;
    if (const auto result = ResultOf(reinterpret_cast<HWND>(lParam))) result_ = result;
    return true;
}

LRESULT CALLBACK ModalDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages may arrive before this one, with no object stored yet; they go to the default
    // procedure.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* dialog = reinterpret_cast<ModalDialog*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (dialog) {
        switch (message) {
            case WM_COMMAND:
                if (dialog->OnCommand(wParam, lParam)) return 0;
                break;
            case WM_CLOSE:
                // Not passed on, as the default procedure would destroy the window, which the next
                // ShowModal needs.
                dialog->result_ = dialog->description_.closingResult;
                return 0;
            // The dialog manager, moving the focus with Tab, marks as default what this says.
            case DM_GETDEFID: {
                const HWND focused = ::GetFocus();
                if (!dialog->ResultOf(focused)) break;
                return MAKELRESULT(::GetDlgCtrlID(focused), DC_HASDEFID);
            }
            case WM_DPICHANGED: {
                // Only the suggested position is used; LayOut works out the size from the
                // description, so the new dpi must be stored before it runs.
                const auto* suggested = reinterpret_cast<const RECT*>(lParam);
                ::SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                dialog->dpi_ = HIWORD(wParam);
                dialog->LayOut();
                return 0;
            }
            default:
                break;
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace velmora::win32
