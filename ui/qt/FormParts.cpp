#include "FormParts.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "PlainButton.h"

namespace velmora {

namespace {
constexpr int kPointSize = 8;
constexpr int kMaxTextLength = 255;
constexpr int kVisibleItems = 8;
}  // namespace

// The narrower cut of the face keeps the longest captions within their labels.
QFont FormFont() {
    QFont font(QStringLiteral("Sans Serif"), kPointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

PlainButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* button = new PlainButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

QComboBox* MakeComboBox(QWidget* parent, const char* name, const QStringList& items, QRect geometry) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(kVisibleItems);
    box->addItems(items);
    box->setCompleter(nullptr);
    box->setCurrentIndex(-1);
    box->lineEdit()->setMaxLength(kMaxTextLength);
    box->setGeometry(geometry);
    return box;
}

QPoint ScreenCentreFor(QSize size) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    return free.center() - QPoint(size.width() / 2, size.height() / 2);
}

}  // namespace velmora
