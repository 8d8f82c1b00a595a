#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

class QComboBox;

namespace velmora {

class PlainButton;

// The font of every form: the system's sans-serif face at 8 points.
QFont FormFont();

// Components placed at fixed pixel geometry in the client area of their form.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
PlainButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect geometry);
// An editable drop-down box with its items in the given order, typing limited to 255 characters.
QComboBox* MakeComboBox(QWidget* parent, const char* name, const QStringList& items, QRect geometry);

// Centre of the primary screen's free area for a window of the given size.
QPoint ScreenCentreFor(QSize size);

}  // namespace velmora
