#pragma once

#include <QPushButton>

namespace velmora {

// A push button that is never a default button, and that Enter presses like Space
// when it has the focus.
class PlainButton : public QPushButton {
    Q_OBJECT
public:
    PlainButton(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmora
