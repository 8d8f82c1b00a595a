// The window program: the application, then the main window and the two dialogs. Files
// named on the command line (a desktop's "Open with") are taken as dropped ones.
#include <QApplication>
#include <QIcon>

#include <string>
#include <vector>

#include "platform/posix/PosixFileServices.h"
#include "ui/About.h"
#include "ui/qt/Forms.h"
#include "ui/qt/Toolkit.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    velmora::PrepareToolkit(application);
    QApplication::setApplicationName(QString::fromUtf8(velmora::about::kApplicationTitle));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/velmora-48.png"));
    icon.addFile(QStringLiteral(":/icons/velmora-256.png"));
    QApplication::setWindowIcon(icon);

    velmora::PosixFileServices files;
    const velmora::Forms forms(files);
    // The application has taken its own options out; the names stay bytes, as every path.
    if (argc > 1) velmora::Main->Dropped(std::vector<std::string>(argv + 1, argv + argc));
    velmora::Main->show();
    return QApplication::exec();
}
