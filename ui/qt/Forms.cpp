#include "ui/qt/Forms.h"

namespace velmora {

Forms::Forms(FileServices& files) {
    main_ = std::make_unique<TMain>(files);
    Main = main_.get();
    error_ = std::make_unique<TError>();
    Error = error_.get();
    yesNo_ = std::make_unique<TYesNo>();
    YesNo = yesNo_.get();
}

Forms::~Forms() {
    YesNo = nullptr;
    Error = nullptr;
    Main = nullptr;
    yesNo_.reset();
    error_.reset();
    main_.reset();
}

}  // namespace velmora
