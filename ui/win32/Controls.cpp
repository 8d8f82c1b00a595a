/*
 * Turns a form description into child windows and maps between the two. BuildControls creates the
 * children and then calls LayOut, which can run again when the dpi changes. A control's index in
 * description.controls decides its identifier, and BuildControls, LayOut, IdOf and ControlOf
 * depend on that, so the description must keep its order while a window uses it. Text is UTF-8 on
 * the program's side and is converted at the calls into Windows.
 */
#include "ui/win32/Controls.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/win32/WideText.h"
#include "ui/FormLayout.h"
#include "ui/Forms.h"
#include "ui/win32/Dpi.h"

namespace velmora::win32 {
namespace {

// Control 0 gets 100, control 2 gets 102. Starting here keeps the identifiers clear of 0, which
// IdOf returns for an unknown name, and of IDOK and IDCANCEL (1 and 2), which the dialog manager
// sends.
constexpr int kFirstId = 100;

// One font a dpi and cut, kept for the program's run.
HFONT FontFor(int dpi, bool underlined) {
    static std::map<std::pair<int, bool>, HFONT> fonts;
    // A new key starts as a null handle, so the font is created on first use, and tried again next
    // time if creation failed. Controls share these handles, so callers must not delete them.
    HFONT& font = fonts[{dpi, underlined}];
    if (font == nullptr)
        font = ::CreateFontW(form::FontHeight(dpi), 0, 0, 0, FW_NORMAL, FALSE, underlined, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                             L"MS Sans Serif");
    return font;
}

// Children start with no size or place; LayOut gives them both. For a child window the menu
// argument carries its identifier.
HWND MakeChild(HWND parent, int id, const wchar_t* windowClass, std::string_view text, DWORD style) {
    return ::CreateWindowExW(0, windowClass, WideFromUtf8(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                             parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                             nullptr);
}

// Labels cut what does not fit; only the dialogs' texts wrap between words.
DWORD LabelStyle(const form::Control& control) {
    // SS_NOPREFIX shows an ampersand as itself instead of underlining the next letter; SS_NOTIFY
    // lets a label report clicks to its parent.
    const DWORD style = SS_NOPREFIX | SS_NOTIFY;
    switch (control.alignment) {
        case form::Alignment::kRight:
            return style | SS_RIGHT;
        case form::Alignment::kCentre:
            return style | SS_CENTER;
        case form::Alignment::kLeft:
            break;
    }
    return style | (control.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP);
}

void MakeComboBox(HWND parent, int id, const form::Control& control) {
    const HWND box = MakeChild(parent, id, L"COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL);
    ::SendMessageW(box, CB_LIMITTEXT, form::kMaxTextLength, 0);
    for (const std::string_view item : control.items)
        ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
}

void MakeControl(HWND parent, int id, const form::Control& control) {
    switch (control.kind) {
        case form::Kind::kEdit:
            MakeChild(parent, id, L"EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL);
            return;
        case form::Kind::kButton:
            MakeChild(parent, id, L"BUTTON", control.caption, WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY);
            return;
        case form::Kind::kComboBox:
            MakeComboBox(parent, id, control);
            return;
        case form::Kind::kLink:
        case form::Kind::kLabel:
            MakeChild(parent, id, L"STATIC", control.caption, LabelStyle(control));
            return;
    }
}

}  // namespace

HFONT FormFont(int dpi) { return FontFor(dpi, false); }

HFONT LinkFont(int dpi) { return FontFor(dpi, true); }

// The first registration of a name wins: a later call with another procedure or icon changes
// nothing.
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

void CentreOnScreen(HWND window) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    ::GetWindowRect(window, &frame);
    // Half the spare space goes on each side: a window 400 wide in a work area from 0 to 1920
    // starts at 760. One larger than the work area starts before its edge.
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A field's label comes just before it, where screen readers look for the field's name;
// the controls without a tab stop and without a field come last.
void BuildControls(HWND parent, const form::Form& description, int dpi) {
    std::vector<const form::Control*> tabStops;
    for (const form::Control& control : description.controls)
        if (control.tabOrder != form::kNoTabStop) tabStops.push_back(&control);
    std::sort(tabStops.begin(), tabStops.end(), [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
    std::vector<const form::Control*> order;
    for (const form::Control* stop : tabStops) {
        if (const form::Control* label = form::LabelOf(description, stop->name)) order.push_back(label);
        order.push_back(stop);
    }
    for (const form::Control& control : description.controls)
        if (std::find(order.begin(), order.end(), &control) == order.end()) order.push_back(&control);
    // The identifier follows the place in the description, not the order of creation, so the
    // sorting does not disturb IdOf or ControlOf.
    for (const form::Control* control : order)
        MakeControl(parent, kFirstId + static_cast<int>(control - description.controls.data()), *control);
    LayOut(parent, description, dpi);
}

// A box's list is part of its window, and its items take their height apart from the font.
void LayOut(HWND parent, const form::Form& description, int dpi) {
    for (std::size_t i = 0; i < description.controls.size(); ++i) {
        const form::Control& control = description.controls[i];
        const HWND child = ::GetDlgItem(parent, kFirstId + static_cast<int>(i));
        const HFONT font = control.kind == form::Kind::kLink ? LinkFont(dpi) : FormFont(dpi);
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        // Index 0 means the items of the list; the box's own field would be -1.
        if (control.kind == form::Kind::kComboBox) ::SendMessageW(child, CB_SETITEMHEIGHT, 0, form::ItemHeight(dpi));
        const form::Rect place = form::PlaceOf(control, dpi);
        ::SetWindowPos(child, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The description gives only the client area, so the frame is worked out from the styles the
    // window really has.
    const auto style = static_cast<DWORD>(::GetWindowLongW(parent, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(::GetWindowLongW(parent, GWL_EXSTYLE));
    const SIZE client{form::Scaled(description.clientWidth, dpi), form::Scaled(description.clientHeight, dpi)};
    const RECT frame = WindowRectFor(client, style, extendedStyle, dpi);
    ::SetWindowPos(parent, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int IdOf(const form::Form& description, std::string_view name) {
    const form::Control* control = form::Find(description, name);
    // With 0, GetDlgItem finds none of these controls, so BindChildren leaves such a member null.
    return control == nullptr ? 0 : kFirstId + static_cast<int>(control - description.controls.data());
}

const form::Control* ControlOf(const form::Form& description, HWND child) {
    // A null window has the identifier 0, which gives -100 and so no control. The parent is not
    // looked at: the caller must know that the child belongs to this form.
    const int index = ::GetDlgCtrlID(child) - kFirstId;
    if (index < 0 || static_cast<std::size_t>(index) >= description.controls.size()) return nullptr;
    return &description.controls[static_cast<std::size_t>(index)];
}

std::string TextOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    // One more place is for the terminating zero. The length may be larger than the text, so the
    // count GetWindowTextW returns, which leaves out the zero, sets the final size.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return Utf8FromWide(text);
}

void SetText(HWND window, std::string_view text) { ::SetWindowTextW(window, WideFromUtf8(text).c_str()); }

}  // namespace velmora::win32
