/*
 * Builds the forms for a test and plays the user's part on them. ModalScript keeps a queue of
 * actions and a timer that hands the front one to the visible modal window, even while the test
 * itself is blocked in that window's event loop. The remaining functions make ready actions, send
 * drops, wait for a command and move bytes to and from disk.
 */
#include "tests/ui/FormsFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace velmora::testing {

ConfiguredForms::ConfiguredForms(const QString& configHome) {
    // Has to come before the forms are built, so that they find their settings in this folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    forms_ = std::make_unique<velmora::Forms>(files_);
}

ModalScript::ModalScript() {
    // An interval of zero fires once per turn of whichever event loop is running, nested ones
    // included.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
}

ModalScript& ModalScript::Then(Action action) {
    actions_.push_back(std::move(action));
    timer_.start();
    return *this;
}

void ModalScript::Step() {
    QWidget* window = QApplication::activeModalWidget();
    // With no window to act on the action stays queued and the timer tries again.
    if (window == nullptr || !window->isVisible() || actions_.empty()) return;
    const Action action = std::move(actions_.front());
    // Removed before it runs, since the action may open a window whose loop calls Step again.
    actions_.pop_front();
    if (actions_.empty()) timer_.stop();
    action(window);
}

ModalScript::Action Press(const QString& button, Shown* shown) {
    return [button, shown](QWidget* window) {
        if (shown != nullptr) {
            *shown = {window->windowTitle(), LabelText(window, "Label1"), LabelText(window, "Label2")};
        }
        if (auto* pressed = window->findChild<QPushButton*>(button)) {
            pressed->click();
        } else {
            // A name that fits no button, such as "close", closes the window.
            window->close();
        }
    };
}

ModalScript::Action AcknowledgeErrorBox(Shown* shown) {
    return [shown](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr) {
            if (shown != nullptr) *shown = {QStringLiteral("not an error box"), {}, {}};
            window->close();
            return;
        }
        if (shown != nullptr) *shown = {box->windowTitle(), box->text(), {}};
        box->button(QMessageBox::Ok)->click();
    };
}

bool CommandEnds(int milliseconds) {
    return QTest::qWaitFor([] { return !Main->Running(); }, milliseconds);
}

void Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    // A widget gets a drop only after it has accepted the enter.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Main, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Main, &drop);
}

QString LabelText(const QWidget* form, const char* name) {
    const auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text() : QString();
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace velmora::testing
