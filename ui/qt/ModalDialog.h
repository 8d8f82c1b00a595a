#pragma once

#include <QDialog>
#include <QPointer>
#include <string_view>

#include "ui/FormDescription.h"

namespace velmora {

// A fixed-size dialog drawn from its description and shown modally: centred the first
// time, then where it was left, with the focus back on the button that had it; afterwards
// the window that was active before is active again. Esc does nothing; closing the window
// any other way ends it with the closing result.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModalDialog(const form::Form& description);

    // Beeps, shows the dialog modally and tells how it ended.
    form::DialogResult ShowModal();

    void done(int result) override;
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    form::DialogResult closingResult_;
    bool placed_ = false;
    QPointer<QWidget> focused_;
};

// A message's text as a dialog shows it, its lines broken.
QString DialogText(std::string_view text);

}  // namespace velmora
