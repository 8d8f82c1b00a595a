#pragma once

#include <string>

#include "engine/FileServices.h"
#include "ui/PublishedForm.h"
#include "ui/Settings.h"
#include "ui/win32/Desktop.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/Unit2.h"
#include "ui/win32/Unit3.h"

namespace velmora {

// The program's three forms, created in order (the main window, then the error and the
// question dialog, owned by it) and freed in reverse, once the command at work has ended.
class Forms {
public:
    Forms(FileServices& files, Desktop& desktop, std::wstring settingsKey = settings::kRegistryKey);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

private:
    PublishedForm<TMain> main_;
    PublishedForm<TError> error_;
    PublishedForm<TYesNo> yesNo_;
};

}  // namespace velmora
