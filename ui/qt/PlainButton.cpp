/*
 * Opts out of the automatic default role that buttons in a QDialog get, and turns Return and Enter
 * into a click.
 */
#include "ui/qt/PlainButton.h"

#include <QKeyEvent>

namespace velmora {

PlainButton::PlainButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
    setDefault(false);
}

void PlainButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace velmora
