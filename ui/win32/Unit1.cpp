#include "ui/win32/Unit1.h"

#include <shellapi.h>

#include "platform/win32/WideText.h"
#include "ui/About.h"
#include "ui/Forms.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/RegistryStore.h"
#include "ui/win32/Unit2.h"
#include "ui/win32/Unit3.h"

namespace velmora {

TMain* Main = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"VelmoraMain";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr int kIconResource = 1;

std::string ItemText(HWND box, LRESULT item) {
    const auto index = static_cast<WPARAM>(item);
    std::wstring text(static_cast<std::size_t>(::SendMessageW(box, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(::SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return win32::Utf8FromWide(text);
}

// Selects the item the text names exactly (the box's own search ignores case), so that
// the arrow keys go on from it; another text stands in the box as it is.
void SetBoxText(HWND box, std::string_view text) {
    const auto count = ::SendMessageW(box, CB_GETCOUNT, 0, 0);
    LRESULT found = CB_ERR;
    for (LRESULT item = 0; item < count && found == CB_ERR; ++item)
        if (ItemText(box, item) == text) found = item;
    ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    if (found == CB_ERR) win32::SetText(box, text);
}

// Whether the control reports its action with this notification. The boxes report only
// the user's own changes: a selection or an edit of the text.
bool Reports(const form::Control& control, WORD code) {
    switch (control.kind) {
        case form::Kind::kEdit:
            return code == EN_CHANGE;
        case form::Kind::kComboBox:
            return code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
        case form::Kind::kButton:
            return code == BN_CLICKED;
        case form::Kind::kLink:
            return code == STN_CLICKED;
        case form::Kind::kLabel:
            break;
    }
    return false;
}

}  // namespace

TMain::TMain(FileServices& files, Desktop& desktop, std::wstring settingsKey)
    : MainLogic(files), desktop_(desktop), settingsKey_(std::move(settingsKey)) {
    const form::Form& description = form::MainForm();
    win32::RegisterFormClass(kClassName, &TMain::Procedure,
                             ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource)));
    handle_ =
        ::CreateWindowExW(0, kClassName, win32::WideFromUtf8(about::kApplicationTitle).c_str(), kStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    win32::BuildControls(handle_, description, win32::DpiOf(handle_));
    win32::BindChildren(handle_, description, *this);
    Created();
}

TMain::~TMain() {
    if (handle_) ::DestroyWindow(handle_);
}

void TMain::Show() {
    win32::CentreOnScreen(handle_);
    ::ShowWindow(handle_, SW_SHOWNORMAL);
    ::SetFocus(EFile);
    ::SendMessageW(EFile, EM_SETSEL, 0, -1);
}

HWND TMain::Child(std::string_view control) const {
    return ::GetDlgItem(handle_, win32::IdOf(form::MainForm(), control));
}

bool TMain::IsLink(HWND window) const {
    if (window == nullptr || ::GetParent(window) != handle_) return false;
    const form::Control* control = win32::ControlOf(form::MainForm(), window);
    return control != nullptr && control->kind == form::Kind::kLink;
}

std::string TMain::TextOf(std::string_view control) const { return win32::TextOf(Child(control)); }

void TMain::SetText(std::string_view control, std::string_view text) {
    const form::Control* described = form::Find(form::MainForm(), control);
    if (described != nullptr && described->kind == form::Kind::kComboBox) {
        SetBoxText(Child(control), text);
    } else {
        win32::SetText(Child(control), text);
    }
}

// A box's own edit field stands for the box.
std::optional<std::string_view> TMain::FocusedControl() const {
    for (HWND window = ::GetFocus(); window != nullptr && window != handle_; window = ::GetParent(window)) {
        if (::GetParent(window) != handle_) continue;
        if (const form::Control* control = win32::ControlOf(form::MainForm(), window)) return control->name;
    }
    return std::nullopt;
}

void TMain::Focus(std::string_view control) { ::SetFocus(Child(control)); }

ErrorDialog& TMain::Errors() { return *Error; }

QuestionDialog& TMain::Questions() { return *YesNo; }

std::unique_ptr<settings::Store> TMain::OpenSettings() {
    return std::make_unique<RegistryStore>(HKEY_CURRENT_USER, settingsKey_);
}

void TMain::AcceptDroppedFiles() { ::DragAcceptFiles(handle_, TRUE); }

std::optional<std::string> TMain::PickFile() { return desktop_.PickFile(handle_); }

void TMain::OpenAddress(std::string_view address) { desktop_.Open(handle_, address); }

void TMain::CloseWindow() { ::SendMessageW(handle_, WM_CLOSE, 0, 0); }

void TMain::ShowException(std::string_view message) { desktop_.ShowError(handle_, message); }

void TMain::SetStatus(std::string_view text) {
    win32::SetText(LStatus, text);
    ::RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

std::vector<std::string> TMain::DroppedNames(HDROP drop) {
    std::vector<std::string> names;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        name.resize(::DragQueryFileW(drop, i, name.data(), length + 1));
        names.push_back(win32::Utf8FromWide(name));
    }
    ::DragFinish(drop);
    return names;
}

// A box's selection changes before its text does, so the text is set from the new item first.
void TMain::OnCommand(HWND control, WORD code) {
    const form::Control* described = win32::ControlOf(form::MainForm(), control);
    if (described == nullptr || !Reports(*described, code)) return;
    if (code == CBN_SELCHANGE && described->kind == form::Kind::kComboBox) {
        const LRESULT item = ::SendMessageW(control, CB_GETCURSEL, 0, 0);
        if (item != CB_ERR) win32::SetText(control, ItemText(control, item));
    }
    OnAction(described->action);
}

LRESULT TMain::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const auto control = reinterpret_cast<HWND>(lParam);
            // Enter comes as IDOK (no button is a default one) and presses the focused
            // button; Enter elsewhere and Esc (IDCANCEL) start nothing.
            if (control == nullptr) {
                const HWND focused = ::GetFocus();
                const form::Control* described = focused != nullptr && ::GetParent(focused) == handle_
                                                     ? win32::ControlOf(form::MainForm(), focused)
                                                     : nullptr;
                const bool onButton = described != nullptr && described->kind == form::Kind::kButton;
                if (LOWORD(wParam) == IDOK && onButton) ::SendMessageW(focused, BM_CLICK, 0, 0);
                return 0;
            }
            OnCommand(control, HIWORD(wParam));
            return 0;
        }
        case WM_CTLCOLORSTATIC: {
            const auto control = reinterpret_cast<HWND>(lParam);
            if (!IsLink(control)) break;
            const auto dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, kLinkColour);
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_SETCURSOR: {
            if (!IsLink(reinterpret_cast<HWND>(wParam))) break;
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        // Moved to a screen of other dots per inch: the system's place, the form's own size.
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(handle_, nullptr, suggested->left, suggested->top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            win32::LayOut(handle_, form::MainForm(), HIWORD(wParam));
            return 0;
        }
        case WM_DROPFILES:
            Dropped(DroppedNames(reinterpret_cast<HDROP>(wParam)));
            return 0;
        case WM_CLOSE:
            FormClose();
            ::DestroyWindow(handle_);
            ::PostQuitMessage(0);
            return 0;
        case WM_DESTROY:
            handle_ = nullptr;
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT CALLBACK TMain::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* main = static_cast<TMain*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        main->handle_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(main));
    }
    auto* main = reinterpret_cast<TMain*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (main == nullptr || main->handle_ == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    return main->OnMessage(message, wParam, lParam);
}

}  // namespace velmora
