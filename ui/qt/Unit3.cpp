/*
 * Puts a question into the dialog's title and label, shows it modally and turns the dialog's
 * result into an Answer.
 */
#include "ui/qt/Unit3.h"

#include "ui/Forms.h"

namespace velmora {

TYesNo* YesNo = nullptr;

TYesNo::TYesNo() : ModalDialog(form::YesNoForm()) { BindChildren(this, *this); }

Answer TYesNo::AskYesNo(std::string_view caption, std::string_view text) {
    setWindowTitle(DialogText(caption));
    Label1->setText(DialogText(text));
    return AnswerOf(ShowModal());
}

}  // namespace velmora
