#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// What the window asks of the Windows shell; tests put a recording one in its place.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens a web address or a mailto: address with its program ("open"); the outcome is not looked at.
    virtual void Open(HWND owner, std::string_view target) = 0;
    // The standard error box: the program's title, a stop icon, the message and OK.
    virtual void ShowError(HWND owner, std::string_view message) = 0;
    // The open-file dialog; the chosen path, or nothing when it was cancelled.
    virtual std::optional<std::string> PickFile(HWND owner) = 0;
};

// The real shell: ShellExecuteW, MessageBoxW and the common open-file dialog, which
// keeps its last file and filter for the rest of the run.
class ShellDesktop final : public Desktop {
public:
    void Open(HWND owner, std::string_view target) override;
    void ShowError(HWND owner, std::string_view message) override;
    std::optional<std::string> PickFile(HWND owner) override;

private:
    std::wstring lastFile_;
    DWORD lastFilter_ = 1;
};

}  // namespace velmora
