#include "Controls.h"

#include "WideText.h"

namespace velmora::win32 {
namespace {

constexpr int kFontHeight = -11;  // 8 points at 96 dots per inch
constexpr int kItemHeight = 13;
constexpr int kVisibleItems = 8;
constexpr WPARAM kMaxTextLength = 255;

HFONT MakeFont(bool underlined) {
    return ::CreateFontW(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, underlined, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

HWND MakeChild(HWND parent, int id, const wchar_t* windowClass, std::string_view text, DWORD style, Place place) {
    const HWND child = ::CreateWindowExW(
        0, windowClass, WideFromUtf8(text).c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top, place.width,
        place.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
    return child;
}

}  // namespace

HFONT FormFont() {
    static const HFONT font = MakeFont(false);
    return font;
}

HFONT LinkFont() {
    static const HFONT font = MakeFont(true);
    return font;
}

void RegisterFormClass(const wchar_t* name, WNDPROC procedure, HICON icon) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExW(::GetModuleHandleW(nullptr), name, &existing)) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hIcon = icon;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    ::RegisterClassExW(&windowClass);
}

RECT WindowRectFor(SIZE client, DWORD style, DWORD extendedStyle) {
    RECT rect{0, 0, client.cx, client.cy};
    ::AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
    return rect;
}

void CentreOnScreen(HWND window) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    ::GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Labels cut what does not fit; only the dialogs' texts wrap between words.
HWND MakeLabel(HWND parent, int id, std::string_view text, Place place, DWORD alignment, bool wordWrap) {
    DWORD style = SS_NOPREFIX | SS_NOTIFY;
    if (alignment == SS_LEFT && !wordWrap)
        style |= SS_LEFTNOWORDWRAP;
    else
        style |= alignment;
    return MakeChild(parent, id, L"STATIC", text, style, place);
}

HWND MakeButton(HWND parent, int id, std::string_view text, Place place) {
    return MakeChild(parent, id, L"BUTTON", text, WS_TABSTOP | BS_PUSHBUTTON, place);
}

HWND MakeEdit(HWND parent, int id, Place place) {
    return MakeChild(parent, id, L"EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, place);
}

HWND MakeComboBox(HWND parent, int id, Place place) {
    place.height += kItemHeight * kVisibleItems + 2;  // the open list belongs to the window
    const HWND box =
        MakeChild(parent, id, L"COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, place);
    ::SendMessageW(box, CB_SETITEMHEIGHT, 0, kItemHeight);
    ::SendMessageW(box, CB_LIMITTEXT, kMaxTextLength, 0);
    return box;
}

std::string TextOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return Utf8FromWide(text);
}

void SetText(HWND window, std::string_view text) { ::SetWindowTextW(window, WideFromUtf8(text).c_str()); }

std::string WithLineBreaks(std::string_view text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        lines += text[i];
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) lines += '\n';
    }
    return lines;
}

}  // namespace velmora::win32
