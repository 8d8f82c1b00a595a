#pragma once

#include <string_view>

#include "ModalDialog.h"

namespace velmora {

// The question dialog: the question, "Да" and "Нет".
class TYesNo : public win32::ModalDialog {
public:
    explicit TYesNo(HWND owner);

    HWND Button1;
    HWND Button2;
    HWND Label1;

    // Asks with a beep; kAnswerYes, kAnswerNo, or kAnswerClosed for a window closed otherwise.
    int AskYesNo(std::string_view caption, std::string_view text);
};

extern TYesNo* YesNo;

}  // namespace velmora
