/*
 * Drives the main window through simulated clicks, keys, drops and modal dialogs, and checks its
 * fields, its status line and the bytes left on the disk. Each test gets new forms and two
 * temporary folders, one for the settings and one for the files to recode. Where a dialog is
 * expected, the test queues its answers in a ModalScript before giving the command, because the
 * dialog takes over the event loop. For a recoding command it then waits in CommandEnds, and looks
 * at files and status after that. The forms are reached through the global Main.
 */
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include "tests/support/Gate.h"
#include "tests/ui/FormsFixture.h"
#include "ui/qt/ByteText.h"
#include "ui/qt/Toolkit.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// "Привет\n" in KOI8-R and in Windows-1251.
const QByteArray kKoi8Text("\xF0\xD2\xC9\xD7\xC5\xD4\n");
// No letter has the same byte here as in kKoi8Text, so a file left as it was cannot pass for a
// recoded one. Both texts are seven bytes long.
const QByteArray kWindowsText("\xCF\xF0\xE8\xE2\xE5\xF2\n");

// The text as shown, which may have lost its middle; a test that needs the full path takes
// WholeStatus instead.
QString StatusText() { return Main->LStatus->text(); }
// The status line's whole text, which its tooltip holds when the line is too short for it.
QString WholeStatus() { return Main->LStatus->toolTip().isEmpty() ? StatusText() : Main->LStatus->toolTip(); }

// Counts the paintings of a widget.
class PaintCounter : public QObject {
public:
    // Counts from the moment the filter is installed, so a test can ask whether a paint came after
    // that point.
    int paints = 0;

protected:
    // Returning false passes the event on, so the watched widget still paints itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in the order of opening, which the test compares as well.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this method by its name as a string, through the meta-object, so it
    // must stay a slot that takes one QUrl. Renaming it here alone breaks the handler without a
    // compile error.
    void Open(const QUrl& url) { opened << url; }
};

