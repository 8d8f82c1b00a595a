#pragma once

#include <QDialog>
#include <QPointer>

namespace velmora {

// A fixed-size dialog shown modally: centred the first time, then where it was left,
// with the focus back on the button that had it. Esc does nothing; closing the window
// any other way ends it with the closing result.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    ModalDialog(QSize clientSize, Qt::WindowFlags flags, int closingResult);

    // Beeps, shows the dialog modally and returns its result.
    int ShowModal();

    void done(int result) override;
    void reject() override;

protected:
    // The button that takes the focus at the first showing.
    void SetFirstFocus(QWidget* button);
    void keyPressEvent(QKeyEvent* event) override;

private:
    int closingResult_;
    bool placed_ = false;
    QPointer<QWidget> focused_;
};

// A CR starts a new line in the dialogs' texts.
QString DialogText(std::string_view text);

}  // namespace velmora
