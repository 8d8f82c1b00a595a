#pragma once

#include <span>
#include <string_view>

// How a form is described to whatever draws it: pixels at 96 dots per inch in the client
// area, the font "MS Sans Serif" at 8 points.
namespace velmora::form {

enum class Kind { kLabel, kLink, kEdit, kButton, kComboBox };
enum class Alignment { kLeft, kRight, kCentre };

// What a control reports to the form's logic.
enum class Action {
    kNone,
    kFileChanged,
    kSourceChanged,
    kResultChanged,
    kOpen,
    kStart,
    kAllFiles,
    kAllFolders,
    kQuit,
    kHomePage,
    kEmail,
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

inline constexpr int kNoTabStop = -1;

// How a dialog ended: by one of its buttons, or closed another way.
enum class DialogResult { kNone, kAcknowledged, kYes, kNo, kClosed };

struct Control {
    std::string_view name{};
    Kind kind = Kind::kLabel;
    std::string_view caption{};
    Rect rect;
    int tabOrder = kNoTabStop;
    Alignment alignment = Alignment::kLeft;
    bool wordWrap = false;
    std::span<const std::string_view> items{};
    Action action = Action::kNone;
    DialogResult result = DialogResult::kNone;  // a dialog's button: how it ends the dialog
    std::string_view focusControl{};            // a label: the field it names
};

struct Form {
    std::string_view name;
    int clientWidth = 0;
    int clientHeight = 0;
    bool systemMenu = false;                           // and with it the close box
    DialogResult closingResult = DialogResult::kNone;  // a dialog closed other than by a button
    std::span<const Control> controls;
};

// The form's control of that name; null for none.
const Control* Find(const Form& form, std::string_view name);

// The label that names the field; null for none.
const Control* LabelOf(const Form& form, std::string_view field);
// The field's name for screen readers: its label's caption without the colon ("Файл :"
// names "Файл"); empty without a label.
std::string_view AccessibleNameOf(const Form& form, std::string_view field);

}  // namespace velmora::form
