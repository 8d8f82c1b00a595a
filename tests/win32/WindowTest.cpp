#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <chrono>
#include <deque>
#include <functional>

#include "engine/Encodings.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32FileServices.h"
#include "tests/support/FaultyFileServices.h"
#include "tests/support/Gate.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/TempFolder.h"
#include "tests/win32/KeyAccess.h"
#include "ui/Forms.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Forms.h"

namespace velmora {
namespace {

using testing::Gate;
using testing::ReadFile;
using testing::WriteFile;
using win32::TextOf;

constexpr wchar_t kKey[] = L"Software\\Velmora\\Tests\\Window";

// The shell as the window sees it, recorded.
class RecordingDesktop final : public Desktop {
public:
    void Open(HWND, std::string_view target) override { opened.emplace_back(target); }
    void ShowError(HWND, std::string_view message) override { errors.emplace_back(message); }
    std::optional<std::string> PickFile(HWND) override { return picked; }
    std::vector<std::string> opened, errors;
    std::optional<std::string> picked;
};

// What to do in each modal dialog as it shows, in order; run from a timer inside its loop,
// which goes on until every step has run.
std::deque<std::function<void()>> dialogSteps;

void CALLBACK RunDialogStep(HWND, UINT, UINT_PTR timer, DWORD) {
    const bool showing = ::IsWindowVisible(Error->Handle()) || ::IsWindowVisible(YesNo->Handle());
    if (!showing || dialogSteps.empty()) return;
    const auto step = std::move(dialogSteps.front());
    dialogSteps.pop_front();
    if (dialogSteps.empty()) ::KillTimer(nullptr, timer);
    step();
}

// Serves the thread's messages as the program's loop does, until done says yes; false if it
// has not within the time.
bool ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds time = std::chrono::seconds(60)) {
    const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(time.count());
    while (!done()) {
        if (::GetTickCount64() > until) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) Main->Dispatch(message);
    }
    return true;
}

bool CommandEnds() {
    return ServeUntil([] { return !Main->Running(); });
}

// The tooltip the window gave the control, and its text.
std::string TipText(HWND window, HWND control) {
    HWND tip = nullptr;
    while ((tip = ::FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) != nullptr &&
           ::GetWindow(tip, GW_OWNER) != window) {
    }
    wchar_t text[1024] = {};
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return win32::Utf8FromWide(text);
}

// The status line's whole text, which its tooltip holds when the line is too short for it.
std::string WholeStatus() {
    const std::string tip = TipText(Main->Handle(), Main->LStatus);
    return tip.empty() ? TextOf(Main->LStatus) : tip;
}

// Keys go through the dialog's own loop, as a user's would.
void Press(HWND window, WPARAM key) {
    ::PostMessageW(window, WM_KEYDOWN, key, 0);
    ::PostMessageW(window, WM_KEYUP, key, 0);
}

