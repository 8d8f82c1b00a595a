#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "ui/FormDescription.h"

namespace velmora::win32 {

// A fixed-size dialog drawn from its description and shown modally over its owner:
// centred the first time, then where it was left, with the focus back on the button that
// had it and a beep. No button is a default or cancel button: Enter presses the focused
// button, which is drawn as the default one, and Esc does nothing. Closing the window any
// other way, or the program ending, gives the closing result.
class ModalDialog {
public:
    ModalDialog(HWND owner, const form::Form& description);
    virtual ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    HWND Handle() const { return handle_; }

protected:
    form::DialogResult ShowModal(std::string_view caption);
    int Dpi() const { return dpi_; }
    // Places the controls and sizes the dialog at its dpi; a dialog that fits itself to
    // its text does so here.
    virtual void LayOut();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCommand(WPARAM wParam, LPARAM lParam);
    void MarkFocused(HWND focused) const;
    // The result of the dialog's button, or nothing for another window.
    std::optional<form::DialogResult> ResultOf(HWND button) const;

    const form::Form& description_;
    HWND owner_;
    HWND handle_ = nullptr;
    std::optional<form::DialogResult> result_;
    int dpi_ = 0;
    bool placed_ = false;
    HWND focused_ = nullptr;
};

}  // namespace velmora::win32
