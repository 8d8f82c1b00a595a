#pragma once

#include <QLabel>
#include <string_view>

#include "ModalDialog.h"
#include "PlainButton.h"

namespace velmora {

// The error dialog: one error or warning, acknowledged with its one button.
class TError : public ModalDialog {
    Q_OBJECT
public:
    TError();

    PlainButton* Button1;
    QLabel* Label1;
    QLabel* Label2;

    void Display(std::string_view caption, std::string_view kind, std::string_view detail);
};

extern TError* Error;

}  // namespace velmora
