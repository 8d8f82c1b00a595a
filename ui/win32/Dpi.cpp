/*
 * Works out dpi and window sizes for the single window where Windows can, and falls back to
 * system-wide values elsewhere.
 */
#include "ui/win32/Dpi.h"

#include "ui/FormLayout.h"

namespace velmora::win32 {
namespace {

// Looked up at run time: Windows before 10 has neither, and the programs still start there.
using DpiForWindow = UINT(WINAPI*)(HWND);
using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <typename Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int DpiOf(HWND window) {
    // Looked up once; null where user32.dll lacks the function.
    static const auto forWindow = User32Function<DpiForWindow>("GetDpiForWindow");
    if (forWindow != nullptr) {
        // Zero means the window is not valid, and the screen's value is used instead.
        if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
    }
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : form::kDesignDpi;
}

RECT WindowRectFor(SIZE client, DWORD style, DWORD extendedStyle, int dpi) {
    static const auto adjust = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
    // The frame grows outwards from the client area, so left and top can end up negative; callers
    // need the differences, as LayOut takes them.
    RECT rect{0, 0, client.cx, client.cy};
    if (adjust == nullptr || !adjust(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dpi)))
        ::AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
    return rect;
}

}  // namespace velmora::win32
