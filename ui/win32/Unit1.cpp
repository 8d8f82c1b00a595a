#include "Unit1.h"

#include <span>

#include "About.h"
#include "CodeTables.h"
#include "Controls.h"
#include "LineBreaks.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WideText.h"

namespace velmora {

TMain* Main = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"VelmoraMain";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr SIZE kClientSize{422, 220};
constexpr UINT kDroppedNameLimit = 255;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr int kIconResource = 1;

constexpr char kFileValue[] = "filename";
constexpr char kSourceValue[] = "source";
constexpr char kResultValue[] = "destination";

enum ControlId : int {
    kEFile = 100,
    kLFile,
    kBOpen,
    kCBSource,
    kLSource,
    kLResult,
    kLStrings,
    kCBResult,
    kCBStrings,
    kBStart,
    kBAFiles,
    kBADirs,
    kBQuit,
    kLStatus,
    kLabel1,
    kLabel2,
    kLabel3,
};

void AddItems(HWND box, std::span<const std::string_view> names) {
    for (const std::string_view name : names)
        ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::WideFromUtf8(name).c_str()));
}

std::string ItemText(HWND box, LRESULT item) {
    const auto index = static_cast<WPARAM>(item);
    std::wstring text(static_cast<std::size_t>(::SendMessageW(box, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(::SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return win32::Utf8FromWide(text);
}

// Selects the item the text names exactly (the box's own search ignores case), so that
// the arrow keys go on from it; another text stands in the box as it is.
void SetBoxText(HWND box, const std::string& text) {
    const auto count = ::SendMessageW(box, CB_GETCOUNT, 0, 0);
    LRESULT found = CB_ERR;
    for (LRESULT item = 0; item < count && found == CB_ERR; ++item)
        if (ItemText(box, item) == text) found = item;
    ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    if (found == CB_ERR) win32::SetText(box, text);
}

std::string HomePageShown() {
    std::string_view page = about::kHomePage;
    page.remove_prefix(page.find("://") + 3);
    return std::string(page);
}

}  // namespace

TMain::TMain(FileServices& files, Desktop& desktop, std::wstring settingsKey)
    : files_(files), desktop_(desktop), settingsKey_(std::move(settingsKey)) {
    win32::RegisterFormClass(kClassName, &TMain::Procedure,
                             ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource)));
    const RECT frame = win32::WindowRectFor(kClientSize, kStyle, 0);
    handle_ = ::CreateWindowExW(0, kClassName, win32::WideFromUtf8(about::kApplicationTitle).c_str(), kStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    CreateComponents();
    Guarded([this] { FormCreate(); });
}

TMain::~TMain() {
    if (handle_) ::DestroyWindow(handle_);
}

// Created in tab order, so that Tab goes from the file field to "Выход".
void TMain::CreateComponents() {
    using win32::MakeButton, win32::MakeComboBox, win32::MakeLabel;
    EFile = win32::MakeEdit(handle_, kEFile, {80, 16, 249, 21});
    BOpen = MakeButton(handle_, kBOpen, "Открыть", {336, 15, 78, 23});
    CBSource = MakeComboBox(handle_, kCBSource, {80, 48, 177, 21});
    CBResult = MakeComboBox(handle_, kCBResult, {80, 80, 177, 21});
    CBStrings = MakeComboBox(handle_, kCBStrings, {80, 112, 177, 21});
    BStart = MakeButton(handle_, kBStart, "Пуск", {13, 184, 90, 25});
    BAFiles = MakeButton(handle_, kBAFiles, "Все файлы", {115, 184, 90, 25});
    BADirs = MakeButton(handle_, kBADirs, "Все каталоги", {217, 184, 90, 25});
    BQuit = MakeButton(handle_, kBQuit, "Выход", {319, 184, 90, 25});
    LFile = MakeLabel(handle_, kLFile, "Файл :", {10, 21, 65, 13}, SS_RIGHT);
    LSource = MakeLabel(handle_, kLSource, "Кодировка :", {10, 53, 65, 13}, SS_RIGHT);
    LResult = MakeLabel(handle_, kLResult, "Результат :", {10, 85, 65, 13}, SS_RIGHT);
    LStrings = MakeLabel(handle_, kLStrings, "Строки :", {10, 117, 65, 13}, SS_RIGHT);
    LStatus = MakeLabel(handle_, kLStatus, "Обработано файлов: 0", {14, 152, 401, 21}, SS_LEFT);
    Label1 = MakeLabel(handle_, kLabel1, about::kCredit, {269, 64, 145, 17}, SS_CENTER);
    Label2 = MakeLabel(handle_, kLabel2, HomePageShown(), {269, 98, 145, 23}, SS_CENTER);
    Label3 = MakeLabel(handle_, kLabel3, about::kEmail, {269, 116, 145, 16}, SS_CENTER);
    for (const HWND link : {Label2, Label3})
        ::SendMessageW(link, WM_SETFONT, reinterpret_cast<WPARAM>(win32::LinkFont()), FALSE);
    AddItems(CBSource, kSourceBoxItems);
    AddItems(CBResult, EncodingNames);
    AddItems(CBStrings, LineModeNames);
}

void TMain::Show() {
    win32::CentreOnScreen(handle_);
    ::ShowWindow(handle_, SW_SHOWNORMAL);
    ::SetFocus(EFile);
    ::SendMessageW(EFile, EM_SETSEL, 0, -1);
}

template <typename Handler>
void TMain::Guarded(Handler handler) {
    try {
        handler();
    } catch (const SettingsError& error) {
        desktop_.ShowError(handle_, error.what());
    }
}

void TMain::SetStatus(std::string_view text) {
    win32::SetText(LStatus, text);
    ::RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TMain::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    Error->Display(caption, kind, detail);
}

int TMain::AskYesNo(std::string_view caption, std::string_view text) { return YesNo->AskYesNo(caption, text); }

// The store is opened before the first field is set, for setting the file field writes.
void TMain::FormCreate() {
    ::DragAcceptFiles(handle_, TRUE);
    store_ = std::make_unique<RegistryStore>(HKEY_CURRENT_USER, settingsKey_);
    SetFileText(store_->ReadString(kFileValue, ""));
    SetBoxText(CBSource, store_->ReadString(kSourceValue, NameOf(Encoding::kKoi8r)));
    SetBoxText(CBResult, store_->ReadString(kResultValue, NameOf(Encoding::kWindows)));
    SetBoxText(CBStrings, std::string(NameOf(LineMode::kKeepLineBreaks)));
}

void TMain::FormClose() { store_.reset(); }

void TMain::BQuitClick() { ::SendMessageW(handle_, WM_CLOSE, 0, 0); }

// Setting the text it already holds is no change, so nothing is written then.
void TMain::SetFileText(const std::string& text) {
    if (win32::TextOf(EFile) != text) win32::SetText(EFile, text);
}

void TMain::EFileChange() {
    if (store_) store_->WriteString(kFileValue, win32::TextOf(EFile));
}

void TMain::CBSourceChange() {
    if (store_) store_->WriteString(kSourceValue, win32::TextOf(CBSource));
}

void TMain::CBResultChange() {
    if (store_) store_->WriteString(kResultValue, win32::TextOf(CBResult));
}

// A cancelled dialog leaves the field as it was.
void TMain::BOpenClick() {
    if (const auto chosen = desktop_.PickFile(handle_)) SetFileText(*chosen);
}

void TMain::RunCommand(CommandKind kind) {
    RecodeContext context{files_, *this, backup_};
    const std::string source = win32::TextOf(CBSource);
    const std::string result = win32::TextOf(CBResult);
    const std::string lineMode = win32::TextOf(CBStrings);
    RunWindowCommand(context, kind, win32::TextOf(EFile), BoxTexts{source, result, lineMode});
}

void TMain::BStartClick() { RunCommand(CommandKind::kOneFile); }

void TMain::BAFilesClick() { RunCommand(CommandKind::kFolder); }

void TMain::BADirsClick() { RunCommand(CommandKind::kTree); }

void TMain::Label2Click() { desktop_.Open(handle_, about::kHomePage); }

void TMain::Label3Click() { desktop_.Open(handle_, std::string("mailto:") + about::kEmail); }

// Each name shorter than 255 characters is set in turn; the last one stays.
void TMain::DropFiles(HDROP drop) {
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        if (length >= kDroppedNameLimit) continue;
        std::wstring name(length + 1, L'\0');
        name.resize(::DragQueryFileW(drop, i, name.data(), length + 1));
        SetFileText(win32::Utf8FromWide(name));
    }
    ::DragFinish(drop);
}

// A box's selection changes before its text does, so the text is set from the new item first.
void TMain::OnCommand(HWND control, WORD code) {
    if (code == CBN_SELCHANGE && (control == CBSource || control == CBResult)) {
        const LRESULT item = ::SendMessageW(control, CB_GETCURSEL, 0, 0);
        if (item != CB_ERR) win32::SetText(control, ItemText(control, item));
    }
    const bool boxChanged = code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
    if (control == EFile && code == EN_CHANGE) Guarded([this] { EFileChange(); });
    if (control == CBSource && boxChanged) Guarded([this] { CBSourceChange(); });
    if (control == CBResult && boxChanged) Guarded([this] { CBResultChange(); });
    if (code == BN_CLICKED) {
        if (control == BOpen) Guarded([this] { BOpenClick(); });
        if (control == BStart) Guarded([this] { BStartClick(); });
        if (control == BAFiles) Guarded([this] { BAFilesClick(); });
        if (control == BADirs) Guarded([this] { BADirsClick(); });
        if (control == BQuit) Guarded([this] { BQuitClick(); });
    }
    if (code == STN_CLICKED && control == Label2) Guarded([this] { Label2Click(); });
    if (code == STN_CLICKED && control == Label3) Guarded([this] { Label3Click(); });
}

LRESULT TMain::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const auto control = reinterpret_cast<HWND>(lParam);
            // Enter comes as IDOK (no button is a default one) and presses the focused
            // button; Enter elsewhere and Esc (IDCANCEL) start nothing.
            if (control == nullptr) {
                const HWND focused = ::GetFocus();
                const bool onButton = focused == BOpen || focused == BStart || focused == BAFiles ||
                                      focused == BADirs || focused == BQuit;
                if (LOWORD(wParam) == IDOK && onButton) ::SendMessageW(focused, BM_CLICK, 0, 0);
                return 0;
            }
            OnCommand(control, HIWORD(wParam));
            return 0;
        }
        case WM_CTLCOLORSTATIC: {
            const auto control = reinterpret_cast<HWND>(lParam);
            if (control != Label2 && control != Label3) break;
            const auto dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, kLinkColour);
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_SETCURSOR: {
            const auto over = reinterpret_cast<HWND>(wParam);
            if (over != Label2 && over != Label3) break;
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        case WM_DROPFILES:
            Guarded([this, wParam] { DropFiles(reinterpret_cast<HDROP>(wParam)); });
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
