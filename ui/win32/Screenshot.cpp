// Pictures of the main window and both dialogs as BMP files, for checking that every
// text fits, and of the window during a tree run and after it was stopped.
// Usage: velmora-screenshot FOLDER
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/FaultDetails.h"
#include "engine/Texts.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32FileServices.h"
#include "ui/win32/Desktop.h"
#include "ui/win32/Forms.h"

namespace {

std::wstring outputFolder;

// Lets the windows paint themselves.
void Settle() {
    const ULONGLONG until = ::GetTickCount64() + 400;
    MSG message{};
    while (::GetTickCount64() < until) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(20);
    }
}

// Copies the window's client area from the screen into a 24-bit BMP file. The frame is
// left out: on a screen without a window manager Wine draws none.
void Capture(HWND window, const wchar_t* name) {
    RECT frame{};
    ::GetClientRect(window, &frame);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&frame), 2);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    ::SelectObject(memory, previous);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const auto rowSize = static_cast<std::size_t>((width * 3 + 3) & ~3);
    std::vector<unsigned char> pixels(rowSize * static_cast<std::size_t>(height));
    ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
                DIB_RGB_COLORS);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    if (FILE* out = ::_wfopen((outputFolder + L"\\" + name).c_str(), L"wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&header, sizeof header, 1, out);
        std::fwrite(pixels.data(), 1, pixels.size(), out);
        std::fclose(out);
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

// The name of the next error dialog's picture.
const wchar_t* errorPicture = L"error.bmp";

// Pictures the dialog that is showing, then answers it with its first button.
void CALLBACK CaptureDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    Settle();
    const bool error = ::IsWindowVisible(velmora::Error->Handle());
    Capture(error ? velmora::Error->Handle() : velmora::YesNo->Handle(), error ? errorPicture : L"yesno.bmp");
    ::PostMessageW(error ? velmora::Error->Button1 : velmora::YesNo->Button1, BM_CLICK, 0, 0);
}

// The questions of a run, pictured as they come up: the confirmation answered Да, the
// backup question Нет.
int answered = 0;

void CALLBACK AnswerRunQuestion(HWND, UINT, UINT_PTR timer, DWORD) {
    if (!::IsWindowVisible(velmora::YesNo->Handle())) return;
    ::KillTimer(nullptr, timer);
    Settle();
    Capture(velmora::YesNo->Handle(), answered == 0 ? L"run-confirm.bmp" : L"run-backup.bmp");
    ::PostMessageW(answered == 0 ? velmora::YesNo->Button1 : velmora::YesNo->Button2, BM_CLICK, 0, 0);
    if (++answered < 2) ::SetTimer(nullptr, 0, 100, AnswerRunQuestion);
}

void ServeUntil(const std::function<bool()>& done) {
    MSG message{};
    while (!done()) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) velmora::Main->Dispatch(message);
    }
}

// The files the status line counts, 0 when it counts none.
int FilesBegun() {
    const std::string status = velmora::win32::TextOf(velmora::Main->LStatus);
    if (status.empty() || status.front() != '[') return 0;
    int begun = 0;
    for (const char c : status.substr(1, status.find(']'))) {
        if (c >= '0' && c <= '9') begun = begun * 10 + (c - '0');
    }
    return begun;
}

// A tree run over many small files, pictured while it works and once "Выход" has stopped it.
void PictureARun() {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path tree = std::filesystem::path(temp) / L"velmora-screenshot-run";
    for (int sub = 0; sub < 20; ++sub) {
        const std::filesystem::path folder = sub == 0 ? tree : tree / (L"Письма " + std::to_wstring(sub));
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 100; ++i) {
            if (FILE* file = ::_wfopen((folder / (L"письмо " + std::to_wstring(i) + L".txt")).c_str(), L"wb")) {
                std::fputs("\xF0\xD2\xC9\xD7\xC5\xD4\r\n", file);
                std::fclose(file);
            }
        }
    }
    velmora::win32::SetText(velmora::Main->EFile, velmora::win32::Utf8FromWide((tree / L"письмо 0.txt").wstring()));
    ::SetTimer(nullptr, 0, 100, AnswerRunQuestion);
    ::SendMessageW(velmora::Main->BADirs, BM_CLICK, 0, 0);
    ServeUntil([] { return FilesBegun() >= 300 || !velmora::Main->Running(); });
    Settle();
    Capture(velmora::Main->Handle(), L"main-running.bmp");
    ::SendMessageW(velmora::Main->BQuit, BM_CLICK, 0, 0);
    ServeUntil([] { return !velmora::Main->Running(); });
    Settle();
    Capture(velmora::Main->Handle(), L"main-stopped.bmp");
    std::error_code ignored;
    std::filesystem::remove_all(tree, ignored);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    outputFolder = count > 1 ? words[1] : L".";
    ::LocalFree(words);

    velmora::Win32FileServices files;
    velmora::ShellDesktop desktop;
    // A key of its own, so that the pictures show the first start.
    const std::wstring key = std::wstring(velmora::settings::kRegistryKey) + L"\\Screenshot";
    const velmora::Forms forms(files, desktop, key);
    velmora::Main->Show();
    velmora::Main->SetStatus("Обработка файла C:\\Тексты\\Отчёт за 2003 год.txt");
    Settle();
    Capture(velmora::Main->Handle(), L"main.bmp");
    velmora::Main->SetStatus(
        "Обработка файла C:\\Тексты\\Переписка\\2003\\Отчёт о командировке в Новосибирск и Томск, черновик.txt");
    Settle();
    Capture(velmora::Main->Handle(), L"main-elided.bmp");
    PictureARun();

    ::SetTimer(nullptr, 0, 100, CaptureDialog);
    velmora::Main->Display(velmora::texts::kErrorCaption, velmora::texts::kLogicError,
                           velmora::texts::kLineFormatWarning);
    ::SetTimer(nullptr, 0, 100, CaptureDialog);
    errorPicture = L"error-no-place.bmp";
    velmora::Main->Display(velmora::texts::kErrorCaption, velmora::texts::kBadInput,
                           velmora::NoPlaceDetail(U'ї', velmora::TextPosition{12, 7},
                                                  "C:\\Тексты\\Отчёт за 2003 год.txt", velmora::Encoding::kKoi8r));
    using namespace velmora::texts;
    const std::string report = "C:\\Тексты\\Отчёт за 2003 год.txt";
    ::SetTimer(nullptr, 0, 100, CaptureDialog);
    errorPicture = L"error-binary.bmp";
    velmora::Main->Display(kErrorCaption, kBadInput,
                           std::string(kNotLikeTextHead) + report + std::string(kNotLikeTextTail));
    ::SetTimer(nullptr, 0, 100, CaptureDialog);
    errorPicture = L"error-unknown.bmp";
    velmora::Main->Display(kErrorCaption, kBadInput,
                           std::string(kNotLikeTextHead) + report + std::string(kNotLikeRussianTextTail));
    ::SetTimer(nullptr, 0, 100, CaptureDialog);
    velmora::Main->AskYesNo(velmora::texts::kQuestionCaption, velmora::texts::kBackupQuestion);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
    return 0;
}
