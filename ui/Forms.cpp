/*
 * Holds the program's forms as constant tables of controls, together with the open-file filters.
 * Small constexpr helpers fill in one control each, the tables gather the controls, and an
 * accessor for each form wraps its table with size and results. Places are in pixels at 96 dots
 * per inch and are scaled elsewhere. Controls are tied together by name and to their handlers by
 * Action, so a name that other code looks up has to change in both places.
 */
#include "ui/Forms.h"

#include <algorithm>

#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "ui/About.h"

namespace velmora::form {
namespace {

constexpr auto kRight = Alignment::kRight;
constexpr auto kCentre = Alignment::kCentre;

// One line a control: its name, caption, place, and what it is and does.
constexpr Control Label(std::string_view name, std::string_view caption, Rect rect,
                        Alignment alignment = Alignment::kLeft) {
    return {.name = name, .caption = caption, .rect = rect, .alignment = alignment};
}
// The field is given by its control name, so it must match a control of the same form. In the main
// form these labels end at 75, five pixels before the fields at 80.
constexpr Control FieldLabel(std::string_view name, std::string_view caption, Rect rect, std::string_view field) {
    return {.name = name, .caption = caption, .rect = rect, .alignment = kRight, .focusControl = field};
}
constexpr Control WrappedLabel(std::string_view name, Rect rect) {
    return {.name = name, .rect = rect, .wordWrap = true};
}
constexpr Control Link(std::string_view name, std::string_view caption, Rect rect, Action action) {
    return {
        .name = name, .kind = Kind::kLink, .caption = caption, .rect = rect, .alignment = kCentre, .action = action};
}
constexpr Control Edit(std::string_view name, Rect rect, int tabOrder, Action action) {
    return {.name = name, .kind = Kind::kEdit, .rect = rect, .tabOrder = tabOrder, .action = action};
}
constexpr Control Button(std::string_view name, std::string_view caption, Rect rect, int tabOrder,
                         Action action = Action::kNone, DialogResult result = DialogResult::kNone) {
    return {.name = name,
            .kind = Kind::kButton,
            .caption = caption,
            .rect = rect,
            .tabOrder = tabOrder,
            .action = action,
            .result = result};
}
// The items are a span, which copies nothing: the array behind it must outlive the table.
constexpr Control Box(std::string_view name, Rect rect, int tabOrder, std::span<const std::string_view> items,
                      Action action = Action::kNone) {
    return {
        .name = name, .kind = Kind::kComboBox, .rect = rect, .tabOrder = tabOrder, .items = items, .action = action};
}

// The tab order is the explicit number, not the position here: file field and its button 0 and 1,
// boxes 2 to 4, bottom buttons 5 to 8. The line mode box has no action, so changing it runs no
// handler and stores nothing; its text is read when a command starts. The bottom buttons are 90
// wide and 102 apart.
const Control kMainControls[] = {
    Edit(kEFile, {80, 16, 249, 21}, 0, Action::kFileChanged),
    FieldLabel("LFile", "Файл :", {10, 21, 65, 13}, kEFile),
    Button("BOpen", "Открыть", {336, 15, 78, 23}, 1, Action::kOpen),
    Box(kCBSource, {80, 48, 177, 21}, 2, kSourceBoxItems, Action::kSourceChanged),
    FieldLabel("LSource", "Кодировка :", {10, 53, 65, 13}, kCBSource),
    FieldLabel("LResult", "Результат :", {10, 85, 65, 13}, kCBResult),
    FieldLabel("LStrings", "Строки :", {10, 117, 65, 13}, kCBStrings),
    Box(kCBResult, {80, 80, 177, 21}, 3, EncodingNames, Action::kResultChanged),
    Box(kCBStrings, {80, 112, 177, 21}, 4, LineModeNames),
    Button("BStart", "Пуск", {13, 184, 90, 25}, 5, Action::kStart),
    Button("BAFiles", "Все файлы", {115, 184, 90, 25}, 6, Action::kAllFiles),
    Button("BADirs", "Все каталоги", {217, 184, 90, 25}, 7, Action::kAllFolders),
    Button("BQuit", "Выход", {319, 184, 90, 25}, 8, Action::kQuit),
    Label(kLStatus, "Обработано файлов: 0", {14, 152, 401, 21}),
    Label("Label1", about::kCredit, {269, 64, 145, 17}, kCentre),
    Link("Label2", about::kHomePageShown, {269, 98, 145, 23}, Action::kHomePage),
    Link("Label3", about::kEmail, {269, 116, 145, 16}, Action::kEmail),
};

// ErrorDetailGrowth finds "Label2" here by name and uses the result without a check, so that name
// must stay. Its height of 33 is the room a detail has before the dialog grows.
const Control kErrorControls[] = {
    Button("Button1", "Понял", {113, 74, 90, 25}, 0, Action::kNone, DialogResult::kAcknowledged),
    Label("Label1", "", {10, 8, 300, 17}),
    WrappedLabel("Label2", {10, 32, 300, 33}),
};

const Control kYesNoControls[] = {
    Button("Button1", "Да", {81, 64, 80, 25}, 0, Action::kNone, DialogResult::kYes),
    Button("Button2", "Нет", {171, 64, 80, 25}, 1, Action::kNone, DialogResult::kNo),
    WrappedLabel("Label1", {16, 8, 313, 41}),
};

// The filters below refer to these arrays through spans, so the arrays need static lifetime.
constexpr std::string_view kText[] = {"*.txt"};
constexpr std::string_view kRtf[] = {"*.rtf"};
constexpr std::string_view kHtml[] = {"*.html", "*.htm", "*.css"};

}  // namespace

const Form& MainForm() {
    static const Form form{"Main", 422, 220, true, DialogResult::kNone, kMainControls};
    return form;
}

// At 96 dpi, a detail needing 59 pixels on a screen 768 high gives a growth of 59 - 33 = 26, well
// within the room of 768 - 166 = 602. A detail needing 20 gives -13, which becomes 0.
int ErrorDetailGrowth(int neededDetailHeight, int screenHeight, int dpi) {
    const Form& error = ErrorForm();
    const int growth = neededDetailHeight - Scaled(Find(error, "Label2")->rect, dpi).height;
    const int room = screenHeight - Scaled(error.clientHeight + 64, dpi);  // the frame and a margin
    // On a screen lower than the dialog the room is negative; raising it to 0 keeps the upper
    // bound from falling below the lower one, which std::clamp does not allow.
    return std::clamp(growth, 0, std::max(room, 0));
}

const Form& ErrorForm() {
    static const Form form{"Error", 320, 102, false, DialogResult::kAcknowledged, kErrorControls};
    return form;
}

const Form& YesNoForm() {
    // The form's own result is kClosed, which neither button gives, whereas the error form shares
    // kAcknowledged with its only button.
    static const Form form{"YesNo", 336, 93, true, DialogResult::kClosed, kYesNoControls};
    return form;
}

const std::array<FileFilter, 4> kOpenFileFilters = {{
    {"Текстовые файлы", kText},
    {"Файлы RTF", kRtf},
    {"Файлы HTML", kHtml},
    {"Все файлы", {}},
}};

}  // namespace velmora::form
