#include "Unit2.h"

#include "Controls.h"

namespace velmora {

TError* Error = nullptr;

namespace {
constexpr int kAcknowledged = 1;
}  // namespace

// No system menu and so no close box; Alt+F4 counts as the button.
TError::TError(HWND owner) : ModalDialog(owner, SIZE{320, 102}, false) {
    Button1 = win32::MakeButton(Handle(), 101, "Понял", {113, 74, 90, 25});
    Label1 = win32::MakeLabel(Handle(), 102, "", {10, 8, 300, 17}, SS_LEFT);
    Label2 = win32::MakeLabel(Handle(), 103, "", {10, 32, 300, 33}, SS_LEFT, true);
    AddButton(Button1, kAcknowledged);
}

void TError::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    win32::SetText(Label1, win32::WithLineBreaks(kind));
    win32::SetText(Label2, win32::WithLineBreaks(detail));
    ShowModal(caption);
}

}  // namespace velmora
