#pragma once

#include <QLabel>

namespace velmora {

// A label that looks like a link (blue, underlined, hand pointer) and reports clicks.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace velmora
