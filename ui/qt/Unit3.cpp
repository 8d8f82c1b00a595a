#include "Unit3.h"

#include "FormParts.h"
#include "UserMessages.h"

namespace velmora {

TYesNo* YesNo = nullptr;

TYesNo::TYesNo()
    : ModalDialog(QSize(336, 93),
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint,
                  kAnswerClosed) {
    setObjectName(QStringLiteral("YesNo"));
    Button1 = MakeButton(this, "Button1", QStringLiteral("Да"), QRect(81, 64, 80, 25));
    Button2 = MakeButton(this, "Button2", QStringLiteral("Нет"), QRect(171, 64, 80, 25));
    Label1 = MakeLabel(this, "Label1", QString(), QRect(16, 8, 313, 41));
    Label1->setWordWrap(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(kAnswerYes); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(kAnswerNo); });
    SetFirstFocus(Button1);
}

int TYesNo::AskYesNo(std::string_view caption, std::string_view text) {
    setWindowTitle(DialogText(caption));
    Label1->setText(DialogText(text));
    return ShowModal();
}

}  // namespace velmora
