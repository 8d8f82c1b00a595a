/*
 * Shows the error and question dialogs for real and checks their layout, answers, focus and
 * position. A modal dialog holds up the call that opens it, so the reaction is queued first, as a
 * ModalScript action or a zero timer, and runs inside the dialog's own event loop. What it sees
 * goes into locals that are compared after the call has returned. The forms are reached through
 * the globals Main, Error and YesNo, which have to be rebuilt for each test, since focus, size and
 * position carry over from one opening to the next.
 */
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engine/FaultDetails.h"
#include "engine/RecodeFile.h"
#include "engine/Texts.h"
#include "tests/ui/FormsFixture.h"
#include "ui/qt/FormParts.h"
#include "ui/qt/ModalDialog.h"

using namespace velmora;
using namespace velmora::testing;

// The settings folder is shared by the tests of this class, the forms are not.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // New forms give each test dialogs that have not been shown, moved or focused yet.
    void init() { forms_ = std::make_unique<ConfiguredForms>(config_.path()); }
    // Destroys the old forms before init builds new ones; assignment alone would have both sets
    // alive for a moment.
    void cleanup() { forms_.reset(); }

    // Every fixed text of the engine fits the label that shows it, whole.
    void everyFixedTextFits() {
        using namespace velmora::texts;
        // Pairs each label with the texts it has to hold. A new fixed text is covered once it is
        // added to the row of its label.
        const std::pair<QLabel*, std::vector<std::string_view>> shown[] = {
            {Error->Label1, {kBadInput, kIoError, kLogicError}},
            {Error->Label2,
             {kNoFileName, kUnicodeLineMode, kCannotOpenTemp, kCannotWriteMark, kCannotWriteLineBreak, kCannotClose,
              kLineFormatWarning, kNeedFolder, kNeedExtension}},
            {YesNo->Label1, {kBackupQuestion, kConfirmFolderRun, kConfirmTreeRun}}};
        for (const auto& [label, texts] : shown) {
            for (const std::string_view text : texts) {
                label->setText(DialogText(text));
                // A wrapping label grows downwards at its fixed width, so its height follows from
                // the text; a label without wrapping needs the height of one line.
                const int height =
                    label->wordWrap() ? label->heightForWidth(label->width()) : label->fontMetrics().height();
                QVERIFY2(height <= label->height(), qPrintable(label->text()));
                // Without wrapping the text can also run out at the side, which the height does
                // not reveal.
                if (!label->wordWrap()) {
                    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                             qPrintable(label->text()));
                }
            }
        }
    }

    // The refusal of a detected source fits the detail label for a usual path.
    void detectionDetailsFit() {
        // Uses a path with Cyrillic letters and two encoding names, so the text has several
        // varying parts.
        const std::string detail =
            UnsureSourceDetail("/home/user/Документы/report.txt", SourceEncoding::kDos, SourceEncoding::kIso88595);
        Error->Label2->setText(DialogText(detail));
        QVERIFY2(Error->Label2->heightForWidth(Error->Label2->width()) <= Error->Label2->height(), detail.c_str());
    }

    // A detail longer than the label makes the dialog taller, the whole text shown above the
    // button; the next short one finds the dialog at its own size again.
    void aLongDetailMakesTheDialogTaller() {
        // The forty x's form one long word in an already long path, so the detail outgrows the
        // label's normal height.
        const std::string detail =
            NoPlaceDetail(U'ї', TextPosition{12, 7},
                          "/home/user/Документы/Переписка/2003/" + std::string(40, 'x') + ".txt", Encoding::kKoi8r);
        QSize shown;
        QRect label, button;
        int needed = 0;
        // Copies the geometry while the dialog is open, then clicks the button, without which
        // Display would not return.
        const auto measure = [&] {
            shown = Error->size();
            label = Error->Label2->geometry();
            button = Error->Button1->geometry();
            needed = Error->Label2->heightForWidth(label.width());
            Error->Button1->click();
        };
        // Has to be set before Display: the timer fires in the dialog's event loop, when the
        // layout is done.
        QTimer::singleShot(0, measure);
        Error->Display(texts::kErrorCaption, texts::kBadInput, detail);
        // The dialog grows in height only: the width stays 320 while the height passes the usual
        // 102.
        QCOMPARE(shown.width(), 320);
        QVERIFY(shown.height() > 102);
        QVERIFY(label.height() >= needed);
        // QRect::bottom() is the last row inside the rectangle, so these strict comparisons mean
        // that label and button do not overlap and that the button lies wholly within the dialog.
        QVERIFY(label.bottom() < button.top());
        QVERIFY(button.bottom() < shown.height());

        QTimer::singleShot(0, measure);
        Error->Display(texts::kErrorCaption, texts::kBadInput, texts::kNoFileName);
        // The earlier growth must leave no trace: the button is back at top 74 and, being 25 high,
        // ends above the lower edge at 102.
        QCOMPARE(shown, QSize(320, 102));
        QCOMPARE(button, QRect(113, 74, 90, 25));
    }

    // Equal minimum and maximum sizes are what keeps the user from resizing a dialog.
    void fixedSizesAndFrames() {
        QCOMPARE(Error->minimumSize(), QSize(320, 102));
        QCOMPARE(Error->maximumSize(), QSize(320, 102));
        QCOMPARE(YesNo->minimumSize(), QSize(336, 93));
        QCOMPARE(YesNo->maximumSize(), QSize(336, 93));
        // An error has one way out, its button, so the frame offers no close box; a question has
        // one, since closing it is an answer of its own, kClosed.
        QVERIFY(!Error->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!Error->windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(YesNo->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    // The first column is the object name of the button to click, or "close" for closing the
    // window itself.
    void questionResults_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Да") << "Button1" << Answer::kYes;
        QTest::newRow("Нет") << "Button2" << Answer::kNo;
        QTest::newRow("closed") << "close" << Answer::kClosed;
    }
    void questionResults() {
        QFETCH(QString, how);
        QFETCH(Answer, answer);
        Shown shown;
        ModalScript script;
        script.Then([&](QWidget* dialog) {
            // Reads the texts before answering, while the dialog still shows them.
            shown = {dialog->windowTitle(), LabelText(dialog, "Label1"), {}};
            if (how == "close") {
                dialog->close();
            } else {
                QTest::mouseClick(dialog->findChild<QPushButton*>(how), Qt::LeftButton);
            }
        });
        // The program's texts break lines with \r, the label with \n, so the two \r here must come
        // out as an empty line.
        QCOMPARE(Main->AskYesNo("Вопрос", "Сохранить?\r\rКопия"), answer);
        // Proves that the dialog did open; otherwise the action would still be queued.
        QVERIFY(script.Finished());
        QCOMPARE(shown.title, QString("Вопрос"));
        QCOMPARE(shown.first, QString("Сохранить?\n\nКопия"));
        QVERIFY(!YesNo->isVisible());
    }

    // The answer given by mouse moves the focus to Button2, and the next opening must start from
    // there.
    void focusComesBackToTheButtonThatHadIt() {
        QWidget* focusedFirst = nullptr;
        QWidget* focusedSecond = nullptr;
        ModalScript script;
        script.Then([&](QWidget* dialog) {
            focusedFirst = dialog->focusWidget();
            QTest::mouseClick(YesNo->Button2, Qt::LeftButton);
        });
        script.Then([&](QWidget* dialog) {
            focusedSecond = dialog->focusWidget();
            // Goes to whichever button has the focus: had it returned to Button1, the second
            // answer would be kYes instead of kNo.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(Main->AskYesNo("Вопрос", "Первый"), Answer::kNo);
        QCOMPARE(Main->AskYesNo("Вопрос", "Второй"), Answer::kNo);
        QCOMPARE(focusedFirst, YesNo->Button1);
        QCOMPARE(focusedSecond, YesNo->Button2);
    }

    // The button that Enter would press looks it from the moment the dialog opens, also
    // when the last answer was given with the mouse.
    void theFocusedButtonShowsItsFocus() {
        QImage focused, unfocused;
        // Grabs the same button with and without the focus; the two pictures must differ.
        const auto lookAtTheFirstButton = [&](QWidget* dialog) {
            // Styles draw the focus in an active window, and activation arrives some time after
            // the dialog is shown.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            focused = YesNo->Button1->grab().toImage();
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            unfocused = YesNo->Button1->grab().toImage();
            // Answers with the mouse and also brings the focus back to Button1, where the second
            // opening has to find it.
            QTest::mouseClick(YesNo->Button1, Qt::LeftButton);
        };
        ModalScript script;
        script.Then(lookAtTheFirstButton).Then(lookAtTheFirstButton);
        QCOMPARE(Main->AskYesNo("Вопрос", "Первый"), Answer::kYes);
        QVERIFY(focused != unfocused);
        QCOMPARE(Main->AskYesNo("Вопрос", "Второй"), Answer::kYes);
        QVERIFY(focused != unfocused);
    }

    void spacePressesTheFocusedButtonAndEscDoesNothing() {
        bool stillShownAfterEsc = false;
        ModalScript script;
        // Leaves the dialog open if Esc is ignored, so the next action meets the same dialog and
        // not a new one.
        script.Then([](QWidget* dialog) { QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape); });
        script.Then([&](QWidget* dialog) {
            stillShownAfterEsc = dialog->isVisible();
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
        });
        // Space presses Button1, which has the focus at first, hence kYes.
        QCOMPARE(Main->AskYesNo("Вопрос", "Текст"), Answer::kYes);
        QVERIFY(stillShownAfterEsc);
    }

    void twoErrorsInARow() {
        Shown first;
        Shown second;
        ModalScript script;
        script.Then(Press("Button1", &first)).Then([&](QWidget* dialog) {
            second = {dialog->windowTitle(), LabelText(dialog, "Label1"), LabelText(dialog, "Label2")};
            // Key_Enter is the key of the number pad, a different code from Key_Return, and must
            // press the button too.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Enter);
        });
        Main->Display(texts::kErrorCaption, texts::kBadInput, texts::kNoFileName);
        // Both texts and the caption differ from the first call, so anything left over from it
        // would show.
        Main->Display("Другая", texts::kIoError, "Строка\rвторая");
        QVERIFY(script.Finished());
        QCOMPARE(first.title, QString("Произошла ошибка"));
        QCOMPARE(first.first, QString("Введена неверная информация"));
        QCOMPARE(first.second, QString("Сначала нужно указать имя файла для перекодировки"));
        QCOMPARE(second.title, QString("Другая"));
        QCOMPARE(second.first, QString("Ошибка ввода/вывода"));
        QCOMPARE(second.second, QString("Строка\nвторая"));
    }

    void closingTheErrorDialogActsLikeItsButton() {
        ModalScript script;
        // Were the close ignored, Display would not return.
        script.Then([](QWidget* dialog) { dialog->close(); });
        Main->Display(texts::kErrorCaption, texts::kBadInput, "");
        QVERIFY(script.Finished());
        QVERIFY(!Error->isVisible());
    }

    void centredFirstThenWhereItWasLeft() {
        QPoint first;
        QPoint second;
        ModalScript script;
        script.Then([&](QWidget* dialog) {
            first = dialog->pos();
            // Moves the dialog as a user would; the second opening must keep the shift of 30 and
            // 40 and not centre itself again.
            dialog->move(first + QPoint(30, 40));
            YesNo->Button1->click();
        });
        script.Then([&](QWidget* dialog) {
            second = dialog->pos();
            YesNo->Button1->click();
        });
        Main->AskYesNo("Вопрос", "1");
        Main->AskYesNo("Вопрос", "2");
        QCOMPARE(first, ScreenCentreFor(YesNo->size()));
        QCOMPARE(second, first + QPoint(30, 40));
    }

private:
    // Declared before forms_, so it is destroyed after them and the folder outlives its users.
    QTemporaryDir config_;
    std::unique_ptr<ConfiguredForms> forms_;
};

// Makes a main function that runs the private slots as tests; the .moc file is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
