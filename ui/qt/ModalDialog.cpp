#include "ModalDialog.h"

#include <QApplication>
#include <QKeyEvent>

#include "ByteText.h"
#include "FormParts.h"

namespace velmora {

ModalDialog::ModalDialog(QSize clientSize, Qt::WindowFlags flags, int closingResult)
    : QDialog(nullptr, flags), closingResult_(closingResult) {
    setFont(FormFont());
    setFixedSize(clientSize);
    setModal(true);
}

int ModalDialog::ShowModal() {
    if (!placed_) {
        move(ScreenCentreFor(size()));
        placed_ = true;
    }
    if (focused_) focused_->setFocus();
    QApplication::beep();
    return exec();
}

void ModalDialog::done(int result) {
    if (QWidget* current = focusWidget()) focused_ = current;
    QDialog::done(result);
}

void ModalDialog::reject() { done(closingResult_); }

void ModalDialog::SetFirstFocus(QWidget* button) {
    focused_ = button;
    button->setFocus();
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString DialogText(std::string_view text) {
    QString shown = TextFromBytes(text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace velmora
