#pragma once

#include <string_view>

#include "ui/Dialogs.h"
#include "ui/FormControls.h"
#include "ui/win32/Controls.h"
#include "ui/win32/ModalDialog.h"

namespace velmora {

// The question dialog: the question, "Да" and "Нет".
class TYesNo : public win32::ModalDialog, public QuestionDialog, public form::YesNoControls<win32::Win32Kinds> {
public:
    explicit TYesNo(HWND owner);

    Answer AskYesNo(std::string_view caption, std::string_view text) override;
};

extern TYesNo* YesNo;

}  // namespace velmora