class Window : public ::testing::Test {
protected:
    Window() { ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
    ~Window() override {
        forms_.reset();
        testing::SetKeyAccess(kKey, testing::kFullAccess);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
        dialogSteps.clear();
    }
    // A second start ends the first one's forms before it makes its own.
    void Start() {
        forms_.reset();
        forms_ = std::make_unique<Forms>(files, desktop, kKey);
    }
    // A command it starts is at work on its own thread when this returns.
    void Click(HWND button) {
        if (!dialogSteps.empty()) ::SetTimer(nullptr, 0, 10, RunDialogStep);
        ::SendMessageW(button, BM_CLICK, 0, 0);
    }
    // A user's choice of an item in a box's list.
    void Choose(HWND box, int item) {
        ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        ::SendMessageW(Main->Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(box), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(box));
    }
    std::optional<std::string> Stored(const wchar_t* name) {
        wchar_t data[512] = {};
        DWORD size = sizeof data - sizeof(wchar_t);
        if (::RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_ANY, nullptr, data, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return win32::Utf8FromWide(data);
    }

    Win32FileServices real;
    testing::FaultyFileServices files{real};
    RecordingDesktop desktop;
    testing::TempFolder folder;

private:
    std::unique_ptr<Forms> forms_;
};

RECT PlaceOf(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW LogFontOf(HWND control) {
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

std::wstring FontOf(HWND control) { return LogFontOf(control).lfFaceName; }

// As the system tells a window that it went onto a screen of other dots per inch.
void MoveToDpi(HWND window, int dpi) {
    RECT place{};
    ::GetWindowRect(window, &place);
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
}

TEST_F(Window, FirstStartShowsTheDefaultsAndStoresNothing) {
    Start();
    EXPECT_EQ(TextOf(Main->EFile), "");
    EXPECT_EQ(TextOf(Main->CBSource), "KOI8-R");
    EXPECT_EQ(TextOf(Main->CBResult), "Windows");
    EXPECT_EQ(TextOf(Main->CBStrings), "Не трогать");
    EXPECT_EQ(TextOf(Main->LStatus), "Обработано файлов: 0");
    EXPECT_EQ(Stored(L"filename"), std::nullopt);
    EXPECT_EQ(Stored(L"source"), std::nullopt);
    EXPECT_EQ(FontOf(Main->BStart), L"MS Sans Serif");
    EXPECT_EQ(FontOf(Error->Label2), L"MS Sans Serif");
}

// A key the user may only read: the window shows what it holds, and the file name it
// writes back fails by its name.
TEST_F(Window, AReadOnlyStoreIsShownAndItsFailedWriteNamed) {
    Start();
    win32::SetText(Main->EFile, "C:\\Тексты\\a.txt");
    Choose(Main->CBSource, 1);
    Start();
    ASSERT_TRUE(testing::SetKeyAccess(kKey, testing::kReadOnly));
    Start();
    EXPECT_EQ(TextOf(Main->EFile), "C:\\Тексты\\a.txt");
    EXPECT_EQ(TextOf(Main->CBSource), kSourceBoxItems[1]);
    EXPECT_EQ(TextOf(Main->CBResult), "Windows");
    EXPECT_EQ(desktop.errors, std::vector<std::string>{"Failed to set data for 'filename'"});
}

std::string ItemText(HWND box, WPARAM item) {
    std::wstring text(static_cast<std::size_t>(::SendMessageW(box, CB_GETLBTEXTLEN, item, 0)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(::SendMessageW(box, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()))));
    return win32::Utf8FromWide(text);
}

// Every control of the three forms as the description has it: place, caption, items, tab
// order; and on a screen of more dots per inch, places and fonts grown with them. The frame
// there is the test's screen's own, so the window's size is checked at 96 only.
TEST_F(Window, EveryControlIsDrawnAsDescribed) {
    for (const int dpi : {96, 144, 192}) {
        Start();
        const std::pair<HWND, const form::Form*> forms[] = {{Main->Handle(), &form::MainForm()},
                                                            {Error->Handle(), &form::ErrorForm()},
                                                            {YesNo->Handle(), &form::YesNoForm()}};
        for (const auto& [window, description] : forms) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi");
            if (dpi != form::kDesignDpi) MoveToDpi(window, dpi);
            RECT client{};
            ::GetClientRect(window, &client);
            const std::pair<LONG, LONG> size(description->clientWidth, description->clientHeight);
            if (dpi == form::kDesignDpi) {
                EXPECT_EQ(std::pair(client.right, client.bottom), size);
            }
            std::vector<std::pair<int, std::string_view>> stops;
            for (const form::Control& control : description->controls) {
                SCOPED_TRACE(std::string(description->name) + "." + std::string(control.name));
                const HWND child = ::GetDlgItem(window, win32::IdOf(*description, control.name));
                ASSERT_NE(child, nullptr);
                const RECT place = PlaceOf(child);
                const form::Rect rect = form::Scaled(control.rect, dpi);
                EXPECT_EQ(LogFontOf(child).lfHeight, form::FontHeight(dpi));
                EXPECT_EQ((std::array{place.left, place.top, place.right - place.left}),
                          (std::array<LONG, 3>{rect.left, rect.top, rect.width}));
                if (control.kind == form::Kind::kComboBox) {
                    std::vector<std::string> items;
                    const auto count = static_cast<WPARAM>(::SendMessageW(child, CB_GETCOUNT, 0, 0));
                    for (WPARAM i = 0; i < count; ++i) items.push_back(ItemText(child, i));
                    EXPECT_EQ(items, std::vector<std::string>(control.items.begin(), control.items.end()));
                } else {
                    EXPECT_EQ(place.bottom - place.top, rect.height);
                }
                if (control.kind != form::Kind::kEdit && control.kind != form::Kind::kComboBox) {
                    EXPECT_EQ(TextOf(child), control.caption);
                }
                if (control.tabOrder != form::kNoTabStop) stops.emplace_back(control.tabOrder, control.name);
            }
            std::sort(stops.begin(), stops.end());
            std::vector<std::string> described, visited;
            for (const auto& stop : stops) described.emplace_back(stop.second);
            const HWND first = ::GetNextDlgTabItem(window, nullptr, FALSE);
            HWND child = first;
            do {
                visited.emplace_back(win32::ControlOf(*description, child)->name);
                child = ::GetNextDlgTabItem(window, child, FALSE);
            } while (child != first && visited.size() <= described.size());
            EXPECT_EQ(visited, described) << description->name;
        }
    }
}

// After a dialog the focus is back on the button, so Enter presses it again: through the
// window's dialog manager, as the program's message loop passes keys on.
TEST_F(Window, AfterADialogEnterPressesTheFocusedButtonAgain) {
    for (const bool withFile : {false, true}) {
        Start();
        Main->Show();
        const std::string path = folder / "report.txt";
        WriteFile(path, "\xF0\xD2\xC9\xD7\xC5\xD4");
        win32::SetText(Main->EFile, withFile ? path : "");
        ::SetFocus(Main->BStart);
        int shown = 0;
        const auto answer = [&] {
            ++shown;
            Press(::GetFocus(), VK_RETURN);
        };
        const auto enter = [&] {
            dialogSteps.push_back(answer);
            ::SetTimer(nullptr, 0, 10, RunDialogStep);
            MSG key{::GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
            Main->PreTranslate(key);
            ASSERT_TRUE(CommandEnds());
        };
        enter();
        EXPECT_EQ(::GetFocus(), Main->BStart) << (withFile ? "after the backup question" : "after an error");
        enter();
        EXPECT_EQ(shown, 2) << (withFile ? "after the backup question" : "after an error");
    }
}

// The whole way of a user: a typed path, "Пуск", the backup question, the registry.
TEST_F(Window, StartRecodesTheTypedFileAndRemembersTheChoices) {
    Start();
    const std::string path = folder / "Отчёт.txt";
    WriteFile(path, "\xF0\xD2\xC9\xD7\xC5\xD4");
    win32::SetText(Main->EFile, path);
    Choose(Main->CBSource, 3);
    Choose(Main->CBResult, 1);
    std::string question;
    dialogSteps.push_back([&] {
        question = TextOf(YesNo->Label1);
        ::SendMessageW(YesNo->Button1, BM_CLICK, 0, 0);
    });
    Click(Main->BStart);
    ASSERT_TRUE(CommandEnds());
    EXPECT_EQ(question, "Сохранить копию исходного файла?\r\n\r\nКопия будет иметь имя с расширением .BAK");
    EXPECT_EQ(ReadFile(path), "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(ReadFile(path + ".bak"), "\xF0\xD2\xC9\xD7\xC5\xD4");
    EXPECT_EQ(TextOf(Main->LStatus), "Готово");
    EXPECT_EQ(Stored(L"filename"), path);
    EXPECT_EQ(Stored(L"source"), "KOI8-R");
    EXPECT_EQ(Stored(L"destination"), "Windows");
}

// Enter presses the focused button, Esc nothing; the focus comes back where it was left.
TEST_F(Window, DialogsAnswerEnterOnTheFocusedButtonAndIgnoreEsc) {
    Start();
    dialogSteps.push_back([] {
        Press(YesNo->Button1, VK_ESCAPE);
        Press(YesNo->Button1, VK_TAB);
        Press(YesNo->Button2, VK_RETURN);
    });
    ::SetTimer(nullptr, 0, 10, RunDialogStep);
    EXPECT_EQ(Main->AskYesNo("Вопрос", "Первый?"), Answer::kNo);

    HWND focused = nullptr;
    dialogSteps.push_back([&] {
        focused = ::GetFocus();
        ::PostMessageW(YesNo->Handle(), WM_CLOSE, 0, 0);
    });
    ::SetTimer(nullptr, 0, 10, RunDialogStep);
    EXPECT_EQ(Main->AskYesNo("Вопрос", "Второй?"), Answer::kClosed);
    EXPECT_EQ(focused, YesNo->Button2);
    EXPECT_TRUE(::IsWindowEnabled(Main->Handle()));
}

TEST_F(Window, AnEmptyFieldGivesTheErrorDialogThenDone) {
    Start();
    std::vector<std::string> shown;
    dialogSteps.push_back([&] {
        shown = {TextOf(Error->Handle()), TextOf(Error->Label1), TextOf(Error->Label2)};
        Press(Error->Button1, VK_SPACE);
    });
    Click(Main->BStart);
    ASSERT_TRUE(CommandEnds());
    EXPECT_EQ(shown, (std::vector<std::string>{"Произошла ошибка", "Введена неверная информация",
                                               "Сначала нужно указать имя файла для перекодировки"}));
    EXPECT_EQ(TextOf(Main->LStatus), "Готово");
}

// The source box's last item detects each file's encoding; a file it cannot be sure of is
// refused and kept, and the item is remembered like any other source.
TEST_F(Window, DetectedSourceRefusesAFileItCannotBeSureOf) {
    Start();
    const std::string path = folder / "one.txt";
    WriteFile(path, "\xDF");
    win32::SetText(Main->EFile, path);
    Choose(Main->CBSource, static_cast<int>(kSourceBoxItems.size()) - 1);
    std::vector<std::string> shown;
    dialogSteps.push_back([&] {
        shown = {TextOf(Error->Label1), TextOf(Error->Label2)};
        Press(Error->Button1, VK_SPACE);
    });
    Click(Main->BStart);
    ASSERT_TRUE(CommandEnds());
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Введена неверная информация",
                         "Кодировка файла " + path + " не определена уверенно: «DOS, OS/2» или «Windows»"}));
    EXPECT_EQ(ReadFile(path), "\xDF");
    EXPECT_EQ(TextOf(Main->LStatus), "Готово");
    EXPECT_EQ(Stored(L"source"), "Автоопределение");
}

// An HDROP made in this process, as the shell would hand it over.
HGLOBAL MakeDrop(const std::vector<std::wstring>& names) {
    std::wstring list;
    for (const std::wstring& name : names) list += name + L'\0';
    list += L'\0';
    const HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::copy(list.begin(), list.end(), reinterpret_cast<wchar_t*>(drop + 1));
    ::GlobalUnlock(memory);
    return memory;
}

TEST_F(Window, DroppedNamesShorterThan255CharactersFillTheField) {
    Start();
    const std::wstring longest = L"C:\\" + std::wstring(250, L'ж') + L".txt";  // 257 characters
    const std::wstring fits = L"C:\\" + std::wstring(247, L'ж') + L".txt";     // 254 characters
    ::SendMessageW(Main->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({L"C:\\a.txt", fits, longest})), 0);
    EXPECT_EQ(TextOf(Main->EFile), win32::Utf8FromWide(fits));
    EXPECT_EQ(Stored(L"filename"), win32::Utf8FromWide(fits));
    const std::wstring exactly255 = L"C:\\" + std::wstring(248, L'ж') + L".txt";
    ::SendMessageW(Main->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({exactly255})), 0);
    EXPECT_EQ(TextOf(Main->EFile), win32::Utf8FromWide(fits));
}

