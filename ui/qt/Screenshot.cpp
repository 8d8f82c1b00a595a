// Writes pictures of the main window, both dialogs, the open-file dialog and the error box
// into the given folder, with the longest texts they show, so that one can check every
// text fits and Qt's own dialogs speak Russian; and of the window during a tree run and
// after it was stopped. Settings are read from and written to a throw-away folder.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <functional>
#include <utility>

#include "engine/FaultDetails.h"
#include "engine/RecodeFile.h"
#include "engine/Texts.h"
#include "platform/posix/PosixFileServices.h"
#include "ui/qt/ErrorBox.h"
#include "ui/qt/Forms.h"
#include "ui/qt/Toolkit.h"
#include "ui/Settings.h"

namespace {

void Save(QWidget* widget, const QString& path) {
    if (!widget->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Grabs the dialog that is about to open modally, then presses the given button or, without
// one, closes it. The wait lets the open-file dialog list its folder first.
void GrabNextModal(const QString& path, const char* button = nullptr) {
    QTimer::singleShot(300, [path, button] {
        QWidget* dialog = QApplication::activeModalWidget();
        Save(dialog, path);
        if (button == nullptr) {
            dialog->close();
        } else {
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        }
    });
}

// Serves events until done says yes.
void WaitFor(const std::function<bool()>& done) {
    QTimer tick;
    tick.start(10);
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Pictures each question as it comes up and answers it with the given button, in turn;
// from a timer, for a question runs a loop of its own.
void AnswerQuestions(std::deque<std::pair<QString, const char*>> answers) {
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&answers] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible() || answers.empty()) return;
        Save(dialog, answers.front().first);
        dialog->findChild<QPushButton*>(QString::fromLatin1(answers.front().second))->click();
        answers.pop_front();
    });
    tick.start(100);
    WaitFor([&answers] { return answers.empty(); });
}

// A tree run over many small files, pictured while it works and once "Выход" has stopped it.
void PictureARun(velmora::TMain* main, const QString& folder) {
    const QTemporaryDir tree;
    for (int sub = 0; sub < 20; ++sub) {
        const QString path =
            sub == 0 ? tree.path() : tree.filePath(QStringLiteral("Письма %1").arg(sub, 2, 10, QLatin1Char('0')));
        QDir().mkpath(path);
        for (int i = 0; i < 100; ++i) {
            QFile file(QStringLiteral("%1/письмо %2.txt").arg(path).arg(i, 3, 10, QLatin1Char('0')));
            if (file.open(QIODevice::WriteOnly)) file.write("\xF0\xD2\xC9\xD7\xC5\xD4\n");
        }
    }
    main->EFile->setText(tree.filePath(QStringLiteral("письмо 000.txt")));
    main->CBSource->setEditText(QStringLiteral("KOI8-R"));
    main->CBResult->setEditText(QStringLiteral("Windows"));
    main->CBStrings->setEditText(QStringLiteral("Не трогать"));
    QTimer::singleShot(0, main->BADirs, &QPushButton::click);
    AnswerQuestions({{folder + QStringLiteral("/run-confirm.png"), "Button1"},
                     {folder + QStringLiteral("/run-backup.png"), "Button2"}});
    const auto begun = [main] {
        const QString text = main->LStatus->toolTip().isEmpty() ? main->LStatus->text() : main->LStatus->toolTip();
        return text.startsWith(QLatin1Char('[')) ? text.mid(1, text.indexOf(QLatin1Char(']')) - 1).remove(' ').toInt()
                                                 : 0;
    };
    WaitFor([&] { return begun() >= 300 || !main->Running(); });
    Save(main, folder + QStringLiteral("/main-running.png"));
    main->BQuit->click();
    WaitFor([main] { return !main->Running(); });
    Save(main, folder + QStringLiteral("/main-stopped.png"));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication application(argc, argv);
    velmora::PrepareToolkit(application);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    velmora::PosixFileServices files;
    const velmora::Forms forms(files);
    velmora::TMain* main = velmora::Main;
    main->show();
    Save(main, folder + QStringLiteral("/main.png"));

    main->EFile->setText(QStringLiteral("/home/user/Документы/report.txt"));
    main->CBSource->setEditText(QStringLiteral("DOS, OS/2"));
    main->CBResult->setEditText(QStringLiteral("Macintosh"));
    main->CBStrings->setEditText(QStringLiteral("из Macintosh в Windows"));
    main->SetStatus("Обработано файлов: 1234, папок: 567");
    Save(main, folder + QStringLiteral("/main-longest.png"));
    main->SetStatus(
        "Обработка файла /home/user/Документы/Переписка/2003/Отчёт о командировке в Новосибирск и Томск, "
        "черновик.txt");
    Save(main, folder + QStringLiteral("/main-elided.png"));

    using namespace velmora::texts;
    GrabNextModal(folder + QStringLiteral("/error.png"), "Button1");
    main->Display(kErrorCaption, kBadInput, kNeedFolder);
    GrabNextModal(folder + QStringLiteral("/error-warning.png"), "Button1");
    main->Display(kErrorCaption, kLogicError, kLineFormatWarning);
    const std::string report = "/home/user/Документы/report.txt";
    main->CBSource->setEditText(QStringLiteral("Автоопределение"));
    Save(main, folder + QStringLiteral("/main-detected.png"));
    GrabNextModal(folder + QStringLiteral("/error-unsure.png"), "Button1");
    main->Display(
        kErrorCaption, kBadInput,
        velmora::UnsureSourceDetail(report, velmora::SourceEncoding::kWindows, velmora::SourceEncoding::kMacintosh));
    GrabNextModal(folder + QStringLiteral("/error-no-place.png"), "Button1");
    main->Display(kErrorCaption, kBadInput,
                  velmora::NoPlaceDetail(U'ї', velmora::TextPosition{12, 7}, report, velmora::Encoding::kKoi8r));
    GrabNextModal(folder + QStringLiteral("/error-binary.png"), "Button1");
    main->Display(kErrorCaption, kBadInput, std::string(kNotLikeTextHead) + report + std::string(kNotLikeTextTail));
    GrabNextModal(folder + QStringLiteral("/error-unknown.png"), "Button1");
    main->Display(kErrorCaption, kBadInput,
                  std::string(kNotLikeTextHead) + report + std::string(kNotLikeRussianTextTail));
    GrabNextModal(folder + QStringLiteral("/yesno.png"), "Button1");
    main->AskYesNo(kQuestionCaption, kBackupQuestion);
    GrabNextModal(folder + QStringLiteral("/yesno-tree.png"), "Button2");
    main->AskYesNo(kQuestionCaption, kConfirmTreeRun);
    PictureARun(main, folder);
    GrabNextModal(folder + QStringLiteral("/open-file.png"));
    main->BOpen->click();
    GrabNextModal(folder + QStringLiteral("/error-box.png"));
    velmora::ShowErrorBox(main, velmora::settings::SettingsError::CannotSetData(velmora::settings::kFile).what());
    return 0;
}
