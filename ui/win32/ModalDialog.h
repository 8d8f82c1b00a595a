#pragma once

#include <windows.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::win32 {

// A fixed-size dialog shown modally over its owner: centred the first time, then where
// it was left, with the focus back on the button that had it and a beep. No button is
// a default or cancel button: Enter presses the focused button and Esc does nothing.
// Closing the window any other way, or the program ending, gives the closing result.
class ModalDialog {
public:
    ModalDialog(HWND owner, SIZE client, bool systemMenu);
    virtual ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    HWND Handle() const { return handle_; }

protected:
    // The buttons in tab order with the results they give; the first one has the focus first.
    void AddButton(HWND button, int result) { buttons_.emplace_back(button, result); }
    int ShowModal(std::string_view caption);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCommand(WPARAM wParam, LPARAM lParam);
    std::optional<int> ResultOf(HWND button) const;

    HWND owner_;
    HWND handle_ = nullptr;
    std::vector<std::pair<HWND, int>> buttons_;
    std::optional<int> result_;
    bool placed_ = false;
    HWND focused_ = nullptr;
};

}  // namespace velmora::win32