TEST_F(Window, LinksOpenThroughTheShellAndAPickedFileFillsTheField) {
    Start();
    ::SendMessageW(Main->Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(Main->Label2), STN_CLICKED),
                   reinterpret_cast<LPARAM>(Main->Label2));
    ::SendMessageW(Main->Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(Main->Label3), STN_CLICKED),
                   reinterpret_cast<LPARAM>(Main->Label3));
    EXPECT_EQ(desktop.opened,
              (std::vector<std::string>{"https://www.example.org/velmora", "mailto:velmora@example.org"}));
    win32::SetText(Main->EFile, "typed.txt");
    Click(Main->BOpen);
    EXPECT_EQ(TextOf(Main->EFile), "typed.txt");
    desktop.picked = "C:\\Тексты\\report.txt";
    Click(Main->BOpen);
    EXPECT_EQ(TextOf(Main->EFile), "C:\\Тексты\\report.txt");
}

// A value of the wrong type ends the start at its field; the window opens all the same.
TEST_F(Window, ASettingOfTheWrongTypeIsShownAndStopsFillingTheFields) {
    HKEY key = nullptr;
    ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    ::RegSetValueExW(key, L"source", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"iso8859-5"), 20);
    const DWORD number = 1;
    ::RegSetValueExW(key, L"destination", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    ::RegCloseKey(key);
    Start();
    EXPECT_EQ(desktop.errors, std::vector<std::string>{"Invalid data type for 'destination'"});
    EXPECT_EQ(TextOf(Main->CBSource), "iso8859-5");
    EXPECT_EQ(TextOf(Main->CBResult), "");
    EXPECT_EQ(TextOf(Main->CBStrings), "");
}

