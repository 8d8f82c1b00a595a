#include "Unit3.h"

#include "Controls.h"
#include "UserMessages.h"

namespace velmora {

TYesNo* YesNo = nullptr;

TYesNo::TYesNo(HWND owner) : ModalDialog(owner, SIZE{336, 93}, true) {
    Button1 = win32::MakeButton(Handle(), 101, "Да", {81, 64, 80, 25});
    Button2 = win32::MakeButton(Handle(), 102, "Нет", {171, 64, 80, 25});
    Label1 = win32::MakeLabel(Handle(), 103, "", {16, 8, 313, 41}, SS_LEFT, true);
    AddButton(Button1, kAnswerYes);
    AddButton(Button2, kAnswerNo);
}

int TYesNo::AskYesNo(std::string_view caption, std::string_view text) {
    win32::SetText(Label1, win32::WithLineBreaks(text));
    return ShowModal(caption);
}

}  // namespace velmora
