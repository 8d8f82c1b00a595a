#pragma once

#include <memory>

#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/Unit3.h"

namespace velmora {

// The program's three forms, created in its order (the main window, then the error and
// the question dialogs) and published as Main, Error and YesNo; freed in reverse.
class Forms {
public:
    explicit Forms(FileServices& files);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

private:
    std::unique_ptr<TMain> main_;
    std::unique_ptr<TError> error_;
    std::unique_ptr<TYesNo> yesNo_;
};

}  // namespace velmora
