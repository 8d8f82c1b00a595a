#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/posix/PosixFileServices.h"
#include "tests/support/FaultyFileServices.h"
#include "ui/qt/Forms.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/Unit3.h"

namespace velmora::testing {

// The program's forms with the settings store in the folder given as XDG_CONFIG_HOME,
// on real file services that a test can make fail.
class ConfiguredForms {
public:
    explicit ConfiguredForms(const QString& configHome);
    FaultyFileServices& Files() { return files_; }

private:
    PosixFileServices real_;
    FaultyFileServices files_{real_};
    std::unique_ptr<velmora::Forms> forms_;
};

// Acts on modal windows as they open: each action takes the window shown at that moment.
// An action that leaves the window open lets the next action act on it again.
class ModalScript {
public:
    using Action = std::function<void(QWidget*)>;
    ModalScript();

    ModalScript& Then(Action action);
    bool Finished() const { return actions_.empty(); }

private:
    void Step();

    std::deque<Action> actions_;
    QTimer timer_;
};

// What a modal window showed.
struct Shown {
    QString title;
    QString first;   // error dialog: kind; question: the question; error box: the message
    QString second;  // error dialog: detail
};

// Actions for the usual answers; each records what the window showed if given a place.
ModalScript::Action Press(const QString& button, Shown* shown = nullptr);
ModalScript::Action AcknowledgeErrorBox(Shown* shown = nullptr);

// Serves events until the command at work, if any, has ended; false if it has not within the time.
bool CommandEnds(int milliseconds = 20000);

// Drops the URLs on the main window as the desktop does: enter, then drop.
void Drop(const QList<QUrl>& urls);

QString LabelText(const QWidget* form, const char* name);
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
std::string Bytes(const QString& path);

}  // namespace velmora::testing
