/*
 * Creates the forms in member order, because both dialogs read Main->Handle(), which needs main_
 * built and published first.
 */
#include "ui/win32/Forms.h"

namespace velmora {

Forms::Forms(FileServices& files, Desktop& desktop, std::wstring settingsKey)
    : main_(Main, std::make_unique<TMain>(files, desktop, std::move(settingsKey))),
      error_(Error, std::make_unique<TError>(Main->Handle())),
      yesNo_(YesNo, std::make_unique<TYesNo>(Main->Handle())) {}

Forms::~Forms() { Main->FinishRun(); }

}  // namespace velmora
