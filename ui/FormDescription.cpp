#include "ui/FormDescription.h"

namespace velmora::form {

const Control* Find(const Form& form, std::string_view name) {
    for (const Control& control : form.controls)
        if (control.name == name) return &control;
    return nullptr;
}

}  // namespace velmora::form
