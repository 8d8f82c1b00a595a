#pragma once

#include <string_view>

#include "ui/Dialogs.h"
#include "ui/FormControls.h"
#include "ui/qt/FormParts.h"
#include "ui/qt/ModalDialog.h"

namespace velmora {

// The question dialog: "Да", "Нет", or no answer when closed any other way.
class TYesNo : public ModalDialog, public QuestionDialog, public form::YesNoControls<QtKinds> {
    Q_OBJECT
public:
    TYesNo();

    Answer AskYesNo(std::string_view caption, std::string_view text) override;
};

extern TYesNo* YesNo;

}  // namespace velmora
