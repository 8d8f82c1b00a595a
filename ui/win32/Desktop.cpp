/*
 * Carries the window's requests to the Windows shell, converting UTF-8 text to UTF-16 on the way
 * in and the chosen path back on the way out. PickFile keeps the last file and filter in the
 * object, so the next dialog starts from them. A cancelled dialog leaves both unchanged.
 */
#include "ui/win32/Desktop.h"

#include <commdlg.h>
#include <shellapi.h>

#include "platform/win32/WideText.h"
#include "ui/About.h"
#include "ui/Forms.h"

namespace velmora {
namespace {

constexpr DWORD kLongestPath = 32768;

// Pairs of a name and its patterns, each ended by a zero, the whole by a second zero.
// No patterns: "*.*", which is every file here.
std::wstring FilterText() {
    std::string filter;
    for (const form::FileFilter& entry : form::kOpenFileFilters) {
        // A name N with the patterns *.a and *.b becomes N, zero, *.a;*.b, zero. The second
        // closing zero is the one c_str() supplies in PickFile.
        filter.append(entry.name).append(1, '\0');
        for (const std::string_view pattern : entry.patterns) {
            if (pattern != entry.patterns.front()) filter += ';';
            filter.append(pattern);
        }
        if (entry.patterns.empty()) filter += "*.*";
        filter += '\0';
    }
    return win32::WideFromUtf8(filter);
}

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
    // The last character is left alone, so the buffer stays zero-terminated.
    lastFile_.copy(file.data(), kLongestPath - 1);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    static const std::wstring filter = FilterText();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = lastFilter_;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kLongestPath;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
    // Taken through c_str() to stop at the first zero instead of keeping the whole buffer.
    lastFile_ = file.c_str();
    lastFilter_ = dialog.nFilterIndex;
    return win32::Utf8FromWide(lastFile_);
}

}  // namespace velmora
