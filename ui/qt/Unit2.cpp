#include "ui/qt/Unit2.h"

#include "ui/Forms.h"

namespace velmora {

TError* Error = nullptr;

TError::TError() : ModalDialog(form::ErrorForm()) { BindChildren(this, *this); }

void TError::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    setWindowTitle(DialogText(caption));
    Label1->setText(DialogText(kind));
    Label2->setText(DialogText(detail));
    ShowModal();
}

}  // namespace velmora
