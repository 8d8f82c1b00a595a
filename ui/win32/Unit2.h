#pragma once

#include <string_view>

#include "ui/Dialogs.h"
#include "ui/FormControls.h"
#include "ui/win32/Controls.h"
#include "ui/win32/ModalDialog.h"

namespace velmora {

// The error dialog: the kind of the message, its detail and "Понял".
class TError : public win32::ModalDialog, public ErrorDialog, public form::ErrorControls<win32::Win32Kinds> {
public:
    explicit TError(HWND owner);

    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override;

protected:
    void LayOut() override;
};

extern TError* Error;

}  // namespace velmora
