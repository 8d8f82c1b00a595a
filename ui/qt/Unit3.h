#pragma once

#include <QLabel>
#include <string_view>

#include "ModalDialog.h"
#include "PlainButton.h"

namespace velmora {

// The question dialog: 6 for "Да", 7 for "Нет", 2 when closed any other way.
class TYesNo : public ModalDialog {
    Q_OBJECT
public:
    TYesNo();

    PlainButton* Button1;
    PlainButton* Button2;
    QLabel* Label1;

    int AskYesNo(std::string_view caption, std::string_view text);
};

extern TYesNo* YesNo;

}  // namespace velmora
