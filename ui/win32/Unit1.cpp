/*
 * Carries the main window's logic over to a native window: window messages become calls of the
 * logic, and the logic's requests become Win32 calls on the controls. Procedure ties the window to
 * its object and hands messages to OnMessage, which sorts out notifications, keys, drops, link
 * colours and closing. A command's thread reaches the window through two private messages, so its
 * calls and news are handled on the window's own thread. The handle is set while the window is
 * being created and is null again once it is destroyed, and the message handling relies on both.
 */
#include "ui/win32/Unit1.h"

#include <commctrl.h>
#include <shellapi.h>

#include "platform/win32/WideText.h"
#include "ui/About.h"
#include "ui/ElidedText.h"
#include "ui/Forms.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/RegistryStore.h"
#include "ui/win32/Unit2.h"
#include "ui/win32/Unit3.h"

namespace velmora {

TMain* Main = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"VelmoraMain";
// Without a sizing border or a maximize box the user cannot resize the window, and without
// WS_VISIBLE it stays hidden until Show.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr int kIconResource = 1;
// A command's thread has a call run (lParam: the function) or news taken on the window's.
constexpr UINT kCallMessage = WM_APP + 1;
constexpr UINT kNewsMessage = WM_APP + 2;
// Ctrl+O; apart from the controls' identifiers and the dialog manager's IDOK and IDCANCEL.
constexpr WORD kOpenShortcut = 50;
constexpr int kTipWidth = 600;

// The tooltip knows a tool by the pair of window and uId, so adding and updating must both build
// it here. The text is only pointed at and must live until the message has been sent.
TOOLINFOW ToolOf(HWND window, HWND control, wchar_t* text) {
    TOOLINFOW tool{};
    // The size without the newest field, which older common controls accept too; they refuse a
    // larger structure.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    return tool;
}

// A tooltip for the control, empty until given a text.
HWND MakeTip(HWND window, HWND control) {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&classes);
    // The tip is owned by the window and is destroyed with it. TTS_NOPREFIX keeps an ampersand in
    // a file name visible.
    const HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
    wchar_t none[] = L"";
    TOOLINFOW tool = ToolOf(window, control, none);
    ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, form::Scaled(kTipWidth, win32::DpiOf(window)));
    return tip;
}

void SetTipText(HWND tip, HWND window, HWND control, std::string_view text) {
    std::wstring wide = win32::WideFromUtf8(text);
    TOOLINFOW tool = ToolOf(window, control, wide.data());
    ::SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The text as the control's one line shows it in its font: cut in the middle when too long.
std::string FittedText(HWND control, std::string_view text) {
    RECT client{};
    ::GetClientRect(control, &client);
    const HDC dc = ::GetDC(control);
    // A fresh device context holds the system font, so widths would be measured wrongly without
    // the control's own.
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    std::string fitted = ElidedInMiddle(text, [&](std::string_view candidate) {
        const std::wstring wide = win32::WideFromUtf8(candidate);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        // The client area starts at 0, so its right edge is the width: in a line of 300 pixels a
        // text of 300 fits and one of 301 does not.
        return size.cx <= client.right;
    });
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return fitted;
}

// The item must be a valid index: for another one the box answers CB_ERR, which is -1 and no
// length.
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
    // Selecting CB_ERR clears both the selection and the edit field, so a text that is no item has
    // to be set after it.
    if (found == CB_ERR) win32::SetText(box, text);
}

