#include "ui/qt/Toolkit.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace velmora {

void PrepareToolkit(QCoreApplication& application) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* translation = new QTranslator(&application);
    if (translation->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translation);
    } else {
        qWarning("Qt's Russian translation (qtbase_ru.qm) is missing: Qt's dialogs speak English");
    }
    KeepDialogHistoryInMemory();
}

void KeepDialogHistoryInMemory() {
    // Qt's dialogs save their history as QtProject.conf in the user's settings folder when
    // they are destroyed. Below /dev/null no folder can be made, even by root, so each of
    // them remembers only for the rest of the run.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
}

}  // namespace velmora
