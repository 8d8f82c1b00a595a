#include "Unit2.h"

#include "FormParts.h"

namespace velmora {

TError* Error = nullptr;

namespace {
constexpr int kAcknowledged = 1;
}  // namespace

// No close box and no system menu; Alt+F4 counts as the button.
TError::TError()
    : ModalDialog(QSize(320, 102), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, kAcknowledged) {
    setObjectName(QStringLiteral("Error"));
    Button1 = MakeButton(this, "Button1", QStringLiteral("Понял"), QRect(113, 74, 90, 25));
    Label1 = MakeLabel(this, "Label1", QString(), QRect(10, 8, 300, 17));
    Label2 = MakeLabel(this, "Label2", QString(), QRect(10, 32, 300, 33));
    Label2->setWordWrap(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(kAcknowledged); });
    SetFirstFocus(Button1);
}

void TError::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    setWindowTitle(DialogText(caption));
    Label1->setText(DialogText(kind));
    Label2->setText(DialogText(detail));
    ShowModal();
}

}  // namespace velmora
