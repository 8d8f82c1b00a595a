#pragma once

#include <memory>

#include "ui/win32/Desktop.h"
#include "engine/FileServices.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/Unit2.h"
#include "ui/win32/Unit3.h"

namespace velmora {

// The program's three forms, created in order (the main window, then the error and the
// question dialog) and set as Main, Error and YesNo for as long as this lives.
class Forms {
public:
    Forms(FileServices& files, Desktop& desktop, std::wstring settingsKey = settings::kRegistryKey);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

private:
    std::unique_ptr<TMain> main_;
    std::unique_ptr<TError> error_;
    std::unique_ptr<TYesNo> yesNo_;
};

}  // namespace velmora