// Whether the control reports its action with this notification. The boxes report only
// the user's own changes: a selection or an edit of the text.
bool Reports(const form::Control& control, WORD code) {
    // The codes overlap between kinds of control, so the kind is looked at first: 1 is
    // CBN_SELCHANGE from a box but STN_DBLCLK from a static control.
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
    // Procedure stores the handle during this call already, from the pointer passed last, so
    // messages sent while the window is being created reach OnMessage.
    handle_ =
        ::CreateWindowExW(0, kClassName, win32::WideFromUtf8(about::kApplicationTitle).c_str(), kStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    win32::BuildControls(handle_, description, win32::DpiOf(handle_));
    win32::BindChildren(handle_, description, *this);
    // The key is given by its virtual code, not its character, so Ctrl+O also works in a Russian
    // layout, where the key types another letter.
    ACCEL open{FVIRTKEY | FCONTROL, 'O', kOpenShortcut};
    shortcuts_ = ::CreateAcceleratorTableW(&open, 1);
    statusTip_ = MakeTip(handle_, LStatus);
    status_ = win32::TextOf(LStatus);
    // Last, for by now the handle, the controls and the tooltip are ready for the overrides
    // MainLogic may call. From its own constructor a virtual call would not reach them.
    Created();
}

TMain::~TMain() {
    // The handle is null when closing has already destroyed the window, so it is not destroyed
    // twice.
    if (handle_) ::DestroyWindow(handle_);
    ::DestroyAcceleratorTable(shortcuts_);
}

bool TMain::PreTranslate(MSG& message) {
    if (handle_ == nullptr) return false;
    // The shortcut is tried first, because IsDialogMessageW dispatches the messages it handles
    // itself and would leave no key for it.
    return ::TranslateAcceleratorW(handle_, shortcuts_, &message) || ::IsDialogMessageW(handle_, &message);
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
    // A cursor message can name the main window or the edit field inside a box; only a direct
    // child can be a control of the form.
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
    // Climbs from the focused window to the child directly under the main one. With no focus, or
    // with the focus on the main window itself, there is no control to name.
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

// Sent, not posted: on return the logic has agreed or refused, and the window may already be gone.
void TMain::CloseWindow() { ::SendMessageW(handle_, WM_CLOSE, 0, 0); }

void TMain::ShowException(std::string_view message) { desktop_.ShowError(handle_, message); }

// A text too long for the line loses its middle, and the whole of it is the line's tooltip.
void TMain::SetStatus(std::string_view text) {
    status_ = text;
    const std::string shown = FittedText(LStatus, text);
    win32::SetText(LStatus, shown);
    // An empty text keeps the tooltip from showing while the line holds the whole status.
    SetTipText(statusTip_, handle_, LStatus, shown == text ? "" : text);
}

// Sending waits until the window's thread has run the call, so passing the address of the caller's
// function is enough. The window's thread must go on handling messages meanwhile, or both would
// wait for each other.
void TMain::CallOnWindowThread(const std::function<void()>& call) {
    ::SendMessageW(handle_, kCallMessage, 0, reinterpret_cast<LPARAM>(&call));
}

// Posted, so the command's thread goes on without waiting for the news to be taken.
void TMain::WakeWindow() { ::PostMessageW(handle_, kNewsMessage, 0, 0); }

void TMain::Dispatch(MSG& message) {
    if (PreTranslate(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

// A quit asked for meanwhile is the program's end, which is where this waits.
void TMain::ServeEvents() {
    MSG message{};
    // Blocks until a message comes, and one posted by WakeWindow ends the wait too.
    if (::GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
}

std::vector<std::string> TMain::DroppedNames(HDROP drop) {
    std::vector<std::string> names;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        // The length leaves out the closing zero, which the call writes as well: a name of 8
        // characters needs room for 9 and is cut back to 8.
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

// Enter comes as IDOK (no button is a default one) and presses the focused button; Enter
// elsewhere starts nothing. Esc comes as IDCANCEL and stops the command at work, if any.
void TMain::OnKeyCommand(WORD command) {
    if (command == IDCANCEL) StopRun();
    if (command == kOpenShortcut) OnAction(form::Action::kOpen);
    if (command != IDOK) return;
    const HWND focused = ::GetFocus();
    const form::Control* described =
        focused != nullptr && ::GetParent(focused) == handle_ ? win32::ControlOf(form::MainForm(), focused) : nullptr;
    // The click comes back as BN_CLICKED through OnCommand, so Enter and the mouse take the same
    // path.
    if (described != nullptr && described->kind == form::Kind::kButton) ::SendMessageW(focused, BM_CLICK, 0, 0);
}

LRESULT TMain::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const auto control = reinterpret_cast<HWND>(lParam);
            // Notifications carry their control's handle. The shortcut has none, nor do Enter and
            // Esc while no control is numbered IDOK or IDCANCEL.
            if (control == nullptr) {
                OnKeyCommand(LOWORD(wParam));
                return 0;
            }
            OnCommand(control, HIWORD(wParam));
            return 0;
        }
        case kCallMessage:
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
            return 0;
        case kNewsMessage:
            TakeRunNews();
            return 0;
        case WM_CTLCOLORSTATIC: {
            const auto control = reinterpret_cast<HWND>(lParam);
            if (!IsLink(control)) break;
            const auto dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, kLinkColour);
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            // The brush belongs to the system and must not be deleted; it matches the colour set
            // behind the letters.
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_SETCURSOR: {
            if (!IsLink(reinterpret_cast<HWND>(wParam))) break;
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            // TRUE ends the handling; otherwise the default would put the ordinary cursor back.
            return TRUE;
        }
        // Moved to a screen of other dots per inch: the system's place, the form's own size.
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(handle_, nullptr, suggested->left, suggested->top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            win32::LayOut(handle_, form::MainForm(), HIWORD(wParam));
            // The width and font may have changed, so the whole text is fitted anew. A copy is
            // passed because SetStatus overwrites status_, which a view of it would still point
            // into.
            SetStatus(std::string(status_));
            return 0;
        }
        case WM_DROPFILES:
            Dropped(DroppedNames(reinterpret_cast<HDROP>(wParam)));
            return 0;
        case WM_CLOSE:
            if (!FormCloseQuery()) return 0;
            // Runs while the controls still exist. The quit is posted here and not at WM_DESTROY,
            // so a window destroyed by the destructor posts none.
            FormClose();
            ::DestroyWindow(handle_);
            ::PostQuitMessage(0);
            return 0;
        case WM_DESTROY:
            // Later messages such as WM_NCDESTROY then go from Procedure straight to the default
            // handling.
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
    // No object is stored yet for messages that come before WM_NCCREATE, so they get the default
    // handling with the window's own handle.
    if (main == nullptr || main->handle_ == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    return main->OnMessage(message, wParam, lParam);
}

}  // namespace velmora
