#include "ModalDialog.h"

#include "Controls.h"
#include "UserMessages.h"
#include "WideText.h"

namespace velmora::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VelmoraDialog";

}  // namespace

ModalDialog::ModalDialog(HWND owner, SIZE client, bool systemMenu) : owner_(owner) {
    RegisterFormClass(kClassName, &ModalDialog::Procedure, nullptr);
    const DWORD style = WS_POPUP | WS_CAPTION | (systemMenu ? WS_SYSMENU : 0);
    const DWORD extendedStyle = WS_EX_DLGMODALFRAME;
    const RECT frame = WindowRectFor(client, style, extendedStyle);
    handle_ = ::CreateWindowExW(extendedStyle, kClassName, L"", style, 0, 0, frame.right - frame.left,
                                frame.bottom - frame.top, owner, nullptr, ::GetModuleHandleW(nullptr), this);
}

ModalDialog::~ModalDialog() {
    if (handle_) ::DestroyWindow(handle_);
}

int ModalDialog::ShowModal(std::string_view caption) {
    SetText(handle_, caption);
    ::MessageBeep(0);
    const HWND previouslyActive = ::GetActiveWindow();
    if (owner_) ::EnableWindow(owner_, FALSE);
    if (!placed_) CentreOnScreen(handle_);
    placed_ = true;
    ::ShowWindow(handle_, SW_SHOW);
    ::SetActiveWindow(handle_);
    ::SetFocus(focused_ ? focused_ : buttons_.front().first);

    result_.reset();
    MSG message{};
    while (!result_) {
        if (::GetMessageW(&message, nullptr, 0, 0) <= 0) {
            ::PostQuitMessage(static_cast<int>(message.wParam));  // for the program's own loop
            result_ = kAnswerClosed;
            break;
        }
        if (!::IsDialogMessageW(handle_, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    if (ResultOf(::GetFocus())) focused_ = ::GetFocus();
    if (owner_) ::EnableWindow(owner_, TRUE);
    ::ShowWindow(handle_, SW_HIDE);
    if (previouslyActive) ::SetActiveWindow(previouslyActive);
    return *result_;
}

std::optional<int> ModalDialog::ResultOf(HWND button) const {
    for (const auto& [known, result] : buttons_)
        if (known == button) return result;
    return std::nullopt;
}

// The dialog manager turns Enter into IDOK (there is no default button) and Esc into
// IDCANCEL; IDOK presses the focused button, IDCANCEL nothing.
bool ModalDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0) {
        if (LOWORD(wParam) == IDOK) {
            if (const auto result = ResultOf(::GetFocus())) result_ = result;
        }
        return true;
    }
    if (HIWORD(wParam) != BN_CLICKED) return false;
    if (const auto result = ResultOf(reinterpret_cast<HWND>(lParam))) result_ = result;
    return true;
}

LRESULT CALLBACK ModalDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
                dialog->result_ = kAnswerClosed;
                return 0;
            default:
                break;
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace velmora::win32
