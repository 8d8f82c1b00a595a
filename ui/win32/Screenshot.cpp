// Pictures of the main window and both dialogs as BMP files, for checking that every
// text fits. Usage: velmora-screenshot FOLDER
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/FaultDetails.h"
#include "engine/Texts.h"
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
