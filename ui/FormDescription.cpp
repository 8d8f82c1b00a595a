/*
 * Scans a form's controls in order, the first match winning, and derives a field's accessible name
 * from its label.
 */
#include "ui/FormDescription.h"

namespace velmora::form {

// The result points into the array behind form.controls and lives no longer than it.
const Control* Find(const Form& form, std::string_view name) {
    for (const Control& control : form.controls)
        if (control.name == name) return &control;
    return nullptr;
}

const Control* LabelOf(const Form& form, std::string_view field) {
    for (const Control& control : form.controls)
        if (control.kind == Kind::kLabel && control.focusControl == field) return &control;
    return nullptr;
}

std::string_view AccessibleNameOf(const Form& form, std::string_view field) {
    const Control* label = LabelOf(form, field);
    if (label == nullptr) return {};
    // Only this view shrinks; the label's caption keeps its colon.
    std::string_view name = label->caption;
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.remove_suffix(1);
    return name;
}

}  // namespace velmora::form
