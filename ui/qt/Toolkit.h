#pragma once

#include <QCoreApplication>

namespace velmora {

// Makes Qt's own dialogs (the open-file dialog, the error box) part of the program: their
// texts Russian whatever the user's locale, and nothing of theirs kept on disk, so that
// the program keeps no file beyond its settings. Called once, after the application.
void PrepareToolkit(QCoreApplication& application);

// The part of PrepareToolkit that keeps the dialogs' history off the disk.
void KeepDialogHistoryInMemory();

}  // namespace velmora
