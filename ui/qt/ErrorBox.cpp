/*
 * Shows a byte-string message in Qt's modal critical box and returns once the user dismisses it.
 */
#include "ui/qt/ErrorBox.h"

#include <QMessageBox>

#include "ui/About.h"
#include "ui/qt/ByteText.h"

namespace velmora {

void ShowErrorBox(QWidget* parent, std::string_view message) {
    QMessageBox::critical(parent, QString::fromUtf8(about::kApplicationTitle), TextFromBytes(message), QMessageBox::Ok);
}

}  // namespace velmora