// A long tree run, held at one file: the window paints and answers meanwhile, the status
// line counts the files, no second command starts, and "Выход", Esc or the close box stop
// the run after that file. Every file then holds its old or its new text, the files
// before the stop are put in place with their batch, the status tells how many, and the
// window stays.
TEST_F(Window, ALongRunKeepsTheWindowAnsweringAndStopsWhole) {
    constexpr std::string_view kOld = "\xF0\xD2\xC9\xD7\xC5\xD4";
    constexpr std::string_view kNew = "\xCF\xF0\xE8\xE2\xE5\xF2";
    constexpr int kHeldAt = 180;  // in the middle of m's batch, after the top folder's
    for (const std::string how : {"Выход", "Esc", "close box"}) {
        SCOPED_TRACE(how);
        testing::TempFolder tree;
        std::vector<std::string> names;
        for (const auto& [sub, count] : {std::pair("", 100), std::pair("m", 150), std::pair("z", 50)}) {
            if (*sub != '\0') ::CreateDirectoryW(win32::WideFromUtf8(tree / sub).c_str(), nullptr);
            for (int i = 0; i < count; ++i) {
                char name[16];
                std::snprintf(name, sizeof name, "f%03d.txt", i);
                names.push_back(tree / (*sub != '\0' ? std::string(sub) + "\\" + name : std::string(name)));
            }
        }
        for (const std::string& name : names) WriteFile(name, kOld);
        Gate gate;
        int opened = 0;
        files.beforeCall = [&](testing::FaultyFileServices::Op op, int) {
            if (op == testing::FaultyFileServices::Op::kOpen && ++opened == kHeldAt) gate.Hold();
        };
        Start();
        Main->Show();
        win32::SetText(Main->EFile, names.front());
        dialogSteps = {[] { Press(YesNo->Button1, VK_SPACE); }, [] { Press(YesNo->Button2, VK_SPACE); }};
        Click(Main->BADirs);
        ASSERT_TRUE(ServeUntil([&] { return gate.held.load(); }));

        ::InvalidateRect(Main->Handle(), nullptr, TRUE);
        EXPECT_TRUE(ServeUntil([] {
            RECT dirty{};
            return !::GetUpdateRect(Main->Handle(), &dirty, FALSE);
        }));
        EXPECT_TRUE(ServeUntil([] { return WholeStatus().starts_with("[180] Обработка файла "); })) << WholeStatus();
        Click(Main->BStart);  // starts nothing
        if (how == "Выход") Click(Main->BQuit);
        if (how == "Esc") {
            MSG key{Main->EFile, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
            EXPECT_TRUE(Main->PreTranslate(key));
        }
        if (how == "close box") ::SendMessageW(Main->Handle(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(::IsWindowVisible(Main->Handle()));
        EXPECT_TRUE(Main->Running());
        gate.Release();
        ASSERT_TRUE(CommandEnds());

        EXPECT_EQ(TextOf(Main->LStatus), "Остановлено. Обработано файлов: 180");
        int recoded = 0;
        for (const std::string& name : names) {
            const std::string bytes = ReadFile(name);
            EXPECT_TRUE(bytes == kOld || bytes == kNew) << name;
            if (bytes == kNew) ++recoded;
        }
        EXPECT_EQ(recoded, kHeldAt);
        for (const std::string sub : {"", "m", "z"}) {
            for (const std::string& name : testing::FolderNames(sub.empty() ? tree.path() : tree / sub))
                EXPECT_TRUE(name.ends_with(".txt") || name == "m" || name == "z") << name;
        }
        EXPECT_TRUE(::IsWindowVisible(Main->Handle()));
        EXPECT_TRUE(dialogSteps.empty());
        files.beforeCall = nullptr;
    }
}

// A status too long for its line loses its middle, and its tooltip holds the whole; a
// short one is shown as it is, with no tooltip.
TEST_F(Window, ALongStatusIsElidedInTheMiddle) {
    Start();
    std::string whole = "Обработка файла C:\\Тексты\\";
    for (int i = 0; i < 120; ++i) whole += "д";
    whole += "\\конец.txt";
    Main->SetStatus(whole);
    const std::string shown = TextOf(Main->LStatus);
    EXPECT_NE(shown.find("…"), std::string::npos) << shown;
    EXPECT_TRUE(shown.starts_with("Обработка файла C:\\")) << shown;
    EXPECT_TRUE(shown.ends_with("\\конец.txt")) << shown;
    const std::wstring wide = win32::WideFromUtf8(shown);
    const HDC dc = ::GetDC(Main->LStatus);
    ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(Main->LStatus, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    ::ReleaseDC(Main->LStatus, dc);
    RECT line{};
    ::GetClientRect(Main->LStatus, &line);
    EXPECT_LE(size.cx, line.right);
    EXPECT_EQ(TipText(Main->Handle(), Main->LStatus), whole);
    Main->SetStatus("Готово");
    EXPECT_EQ(TextOf(Main->LStatus), "Готово");
    EXPECT_EQ(TipText(Main->Handle(), Main->LStatus), "");
}

TEST_F(Window, CtrlOOpensTheFileDialog) {
    Start();
    desktop.picked = "C:\\Тексты\\report.txt";
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE withControl[256];
    std::copy(std::begin(keys), std::end(keys), withControl);
    withControl[VK_CONTROL] = 0x80;
    ::SetKeyboardState(withControl);
    MSG key{Main->EFile, WM_KEYDOWN, 'O', 0, 0, {}};
    const bool handled = Main->PreTranslate(key);
    ::SetKeyboardState(keys);
    EXPECT_TRUE(handled);
    EXPECT_EQ(TextOf(Main->EFile), "C:\\Тексты\\report.txt");
}

// Screen readers name a field by the label just before it.
TEST_F(Window, EachFieldComesRightAfterItsLabel) {
    Start();
    const std::pair<HWND, HWND> fields[] = {{Main->EFile, Main->LFile},
                                            {Main->CBSource, Main->LSource},
                                            {Main->CBResult, Main->LResult},
                                            {Main->CBStrings, Main->LStrings}};
    for (const auto& [field, label] : fields) {
        EXPECT_EQ(::GetWindow(field, GW_HWNDPREV), label) << TextOf(label);
        EXPECT_FALSE(::GetWindowLongW(label, GWL_STYLE) & WS_TABSTOP);
    }
    EXPECT_EQ(TextOf(Main->LFile), "Файл :");
}

// The button Enter presses is drawn as the default one, its focus rectangle shown from
// the start; the mark follows the focus.
TEST_F(Window, TheDialogsFocusedButtonIsDrawnAsTheOneEnterPresses) {
    Start();
    const auto kinds = [] {
        const auto kind = [](HWND button) { return ::GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK; };
        return std::pair(kind(YesNo->Button1), kind(YesNo->Button2));
    };
    std::pair<LONG, LONG> first, second;
    LRESULT uiState = -1;
    dialogSteps.push_back([&] {
        first = kinds();
        uiState = ::SendMessageW(YesNo->Button1, WM_QUERYUISTATE, 0, 0);
        Press(YesNo->Button1, VK_TAB);
    });
    dialogSteps.push_back([&] {
        second = kinds();
        Press(YesNo->Button2, VK_RETURN);
    });
    ::SetTimer(nullptr, 0, 10, RunDialogStep);
    EXPECT_EQ(Main->AskYesNo("Вопрос", "Текст"), Answer::kNo);
    EXPECT_EQ(first, (std::pair<LONG, LONG>(BS_DEFPUSHBUTTON, BS_PUSHBUTTON)));
    EXPECT_EQ(second, (std::pair<LONG, LONG>(BS_PUSHBUTTON, BS_DEFPUSHBUTTON)));
    EXPECT_EQ(uiState & UISF_HIDEFOCUS, 0);
}

}  // namespace
}  // namespace velmora
