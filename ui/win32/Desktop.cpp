#include "Desktop.h"

#include <commdlg.h>
#include <shellapi.h>

#include "About.h"
#include "WideText.h"

namespace velmora {
namespace {

// Pairs of a name and its patterns, each ended by a zero, the whole by a second zero.
constexpr wchar_t kFilter[] =
    L"Текстовые файлы\0*.txt\0Файлы RTF\0*.rtf\0Файлы HTML\0*.html;*.htm;*.css\0Все файлы\0*.*\0";
constexpr DWORD kLongestPath = 32768;

}  // namespace

void ShellDesktop::Open(HWND owner, std::string_view target) {
    ::ShellExecuteW(owner, L"open", win32::WideFromUtf8(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void ShellDesktop::ShowError(HWND owner, std::string_view message) {
    ::MessageBoxW(owner, win32::WideFromUtf8(message).c_str(), win32::WideFromUtf8(about::kApplicationTitle).c_str(),
                  MB_OK | MB_ICONSTOP);
}

std::optional<std::string> ShellDesktop::PickFile(HWND owner) {
    std::wstring file(kLongestPath, L'\0');
    lastFile_.copy(file.data(), kLongestPath - 1);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.nFilterIndex = lastFilter_;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kLongestPath;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
    lastFile_ = file.c_str();
    lastFilter_ = dialog.nFilterIndex;
    return win32::Utf8FromWide(lastFile_);
}

}  // namespace velmora
