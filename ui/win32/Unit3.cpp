/*
 * Puts a question into the dialog's label, runs the dialog modally and turns its result into the
 * caller's Answer.
 */
#include "ui/win32/Unit3.h"

#include "commands/MessageLines.h"
#include "ui/Forms.h"

namespace velmora {

TYesNo* YesNo = nullptr;

TYesNo::TYesNo(HWND owner) : ModalDialog(owner, form::YesNoForm()) {
    win32::BindChildren(Handle(), form::YesNoForm(), *this);
}

Answer TYesNo::AskYesNo(std::string_view caption, std::string_view text) {
    win32::SetText(Label1, WithLineBreaks(text, "\r\n"));
    return AnswerOf(ShowModal(caption));
}

}  // namespace velmora
