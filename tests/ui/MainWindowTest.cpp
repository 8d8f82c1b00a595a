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

#include "tests/ui/FormsFixture.h"
#include "ui/qt/ByteText.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// "Привет\n" in KOI8-R and in Windows-1251.
const QByteArray kKoi8Text("\xF0\xD2\xC9\xD7\xC5\xD4\n");
const QByteArray kWindowsText("\xCF\xF0\xE8\xE2\xE5\xF2\n");

QString StatusText() { return Main->LStatus->text(); }

}  // namespace

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        config_ = std::make_unique<QTemporaryDir>();
        files_ = std::make_unique<QTemporaryDir>();
        forms_ = std::make_unique<ConfiguredForms>(config_->path());
    }
    void cleanup() {
        forms_.reset();
        files_.reset();
        config_.reset();
    }

    void firstStart() {
        QCOMPARE(Main->windowTitle(), QString("Velmora"));
        QCOMPARE(Main->EFile->text(), QString());
        QCOMPARE(Main->CBSource->currentText(), QString("KOI8-R"));
        QCOMPARE(Main->CBResult->currentText(), QString("Windows"));
        QCOMPARE(Main->CBStrings->currentText(), QString("Не трогать"));
        QCOMPARE(StatusText(), QString("Обработано файлов: 0"));
        QCOMPARE(Main->minimumSize(), QSize(422, 220));
        QCOMPARE(Main->maximumSize(), QSize(422, 220));
        QVERIFY(!Main->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(Main->focusWidget(), Main->EFile);
    }

    // The form's face must fit the fixed sizes; a wider face cuts captions off.
    void everyTextFits() {
        for (QLabel* label : Main->findChildren<QLabel*>()) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
        for (QPushButton* button : Main->findChildren<QPushButton*>()) {
            const QSize needed = button->style()->sizeFromContents(
                QStyle::CT_PushButton, nullptr, button->fontMetrics().size(Qt::TextShowMnemonic, button->text()),
                button);
            QVERIFY2(needed.width() <= button->width(), qPrintable(button->objectName()));
        }
        for (QComboBox* box : {Main->CBSource, Main->CBResult, Main->CBStrings}) {
            for (int i = 0; i < box->count(); ++i) {
                QVERIFY2(box->fontMetrics().horizontalAdvance(box->itemText(i)) <= box->lineEdit()->width(),
                         qPrintable(box->itemText(i)));
            }
        }
    }

    void startRecodesTheNamedFile() {
        const QString path = files_->filePath("report.txt");
        WriteBytes(path, kKoi8Text);
        Main->EFile->setText(path);
        Shown question;
        QString statusDuringJob;
        ModalScript script;
        script.Then([&](QWidget* dialog) {
            statusDuringJob = StatusText();
            Press("Button1", &question)(dialog);
        });
        QTest::mouseClick(Main->BStart, Qt::LeftButton);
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
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("detail");
        QTest::newRow("empty field") << "KOI8-R"
                                     << "Windows" << false << "Сначала нужно указать имя файла для перекодировки";
        QTest::newRow("unknown source") << "koi8-r"
                                        << "Windows" << true
                                        << "В поле «Кодировка» указано неизвестное значение «koi8-r»";
        QTest::newRow("result only as source")
            << "Транслит"
            << "Windows" << true << "В поле «Кодировка» указано «Транслит», а это может быть только результатом";
        QTest::newRow("unknown result") << "KOI8-R"
                                        << "Win" << true << "В поле «Результат» указано неизвестное значение «Win»";
    }
    void startReportsOnceAndEndsDone() {
        QFETCH(QString, source);
        QFETCH(QString, result);
        QFETCH(bool, withFile);
        QFETCH(QString, detail);
        const QString path = files_->filePath("report.txt");
        WriteBytes(path, kKoi8Text);
        if (withFile) Main->EFile->setText(path);
        Main->CBSource->setEditText(source);
        Main->CBResult->setEditText(result);
        Shown error;
        ModalScript script;
        script.Then(Press("Button1", &error));
        QTest::keyClick(Main->BStart, Qt::Key_Return);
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
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("recoded");
        QTest::addColumn<QString>("detail");
        const QByteArray koi8 =
            "\xF3\xDF\xC5\xDB\xD8 \xD6\xC5 \xC5\xDD\xA3 \xDC\xD4\xC9\xC8 \xCD\xD1\xC7\xCB\xC9\xC8\n";
        const QByteArray windows =
            "\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 \xFD\xF2\xE8\xF5 \xEC\xFF\xE3\xEA\xE8\xF5\n";
        QTest::newRow("sure") << koi8 << windows << QString();
        QTest::newRow("unsure") << QByteArray("\xDF") << QByteArray("\xDF")
                                << "Кодировка файла %1 не определена уверенно: «DOS, OS/2» или «ISO8859-5»";
        QTest::newRow("UTF-8") << QByteArray("Привет\n") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\n") << QString();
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
        QVERIFY(script.Finished());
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
        forms_->Files().FailAt(FaultyFileServices::Op::kWrite, 1, true);
        Shown error;
        ModalScript script;
        script.Then(Press("Button1", &error));
        QTest::mouseClick(Main->BStart, Qt::LeftButton);
        QVERIFY(script.Finished());
        QCOMPARE(error.first, QString("Ошибка ввода/вывода"));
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
        Main->show();
        QVERIFY(QTest::qWaitForWindowActive(Main));
        Main->BStart->setFocus();
        int shown = 0;
        const auto answer = [&](QWidget* dialog) {
            ++shown;
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        };
        ModalScript script;
        script.Then(answer).Then(answer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), Main->BStart);  // once the window is active again
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(script.Finished());
        QCOMPARE(shown, 2);
    }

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
        QTest::newRow("folder, yes") << "BAFiles"
                                     << "Button1" << folderQuestion << "Обработано файлов: 2";
        QTest::newRow("folder, no") << "BAFiles"
                                    << "Button2" << folderQuestion << "Обработано файлов: 0";
        QTest::newRow("tree, yes") << "BADirs"
                                   << "Button1" << treeQuestion << "Обработано файлов: 3, папок: 2";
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
        const bool recodes = answer == "Button1";
        if (recodes) script.Then(Press("Button2"));
        QTest::mouseClick(Main->findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(script.Finished());
        QCOMPARE(asked.first, question);
        QCOMPARE(StatusText(), status);
        QCOMPARE(ReadBytes(files_->filePath("a.txt")), recodes ? kWindowsText : kKoi8Text);
        QCOMPARE(ReadBytes(files_->filePath("sub/c.txt")), recodes && button == "BADirs" ? kWindowsText : kKoi8Text);
        QVERIFY(!QFile::exists(files_->filePath("a.txt.bak")));
    }

    void dropsFillTheFileField_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("field");
        const QString name254 = "/" + QString(253, 'a');
        const QString name255 = "/" + QString(254, 'a');
        QTest::newRow("three names: the third stays")
            << QStringList{"/t/one.txt", "/t/two.txt", "/t/three.txt"} << "/t/three.txt";
        QTest::newRow("254 characters taken") << QStringList{name254} << name254;
        QTest::newRow("255 characters skipped") << QStringList{name255} << "/before.txt";
        QTest::newRow("the last short name") << QStringList{"/t/short.txt", name255} << "/t/short.txt";
        const QString cyrillic254 = "/" + QString(253, QChar(0x0436));
        QTest::newRow("254 Cyrillic characters taken") << QStringList{cyrillic254} << cyrillic254;
    }
    void dropsFillTheFileField() {
        QFETCH(QStringList, names);
        QFETCH(QString, field);
        Main->EFile->setText("/before.txt");
        QList<QUrl> urls;
        for (const QString& name : names) urls << QUrl::fromLocalFile(name);
        Drop(urls);
        QCOMPARE(Main->EFile->text(), field);
    }

    void aDroppedNameThatIsNotUtf8IsRecoded() {
        const std::string folder = Bytes(files_->path());
        const std::string name = folder + "/\xEF\xD4\xDE\xC5\xD4.txt";
        {
            std::FILE* file = std::fopen(name.c_str(), "wb");
            QVERIFY(file);
            std::fwrite(kKoi8Text.constData(), 1, static_cast<std::size_t>(kKoi8Text.size()), file);
            std::fclose(file);
        }
        QUrl url(QString("file://") + QString::fromLatin1(QByteArray(name.data()).toPercentEncoding("/")));
        Drop({url});
        QCOMPARE(BytesFromText(Main->EFile->text()), name);
        ModalScript script;
        script.Then(Press("Button2"));
        Main->BStart->click();
        QVERIFY(script.Finished());
        std::FILE* file = std::fopen(name.c_str(), "rb");
        QVERIFY(file);
        char recoded[16] = {};
        const std::size_t count = std::fread(recoded, 1, sizeof recoded, file);
        std::fclose(file);
        // The temporary folder's own clean-up cannot name a file whose name is not UTF-8.
        std::remove(name.c_str());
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
            static_cast<QDialog*>(dialog)->accept();
        });
        script.Then([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            startFile = dialog->selectedFiles().value(0);
            startFilter = dialog->selectedNameFilter();
            dialog->reject();
        });
        Main->BOpen->click();
        QCOMPARE(Main->EFile->text(), first);
        Main->EFile->setText("typed");
        Main->BOpen->click();
        QVERIFY(script.Finished());
        QCOMPARE(startFile, first);
        QCOMPARE(startFilter, QString("Файлы HTML (*.html *.htm *.css)"));
        QCOMPARE(Main->EFile->text(), QString("typed"));
    }

    void linkLabelsOpenTheHomePageAndAMessage() {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "Open");
        QDesktopServices::setUrlHandler("mailto", &catcher, "Open");
        QTest::mouseClick(Main->Label2, Qt::LeftButton);
        QTest::mouseClick(Main->Label3, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        QCOMPARE(catcher.opened,
                 (QList<QUrl>{QUrl("https://www.example.org/velmora"), QUrl("mailto:velmora@example.org")}));
        QCOMPARE(Main->Label2->cursor().shape(), Qt::PointingHandCursor);
    }

    void quitClosesTheWindow() {
        Main->show();
        QTest::mouseClick(Main->BQuit, Qt::LeftButton);
        QVERIFY(!Main->isVisible());
    }

private:
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<ConfiguredForms> forms_;
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
