// The window program: the application, then the main window and the two dialogs.
#include <QApplication>
#include <QIcon>
#include <memory>

#include "About.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(velmora::about::kApplicationTitle));
    QIcon icon;
    // Qt picks the picture that suits the size asked for, so small and large icons both have a
    // source.
    icon.addFile(QStringLiteral(":/icons/velmora-48.png"));
    icon.addFile(QStringLiteral(":/icons/velmora-256.png"));
    QApplication::setWindowIcon(icon);

    const auto main = std::make_unique<velmora::TMain>();
    velmora::Main = main.get();
    const auto error = std::make_unique<velmora::TError>();
    velmora::Error = error.get();
    const auto yesNo = std::make_unique<velmora::TYesNo>();
    velmora::YesNo = yesNo.get();

    velmora::Main->show();
    const int code = QApplication::exec();
    // The globals only borrow the windows. They are cleared before the owners destroy them in
    // reverse order, dialogs first, and the application goes last.
    velmora::YesNo = nullptr;
    velmora::Error = nullptr;
    velmora::Main = nullptr;
    return code;
}
