#include "ui/win32/Forms.h"

namespace velmora {

Forms::Forms(FileServices& files, Desktop& desktop, std::wstring settingsKey) {
    main_ = std::make_unique<TMain>(files, desktop, std::move(settingsKey));
    Main = main_.get();
    error_ = std::make_unique<TError>(Main->Handle());
    Error = error_.get();
    yesNo_ = std::make_unique<TYesNo>(Main->Handle());
    YesNo = yesNo_.get();
}

Forms::~Forms() {
    YesNo = nullptr;
    Error = nullptr;
    Main = nullptr;
}

}  // namespace velmora
