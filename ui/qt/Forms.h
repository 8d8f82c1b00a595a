#pragma once

#include "engine/FileServices.h"
#include "ui/PublishedForm.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/Unit3.h"

namespace velmora {

// The program's three forms, created in its order (the main window, then the error and
// the question dialogs) and freed in reverse, once the command at work has ended.
class Forms {
public:
    explicit Forms(FileServices& files);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

private:
    PublishedForm<TMain> main_;
    PublishedForm<TError> error_;
    PublishedForm<TYesNo> yesNo_;
};

}  // namespace velmora
