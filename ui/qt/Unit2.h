#pragma once

#include <string_view>

#include "ui/Dialogs.h"
#include "ui/FormControls.h"
#include "ui/qt/FormParts.h"
#include "ui/qt/ModalDialog.h"

namespace velmora {

// The error dialog: one error or warning, acknowledged with its one button.
class TError : public ModalDialog, public ErrorDialog, public form::ErrorControls<QtKinds> {
    Q_OBJECT
public:
    TError();

    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override;

private:
    void FitDetail();
};

extern TError* Error;

}  // namespace velmora
