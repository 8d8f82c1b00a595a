/*
 * Builds the three forms and has the main one finish its run before any is destroyed.
 */
#include "ui/qt/Forms.h"

namespace velmora {

Forms::Forms(FileServices& files)
    : main_(Main, std::make_unique<TMain>(files)),
      error_(Error, std::make_unique<TError>()),
      yesNo_(YesNo, std::make_unique<TYesNo>()) {}

Forms::~Forms() { Main->FinishRun(); }

}  // namespace velmora
