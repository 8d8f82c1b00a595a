/*
 * Shows an exception's what() text, read as UTF-8, in a modal critical box with an OK button.
 */
#include "HandlerGuard.h"

#include <QMessageBox>

#include "About.h"

namespace velmora {

void ShowException(QWidget* parent, const std::exception& error) {
    QMessageBox::critical(parent, QString::fromUtf8(about::kApplicationTitle), QString::fromUtf8(error.what()),
                          QMessageBox::Ok);
}

}  // namespace velmora
