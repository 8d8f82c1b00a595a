#include "ui/qt/ModalDialog.h"

#include <QApplication>
#include <QKeyEvent>

#include "commands/MessageLines.h"
#include "ui/qt/ByteText.h"
#include "ui/qt/FormParts.h"

namespace velmora {
namespace {

// Without a system menu there is no close box; Alt+F4 still closes the window.
Qt::WindowFlags FlagsFor(const form::Form& description) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (description.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

// The window the last dialog gave the activation back to. Activation comes later than
// asked for, so a dialog that follows another at once still finds that one active, hidden.
QPointer<QWidget> givenBackTo;

}  // namespace

ModalDialog::ModalDialog(const form::Form& description)
    : QDialog(nullptr, FlagsFor(description)), closingResult_(description.closingResult) {
    setObjectName(TextFromBytes(description.name));
    setFont(FormFont());
    setFixedSize(description.clientWidth, description.clientHeight);
    setModal(true);
    for (const auto& [control, widget] : BuildControls(this, description)) {
        if (control->kind != form::Kind::kButton) continue;
        const int result = static_cast<int>(control->result);
        connect(static_cast<PlainButton*>(widget), &QPushButton::clicked, this, [this, result] { done(result); });
        if (control->tabOrder == 0) focused_ = widget;
    }
    if (focused_) focused_->setFocus();
}

form::DialogResult ModalDialog::ShowModal() {
    if (!placed_) {
        move(ScreenCentreFor(size()));
        placed_ = true;
    }
    if (focused_) focused_->setFocus();
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    if (previouslyActive && !previouslyActive->isVisible()) previouslyActive = givenBackTo;
    QApplication::beep();
    const int result = exec();
    if (previouslyActive) previouslyActive->activateWindow();
    givenBackTo = previouslyActive;
    return static_cast<form::DialogResult>(result);
}

void ModalDialog::done(int result) {
    if (QWidget* current = focusWidget()) focused_ = current;
    QDialog::done(result);
}

void ModalDialog::reject() { done(static_cast<int>(closingResult_)); }

// The focused button shows its focus frame from the start, as after a Tab; showing the
// window would take it away.
void ModalDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::changeEvent(event);
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString DialogText(std::string_view text) { return TextFromBytes(WithLineBreaks(text, "\n")); }

}  // namespace velmora
