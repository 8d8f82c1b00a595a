#pragma once

#include <string_view>

#include "ModalDialog.h"

namespace velmora {

// The error dialog: the kind of the message, its detail and "Понял".
class TError : public win32::ModalDialog {
public:
    explicit TError(HWND owner);

    HWND Button1;
    HWND Label1;
    HWND Label2;

    // Shows one error or warning with a beep and returns once it is acknowledged.
    void Display(std::string_view caption, std::string_view kind, std::string_view detail);
};

extern TError* Error;

}  // namespace velmora
