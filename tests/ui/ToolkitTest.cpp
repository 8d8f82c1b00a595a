/*
 * Checks the toolkit's own dialogs after PrepareToolkit() has run once for the whole class: their
 * texts must be Russian, and they must leave no settings file of their own behind. Each test gets
 * new forms on a new folder. The dialogs block the call that opens them, so a ModalScript step
 * reads the texts and closes the window from inside, and the comparisons follow once the call has
 * returned.
 */
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/FormsFixture.h"
#include "ui/qt/ErrorBox.h"
#include "ui/qt/Toolkit.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// A missing box or button yields an empty text, so the caller's comparison fails instead of the
// test crashing.
QString ButtonText(QDialogButtonBox* box, QDialogButtonBox::StandardButton which) {
    QPushButton* button = box != nullptr ? box->button(which) : nullptr;
    return button != nullptr ? button->text() : QString();
}

}  // namespace

// Qt's own dialogs, as the program prepares them at start; ctest runs this in an English locale.
class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareToolkit(*QCoreApplication::instance()); }
    void init() {
        config_ = std::make_unique<QTemporaryDir>();
        forms_ = std::make_unique<ConfiguredForms>(config_->path());
    }
    void cleanup() {
        forms_.reset();
        config_.reset();
    }

    void openFileDialogSpeaksRussian() {
        QString open, cancel, lookIn, fileName, fileType;
        ModalScript script;
        // The texts are copied into locals while the dialog is open. Closing it in the last line
        // is what lets click() below return.
        script.Then([&](QWidget* window) {
            auto* buttons = window->findChild<QDialogButtonBox*>();
            open = ButtonText(buttons, QDialogButtonBox::Open);
            cancel = ButtonText(buttons, QDialogButtonBox::Cancel);
            lookIn = LabelText(window, "lookInLabel");
            fileName = LabelText(window, "fileNameLabel");
            fileType = LabelText(window, "fileTypeLabel");
            window->close();
        });
        Main->BOpen->click();
        QVERIFY(script.Finished());
        // The ampersand marks the keyboard mnemonic and is part of the text Qt returns.
        QCOMPARE(open, QString("&Открыть"));
        QCOMPARE(cancel, QString("Отмена"));
        QCOMPARE(lookIn, QString("Перейти к:"));
        QCOMPARE(fileName, QString("&Имя файла:"));
        QCOMPARE(fileType, QString("Типы файлов:"));
    }

    // Qt's Russian for the box's only button is "OK", as on Russian desktops.
    void errorBoxSpeaksRussian() {
        QString ok;
        ModalScript script;
        script.Then([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            QVERIFY(box);
            ok = box->button(QMessageBox::Ok)->text();
            box->close();
        });
        ShowErrorBox(Main, "Failed to create key ");
        QVERIFY(script.Finished());
        QCOMPARE(ok, QString("OK"));
    }

    // The dialog saves its history when it is destroyed, which the program does at its end.
    void noToolkitSettingsFileAfterTheDialogWasUsed() {
        ModalScript script;
        script.Then([](QWidget* window) { window->close(); });
        Main->BOpen->click();
        QVERIFY(script.Finished());
        // Setting the name writes the program's own store, which is why the listing below expects
        // the Velmora folder.
        Main->EFile->setText("report.txt");
        // Destroys the dialog now, since its history would be saved at that moment; checking
        // earlier would prove nothing.
        forms_.reset();
        // Built just to learn where Qt would keep its file; nothing is set through it, so it
        // creates none.
        const QSettings toolkitOwn(QSettings::UserScope, QStringLiteral("QtProject"));
        QVERIFY2(!QFileInfo::exists(toolkitOwn.fileName()), qPrintable(toolkitOwn.fileName()));
        // Hidden entries are included so that a dot file or dot folder would show up too.
        QCOMPARE(QDir(config_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Velmora"});
    }

private:
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<ConfiguredForms> forms_;
};

QTEST_MAIN(ToolkitTest)
#include "ToolkitTest.moc"
