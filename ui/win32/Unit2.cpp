#include "ui/win32/Unit2.h"

#include "commands/MessageLines.h"
#include "ui/Forms.h"

namespace velmora {

TError* Error = nullptr;

TError::TError(HWND owner) : ModalDialog(owner, form::ErrorForm()) {
    win32::BindChildren(Handle(), form::ErrorForm(), *this);
}

// A static control breaks its lines at CR LF.
void TError::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    win32::SetText(Label1, WithLineBreaks(kind, "\r\n"));
    win32::SetText(Label2, WithLineBreaks(detail, "\r\n"));
    ShowModal(caption);
}

}  // namespace velmora