// Qt Test runs the private slots in order of declaration. A slot whose name ends in _data fills
// the table for the test of the same name, which then runs once for each row and reads its values
// with QFETCH.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Else the open-file dialog writes its history into the last test's settings folder
    // when the application ends, after that folder was removed.
    void initTestCase() { KeepDialogHistoryInMemory(); }
    // Runs before each test and before each row of a table, so no row sees the files or settings
    // of the one before. The settings folder must exist before the forms are built on it.
    void init() {
        config_ = std::make_unique<QTemporaryDir>();
        files_ = std::make_unique<QTemporaryDir>();
        forms_ = std::make_unique<ConfiguredForms>(config_->path());
    }
    // Runs after a failed test too. The forms go first, while both folders are still there for
    // anything the forms may yet read or write.
    void cleanup() {
        forms_.reset();
        files_.reset();
        config_.reset();
    }

    // The settings folder is empty here, so these are the values the program falls back on without
    // stored settings.
    void firstStart() {
        QCOMPARE(Main->windowTitle(), QString("Velmora"));
        QCOMPARE(Main->EFile->text(), QString());
        QCOMPARE(Main->CBSource->currentText(), QString("KOI8-R"));
        QCOMPARE(Main->CBResult->currentText(), QString("Windows"));
        QCOMPARE(Main->CBStrings->currentText(), QString("Не трогать"));
        QCOMPARE(StatusText(), QString("Обработано файлов: 0"));
        // Equal minimum and maximum sizes fix the window's size, which is why it must have no
        // maximize button either.
        QCOMPARE(Main->minimumSize(), QSize(422, 220));
        QCOMPARE(Main->maximumSize(), QSize(422, 220));
        QVERIFY(!Main->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // QWidget::focusWidget gives the child that will take the focus, so this holds though the
        // window was not shown.
        QCOMPARE(Main->focusWidget(), Main->EFile);
    }

    // The form's face must fit the fixed sizes; a wider face cuts captions off.
    void everyTextFits() {
        for (QLabel* label : Main->findChildren<QLabel*>()) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
        // A button needs room for its frame as well as its caption, so the style works out the
        // full size. TextShowMnemonic keeps the ampersand that marks a shortcut out of the
        // measured width.
        for (QPushButton* button : Main->findChildren<QPushButton*>()) {
            const QSize needed = button->style()->sizeFromContents(
                QStyle::CT_PushButton, nullptr, button->fontMetrics().size(Qt::TextShowMnemonic, button->text()),
                button);
            QVERIFY2(needed.width() <= button->width(), qPrintable(button->objectName()));
        }
        // The text has the width of the inner line edit, which is less than the box with its
        // arrow. All items are measured, since a user may choose any of them.
        for (QComboBox* box : {Main->CBSource, Main->CBResult, Main->CBStrings}) {
            for (int i = 0; i < box->count(); ++i) {
                QVERIFY2(box->fontMetrics().horizontalAdvance(box->itemText(i)) <= box->lineEdit()->width(),
                         qPrintable(box->itemText(i)));
            }
        }
    }

    // The plain successful run: one file, the backup question answered with Yes, the new text in
    // place and the old bytes under the .bak name.
    void startRecodesTheNamedFile() {
        const QString path = files_->filePath("report.txt");
        WriteBytes(path, kKoi8Text);
        Main->EFile->setText(path);
        Shown question;
        QString statusDuringJob;
        ModalScript script;
        // The status is read before the button is pressed, while the job still waits for the
        // answer; afterwards the final text replaces it.
        script.Then([&](QWidget* dialog) {
            statusDuringJob = StatusText();
            Press("Button1", &question)(dialog);
        });
        QTest::mouseClick(Main->BStart, Qt::LeftButton);
        // The click returns before the work is sure to be done, so events are served here until
        // the command ends. The file must not be read earlier.
        QVERIFY(CommandEnds());
        QVERIFY(script.Finished());
        QCOMPARE(question.title, QString("Вопрос"));
        QCOMPARE(question.first,
                 QString("Сохранить копию исходного файла?\n\nКопия будет иметь имя с расширением .BAK"));
        QCOMPARE(statusDuringJob, "Обработка файла " + path);
        QCOMPARE(ReadBytes(path), kWindowsText);
        QCOMPARE(ReadBytes(path + ".bak"), kKoi8Text);
        QCOMPARE(StatusText(), QString("Готово"));
    }

    // Refused or failed, "Пуск" reports once and ends with "Готово".
    void startReportsOnceAndEndsDone_data() {
        // The first two columns are typed into the boxes, withFile says whether the file field is
        // filled, and detail is the second text of the error dialog.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("detail");
        QTest::newRow("empty field") << "KOI8-R"
                                     << "Windows" << false << "Сначала нужно указать имя файла для перекодировки";
        // Names are matched with their case: this one differs from a known name in nothing else
        // and is still refused.
        QTest::newRow("unknown source") << "koi8-r"
                                        << "Windows" << true
                                        << "В поле «Кодировка» указано неизвестное значение «koi8-r»";
        QTest::newRow("result only as source")
            << "Транслит"
            << "Windows" << true << "В поле «Кодировка» указано «Транслит», а это может быть только результатом";
        QTest::newRow("unknown result") << "KOI8-R"
                                        << "Win" << true << "В поле «Результат» указано неизвестное значение «Win»";
    }
    // The file is written in each row, even when the field stays empty, so the last checks can
    // show that a refused command left it alone.
    void startReportsOnceAndEndsDone() {
        QFETCH(QString, source);
        QFETCH(QString, result);
        QFETCH(bool, withFile);
        QFETCH(QString, detail);
        const QString path = files_->filePath("report.txt");
        WriteBytes(path, kKoi8Text);
        if (withFile) Main->EFile->setText(path);
        // setEditText types into the box without choosing an item, which lets a row enter a value
        // that is not in the list.
        Main->CBSource->setEditText(source);
        Main->CBResult->setEditText(result);
        Shown error;
        ModalScript script;
        // One answer is queued, so a second dialog would find none waiting for it.
        script.Then(Press("Button1", &error));
        QTest::keyClick(Main->BStart, Qt::Key_Return);
        QVERIFY(CommandEnds());
        QVERIFY(script.Finished());
        QCOMPARE(error.title, QString("Произошла ошибка"));
        QCOMPARE(error.first, QString("Введена неверная информация"));
        QCOMPARE(error.second, detail);
        QCOMPARE(ReadBytes(path), kKoi8Text);
        QCOMPARE(StatusText(), QString("Готово"));
    }

    // "Автоопределение": a sure file is recoded from what it is in, UTF-8 too; an unsure one
    // and one with a character the result lacks are refused and kept as they were.
    void detectedSourceRecodesOrRefuses_data() {
        // An empty detail marks a row that must succeed. Otherwise recoded equals text, as a
        // refused file keeps its bytes, and %1 in detail stands for the file's path.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("recoded");
        QTest::addColumn<QString>("detail");
        const QByteArray koi8 =
            "\xF3\xDF\xC5\xDB\xD8 \xD6\xC5 \xC5\xDD\xA3 \xDC\xD4\xC9\xC8 \xCD\xD1\xC7\xCB\xC9\xC8\n";
        const QByteArray windows =
            "\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 \xFD\xF2\xE8\xF5 \xEC\xFF\xE3\xEA\xE8\xF5\n";
        QTest::newRow("sure") << koi8 << windows << QString();
        // A single byte is too little to decide on: the message names the two candidates and the
        // file stays as it is.
        QTest::newRow("unsure") << QByteArray("\xDF") << QByteArray("\xDF")
                                << "Кодировка файла %1 не определена уверенно: «DOS, OS/2» или «Windows»";
        // The literal is UTF-8, so the six letters take twelve bytes and the file has thirteen
        // with the newline. The result has seven.
        QTest::newRow("UTF-8") << QByteArray("Привет\n") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\n") << QString();
        // The position counts characters, not bytes: six letters and a space come before the sign,
        // which makes it the 8th character, though its first byte is the 14th.
        QTest::newRow("no place") << QByteArray("Привет ✓\n") << QByteArray("Привет ✓\n")
                                  << "Символ «✓» (U+2713) в строке 1, позиция 8 файла %1 не имеет места в кодировке "
                                     "Windows";
    }
    void detectedSourceRecodesOrRefuses() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, recoded);
        QFETCH(QString, detail);
        const QString path = files_->filePath("report.txt");
        WriteBytes(path, text);
        Main->EFile->setText(path);
        Main->CBSource->setEditText("Автоопределение");
        Main->CBResult->setEditText("Windows");
        Shown shown;
        ModalScript script;
        script.Then(Press("Button1", &shown));  // the error, or Yes to the backup question
        QTest::mouseClick(Main->BStart, Qt::LeftButton);
        QVERIFY(CommandEnds());
        QVERIFY(script.Finished());
        // The same scripted press answers either dialog, so the title tells which one came: the
        // backup question belongs to a run that got through, the error to a refused one.
        if (detail.isEmpty()) {
            QCOMPARE(shown.title, QString("Вопрос"));
        } else {
            QCOMPARE(shown.title, QString("Произошла ошибка"));
            QCOMPARE(shown.first, QString("Введена неверная информация"));
            QCOMPARE(shown.second, detail.arg(path));
        }
        QCOMPARE(ReadBytes(path), recoded);
        QCOMPARE(StatusText(), QString("Готово"));
    }

    // The window reaches the disk only through the file services it was given.
    void aFailingWriteIsShownAndTheFileKept() {
        const QString path = files_->filePath("report.txt");
        WriteBytes(path, kKoi8Text);
        Main->EFile->setText(path);
        // With sticky set, each write from the first on fails, so a second attempt cannot succeed
        // and hide the fault.
        forms_->Files().FailAt(FaultyFileServices::Op::kWrite, 1, true);
        Shown error;
        ModalScript script;
        script.Then(Press("Button1", &error));
        QTest::mouseClick(Main->BStart, Qt::LeftButton);
        QVERIFY(CommandEnds());
        QVERIFY(script.Finished());
        QCOMPARE(error.first, QString("Ошибка ввода/вывода"));
        // The failed write reaches the user under the text about closing the files; there is no
        // separate text for writing in this case.
        QCOMPARE(error.second, QString("Не получается закрыть исходный или временный файлы"));
        QCOMPARE(ReadBytes(path), kKoi8Text);
        QCOMPARE(StatusText(), QString("Готово"));
    }

    // The focus comes back to the button after the dialog, so Enter presses it again.
    void enterAfterADialogPressesTheButtonAgain_data() {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("after an error") << false;
        QTest::newRow("after the backup question") << true;
    }
    void enterAfterADialogPressesTheButtonAgain() {
        QFETCH(bool, withFile);
        const QString path = files_->filePath("report.txt");
        WriteBytes(path, kKoi8Text);
        Main->EFile->setText(withFile ? path : QString());
        // Keyboard focus is given only in an active window, so the test has to show the window and
        // wait for it.
        Main->show();
        QVERIFY(QTest::qWaitForWindowActive(Main));
        Main->BStart->setFocus();
        int shown = 0;
        // Return goes to whatever the dialog itself focused, so the test also relies on the dialog
        // opening with a button in focus.
        const auto answer = [&](QWidget* dialog) {
            ++shown;
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        };
        ModalScript script;
        script.Then(answer).Then(answer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(CommandEnds());
        QTRY_COMPARE(QApplication::focusWidget(), Main->BStart);  // once the window is active again
        // The key goes to the widget that really has the focus, not to BStart by name; otherwise
        // the test would pass even if the focus had been lost. In the second row the file is
        // already recoded by now, which does not matter, as the dialogs are what is counted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(CommandEnds());
        QVERIFY(script.Finished());
        QCOMPARE(shown, 2);
    }

    // Neither key may act as a press of a button from this field. The status must still be the
    // starting text, where a run of BStart would end with "Готово".
    void enterInTheFileFieldStartsNothing() {
        Main->EFile->setText(files_->filePath("absent.txt"));
        QTest::keyClick(Main->EFile, Qt::Key_Return);
        QTest::keyClick(Main->EFile, Qt::Key_Escape);
        QCOMPARE(StatusText(), QString("Обработано файлов: 0"));
    }

    void batchCommandsAskFirst_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("status");
        const QString folderQuestion = "Вы действительно хотите перекодировать все файлы в указанной папке?";
        const QString treeQuestion = "Вы действительно хотите перекодировать все файлы, во всех вложенных папках?";
        // The folder run counts a.txt and b.txt and leaves sub alone. The tree run adds sub/c.txt,
        // for three files, and counts two folders: the top one and sub.
        QTest::newRow("folder, yes") << "BAFiles"
                                     << "Button1" << folderQuestion << "Обработано файлов: 2";
        QTest::newRow("folder, no") << "BAFiles"
                                    << "Button2" << folderQuestion << "Обработано файлов: 0";
        QTest::newRow("tree, yes") << "BADirs"
                                   << "Button1" << treeQuestion << "Обработано файлов: 3, папок: 2";
        // Closing the question counts as a refusal, so the status keeps its starting text just as
        // after No.
        QTest::newRow("tree, closed") << "BADirs"
                                      << "close" << treeQuestion << "Обработано файлов: 0";
    }
    void batchCommandsAskFirst() {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QString, status);
        QVERIFY(QDir(files_->path()).mkdir("sub"));
        const QStringList names{"a.txt", "b.txt", "sub/c.txt"};
        for (const QString& name : names) WriteBytes(files_->filePath(name), kKoi8Text);
        Main->EFile->setText(files_->filePath("a.txt"));
        Shown asked;
        ModalScript script;
        script.Then(Press(answer, &asked));
        // The backup question follows only when the first one is agreed to. Queuing its answer in
        // the other rows would leave the script unfinished and fail the test.
        const bool recodes = answer == "Button1";
        if (recodes) script.Then(Press("Button2"));
        QTest::mouseClick(Main->findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(CommandEnds());
        QVERIFY(script.Finished());
        QCOMPARE(asked.first, question);
        QCOMPARE(StatusText(), status);
        QCOMPARE(ReadBytes(files_->filePath("a.txt")), recodes ? kWindowsText : kKoi8Text);
        // The file in the subfolder tells the two commands apart: it changes in the tree run
        // alone.
        QCOMPARE(ReadBytes(files_->filePath("sub/c.txt")), recodes && button == "BADirs" ? kWindowsText : kKoi8Text);
        QVERIFY(!QFile::exists(files_->filePath("a.txt.bak")));
    }

    void dropsFillTheFileField_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("field");
        // The slash counts too: 1 + 253 makes 254 characters, the longest name accepted, and one
        // letter more makes 255, which is skipped.
        const QString name254 = "/" + QString(253, 'a');
        const QString name255 = "/" + QString(254, 'a');
        QTest::newRow("three names: the third stays")
            << QStringList{"/t/one.txt", "/t/two.txt", "/t/three.txt"} << "/t/three.txt";
        QTest::newRow("254 characters taken") << QStringList{name254} << name254;
        QTest::newRow("255 characters skipped") << QStringList{name255} << "/before.txt";
        // A name that is too long is passed over without clearing the field, so the short name
        // before it stays.
        QTest::newRow("the last short name") << QStringList{"/t/short.txt", name255} << "/t/short.txt";
        // Each of these letters takes two bytes in UTF-8, so the name is 507 bytes long and still
        // accepted: the limit is on characters.
        const QString cyrillic254 = "/" + QString(253, QChar(0x0436));
        QTest::newRow("254 Cyrillic characters taken") << QStringList{cyrillic254} << cyrillic254;
    }
    void dropsFillTheFileField() {
        QFETCH(QStringList, names);
        QFETCH(QString, field);
        // The field starts filled, so a skipped name shows as an unchanged field. The dropped
        // paths need not exist.
        Main->EFile->setText("/before.txt");
        QList<QUrl> urls;
        for (const QString& name : names) urls << QUrl::fromLocalFile(name);
        Drop(urls);
        QCOMPARE(Main->EFile->text(), field);
    }

    void aDroppedNameThatIsNotUtf8IsRecoded() {
        const std::string folder = Bytes(files_->path());
        // These bytes cannot be UTF-8: the first one opens a sequence that the second does not
        // continue.
        const std::string name = folder + "/\xEF\xD4\xDE\xC5\xD4.txt";
        {
            // The C library takes the name as raw bytes, which a QString file name could not be
            // relied on to carry.
            std::FILE* file = std::fopen(name.c_str(), "wb");
            QVERIFY(file);
            std::fwrite(kKoi8Text.constData(), 1, static_cast<std::size_t>(kKoi8Text.size()), file);
            std::fclose(file);
        }
        // Each byte outside ASCII becomes a percent escape, so \xEF travels as %EF and the URL
        // keeps the exact name. The slashes are left as they are.
        QUrl url(QString("file://") + QString::fromLatin1(QByteArray(name.data()).toPercentEncoding("/")));
        Drop({url});
        // The field holds text, yet it must turn back into the very same bytes, or the program
        // would look for another file.
        QCOMPARE(BytesFromText(Main->EFile->text()), name);
        ModalScript script;
        script.Then(Press("Button2"));
        Main->BStart->click();
        QVERIFY(CommandEnds());
        QVERIFY(script.Finished());
        std::FILE* file = std::fopen(name.c_str(), "rb");
        QVERIFY(file);
        // The buffer is larger than the seven bytes expected, so extra output would show up as a
        // longer result.
        char recoded[16] = {};
        const std::size_t count = std::fread(recoded, 1, sizeof recoded, file);
        std::fclose(file);
        // The temporary folder's own clean-up cannot name a file whose name is not UTF-8.
        std::remove(name.c_str());
        // Compared after the file is removed, because a failed QCOMPARE returns from the test at
        // once.
        QCOMPARE(QByteArray(recoded, static_cast<qsizetype>(count)), kWindowsText);
    }

    void openFileDialogRemembersItsLastChoice() {
        const QString first = files_->filePath("first.htm");
        WriteBytes(first, "x");
        QString startFile;
        QString startFilter;
        ModalScript script;
        script.Then([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            QCOMPARE(dialog->nameFilters().size(), 4);
            QCOMPARE(dialog->selectedNameFilter(), QString("Текстовые файлы (*.txt)"));
            dialog->selectNameFilter("Файлы HTML (*.html *.htm *.css)");
            dialog->selectFile(first);
            // accept is protected in QFileDialog but public in QDialog, hence the cast.
            static_cast<QDialog*>(dialog)->accept();
        });
        script.Then([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            // value(0) gives an empty string when nothing is selected, where an index would be out
            // of range.
            startFile = dialog->selectedFiles().value(0);
            startFilter = dialog->selectedNameFilter();
            dialog->reject();
        });
        Main->BOpen->click();
        QCOMPARE(Main->EFile->text(), first);
        // Text unlike the last choice shows two things: the second dialog starts from the file
        // chosen before, not from the field, and cancelling it leaves the field alone.
        Main->EFile->setText("typed");
        Main->BOpen->click();
        QVERIFY(script.Finished());
        QCOMPARE(startFile, first);
        QCOMPARE(startFilter, QString("Файлы HTML (*.html *.htm *.css)"));
        QCOMPARE(Main->EFile->text(), QString("typed"));
    }

    void linkLabelsOpenTheHomePageAndAMessage() {
        UrlCatcher catcher;
        // With these handlers set, a click reaches the catcher instead of starting a browser or a
        // mail program on the machine that runs the tests.
        QDesktopServices::setUrlHandler("https", &catcher, "Open");
        QDesktopServices::setUrlHandler("mailto", &catcher, "Open");
        QTest::mouseClick(Main->Label2, Qt::LeftButton);
        QTest::mouseClick(Main->Label3, Qt::LeftButton);
        // The handlers hold for the whole process, so they are taken out before the comparison,
        // which may end the test early.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        QCOMPARE(catcher.opened,
                 (QList<QUrl>{QUrl("https://www.example.org/velmora"), QUrl("mailto:velmora@example.org")}));
        QCOMPARE(Main->Label2->cursor().shape(), Qt::PointingHandCursor);
    }

    // A long tree run, held at one file: the window paints and answers meanwhile, the status
    // line counts the files, no second command starts, and "Выход", Esc or the close box
    // stop the run after that file. Every file then holds its old or its new text, the
    // files before the stop are put in place with their batch, and the status tells how many.
    void aLongRunKeepsTheWindowAnsweringAndStopsWhole_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Выход") << "Выход";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close";
    }
    void aLongRunKeepsTheWindowAnsweringAndStopsWhole() {
        QFETCH(QString, how);
        QStringList names;
        // Makes 100, 150 and 50 files, 300 in all, named from f000.txt up in each folder.
        // chopped(1) turns "m/" into the folder name "m".
        for (const auto& [folder, count] : {std::pair("", 100), std::pair("m/", 150), std::pair("z/", 50)}) {
            if (*folder != '\0') QVERIFY(QDir(files_->path()).mkdir(QString(folder).chopped(1)));
            for (int i = 0; i < count; ++i) names << QString("%1f%2.txt").arg(folder).arg(i, 3, 10, QChar('0'));
        }
        for (const QString& name : names) WriteBytes(files_->filePath(name), kKoi8Text);
        constexpr int kHeldAt = 180;  // in the middle of m's batch, after the top folder's
        // If a check fails before the release below, the gate's destructor lets the waiting thread
        // go, so the run is not left stuck.
        Gate gate;
        // This runs on the thread that opens the file, so holding it there leaves the window's
        // thread free. The 180th opening is the 80th of m's 150 files, with 70 more and the whole
        // of z still to come.
        forms_->Files().beforeCall = [&](FaultyFileServices::Op op, int nth) {
            if (op == FaultyFileServices::Op::kOpen && nth == kHeldAt) gate.Hold();
        };
        Main->show();
        QVERIFY(QTest::qWaitForWindowActive(Main));
        Main->EFile->setText(files_->filePath("f000.txt"));
        ModalScript script;
        script.Then(Press("Button1")).Then(Press("Button2"));  // the tree run, no backup
        QTest::mouseClick(Main->BADirs, Qt::LeftButton);
        // held is set just before the wait begins, so from here on the run stands still and the
        // checks below do not race with it.
        QVERIFY(QTest::qWaitFor([&] { return gate.held.load(); }, 20000));
        QVERIFY(QTest::qWaitForWindowActive(Main));  // again, once the dialogs are gone

        PaintCounter counter;
        Main->LStatus->installEventFilter(&counter);
        // update only asks for a paint; it is carried out when events are served, which is what
        // shows that the window is not blocked.
        Main->LStatus->update();
        QTRY_VERIFY(counter.paints > 0);
        QTRY_VERIFY2(WholeStatus().startsWith(QString("[%1] Обработка файла ").arg(kHeldAt)),
                     qPrintable(WholeStatus()));
        QTest::mouseClick(Main->BStart, Qt::LeftButton);  // starts nothing
        if (how == "Выход") QTest::mouseClick(Main->BQuit, Qt::LeftButton);
        if (how == "Esc") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (how == "close") Main->close();
        // A request to stop must not close the window while the held file is unfinished, not even
        // when it came from the close box.
        QVERIFY(Main->isVisible());
        QVERIFY(Main->Running());
        // Released only after the stop was asked for; the other way round, the run could pass the
        // held file before the request came.
        gate.Release();
        QVERIFY(CommandEnds());
        QVERIFY(script.Finished());

        // The held file is still finished and counted, so the total is 180, not 179.
        QCOMPARE(StatusText(), QString("Остановлено. Обработано файлов: %1").arg(kHeldAt));
        int recoded = 0;
        // A half-written file would match neither text. Of the 300 files, 180 must hold the new
        // one, which ties the number in the status to what is on the disk.
        for (const QString& name : names) {
            const QByteArray bytes = ReadBytes(files_->filePath(name));
            QVERIFY2(bytes == kKoi8Text || bytes == kWindowsText, qPrintable(name));
            if (bytes == kWindowsText) ++recoded;
        }
        QCOMPARE(recoded, kHeldAt);
        // Looks for temporary files left by the stopped batch, hidden ones included: their names
        // begin with "$$".
        for (const QString& folder : {QString(), QString("m"), QString("z")}) {
            const QStringList left = QDir(files_->filePath(folder)).entryList(QDir::Files | QDir::Hidden);
            for (const QString& name : left)
                QVERIFY2(name.endsWith(".txt") && !name.startsWith("$$"), qPrintable(name));
        }
        QVERIFY(Main->isVisible());
        // With no command at work, the same button now closes the window at once.
        QTest::mouseClick(Main->BQuit, Qt::LeftButton);
        QVERIFY(!Main->isVisible());
    }

    // A status too long for its line loses its middle, and its tooltip holds the whole; a
    // short one is shown as it is, with no tooltip.
    void aLongStatusIsElidedInTheMiddle() {
        // The folder name of 120 letters makes the text far wider than the line, while both ends
        // stay short enough to be kept.
        const QString whole = "Обработка файла /home/user/" + QString(120, QChar(0x0434)) + "/конец.txt";
        Main->SetStatus(whole.toStdString());
        const QString shown = StatusText();
        // The ellipsis character marks the cut. What is kept on either side still tells the user
        // what is being done and to which file.
        QVERIFY(shown.contains(QChar(0x2026)));
        QVERIFY(shown.startsWith("Обработка файла /home/"));
        QVERIFY(shown.endsWith("/конец.txt"));
        QVERIFY(Main->LStatus->fontMetrics().horizontalAdvance(shown) <= Main->LStatus->width());
        QCOMPARE(Main->LStatus->toolTip(), whole);
        Main->SetStatus("Готово");
        QCOMPARE(StatusText(), QString("Готово"));
        // A tooltip left from the long text would be wrong here, and WholeStatus would go on
        // returning it.
        QCOMPARE(Main->LStatus->toolTip(), QString());
    }

    void ctrlOOpensTheFileDialog() {
        const QString chosen = files_->filePath("chosen.txt");
        WriteBytes(chosen, "x");
        Main->show();
        QVERIFY(QTest::qWaitForWindowActive(Main));
        ModalScript script;
        script.Then([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            QVERIFY(dialog != nullptr);
            dialog->selectFile(chosen);
            static_cast<QDialog*>(dialog)->accept();
        });
        // The key goes to the encoding box, not to the window or the button, so the shortcut must
        // work from a field that takes typing. The dialog has closed by the time keyClick returns.
        QTest::keyClick(Main->CBSource, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(script.Finished());
        QCOMPARE(Main->EFile->text(), chosen);
    }

    // Screen readers name the file field and the three boxes by their labels: by name, and
    // (as Qt gives a box's name on Linux) by the label that names them.
    void theFieldsCarryTheirLabelsNames() {
        const std::tuple<QWidget*, QLabel*, QString> fields[] = {{Main->EFile, Main->LFile, "Файл"},
                                                                 {Main->CBSource, Main->LSource, "Кодировка"},
                                                                 {Main->CBResult, Main->LResult, "Результат"},
                                                                 {Main->CBStrings, Main->LStrings, "Строки"}};
        for (const auto& [field, label, name] : fields) {
            QCOMPARE(field->accessibleName(), name);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            QVERIFY(accessible != nullptr);
            // Asks for the objects that label this field; exactly one is expected, and it must be
            // the very QLabel that stands beside it.
            const auto labels = accessible->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.constFirst().first->object(), label);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(Main->EFile)->text(QAccessible::Name), QString("Файл"));
    }

    void quitClosesTheWindow() {
        Main->show();
        QTest::mouseClick(Main->BQuit, Qt::LeftButton);
        QVERIFY(!Main->isVisible());
    }

private:
    // Members are destroyed in reverse order, so the forms go before the folders they use, as in
    // cleanup. Keep forms_ last.
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<ConfiguredForms> forms_;
};

// Creates the application object and runs the tests. The .moc file is included below because
// classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
