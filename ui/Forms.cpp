#include "ui/Forms.h"

#include "engine/CodeTables.h"
#include "engine/LineBreaks.h"
#include "engine/UserMessages.h"
#include "ui/About.h"

namespace velmora::form {
namespace {

constexpr auto kRight = Alignment::kRight;
constexpr auto kCentre = Alignment::kCentre;

const Control kMainControls[] = {
    {.name = kEFile, .kind = Kind::kEdit, .rect = {80, 16, 249, 21}, .tabOrder = 0, .action = Action::kFileChanged},
    {.name = "LFile", .caption = "Файл :", .rect = {10, 21, 65, 13}, .alignment = kRight},
    {.name = "BOpen", .kind = Kind::kButton, .caption = "Открыть", .rect = {336, 15, 78, 23}, .tabOrder = 1,
     .action = Action::kOpen},
    {.name = kCBSource, .kind = Kind::kComboBox, .rect = {80, 48, 177, 21}, .tabOrder = 2, .items = kSourceBoxItems,
     .action = Action::kSourceChanged},
    {.name = "LSource", .caption = "Кодировка :", .rect = {10, 53, 65, 13}, .alignment = kRight},
    {.name = "LResult", .caption = "Результат :", .rect = {10, 85, 65, 13}, .alignment = kRight},
    {.name = "LStrings", .caption = "Строки :", .rect = {10, 117, 65, 13}, .alignment = kRight},
    {.name = kCBResult, .kind = Kind::kComboBox, .rect = {80, 80, 177, 21}, .tabOrder = 3, .items = EncodingNames,
     .action = Action::kResultChanged},
    {.name = kCBStrings, .kind = Kind::kComboBox, .rect = {80, 112, 177, 21}, .tabOrder = 4, .items = LineModeNames},
    {.name = "BStart", .kind = Kind::kButton, .caption = "Пуск", .rect = {13, 184, 90, 25}, .tabOrder = 5,
     .action = Action::kStart},
    {.name = "BAFiles", .kind = Kind::kButton, .caption = "Все файлы", .rect = {115, 184, 90, 25}, .tabOrder = 6,
     .action = Action::kAllFiles},
    {.name = "BADirs", .kind = Kind::kButton, .caption = "Все каталоги", .rect = {217, 184, 90, 25}, .tabOrder = 7,
     .action = Action::kAllFolders},
    {.name = "BQuit", .kind = Kind::kButton, .caption = "Выход", .rect = {319, 184, 90, 25}, .tabOrder = 8,
     .action = Action::kQuit},
    {.name = kLStatus, .caption = "Обработано файлов: 0", .rect = {14, 152, 401, 21}},
    {.name = "Label1", .caption = about::kCredit, .rect = {269, 64, 145, 17}, .alignment = kCentre},
    {.name = "Label2", .kind = Kind::kLink, .caption = about::kHomePageShown, .rect = {269, 98, 145, 23},
     .alignment = kCentre, .action = Action::kHomePage},
    {.name = "Label3", .kind = Kind::kLink, .caption = about::kEmail, .rect = {269, 116, 145, 16},
     .alignment = kCentre, .action = Action::kEmail},
};

// The error dialog's one result; closing it otherwise counts as its button.
constexpr int kAcknowledged = 1;

const Control kErrorControls[] = {
    {.name = "Button1", .kind = Kind::kButton, .caption = "Понял", .rect = {113, 74, 90, 25}, .tabOrder = 0,
     .result = kAcknowledged},
    {.name = "Label1", .rect = {10, 8, 300, 17}},
    {.name = "Label2", .rect = {10, 32, 300, 33}, .wordWrap = true},
};

const Control kYesNoControls[] = {
    {.name = "Button1", .kind = Kind::kButton, .caption = "Да", .rect = {81, 64, 80, 25}, .tabOrder = 0,
     .result = kAnswerYes},
    {.name = "Button2", .kind = Kind::kButton, .caption = "Нет", .rect = {171, 64, 80, 25}, .tabOrder = 1,
     .result = kAnswerNo},
    {.name = "Label1", .rect = {16, 8, 313, 41}, .wordWrap = true},
};

constexpr std::string_view kText[] = {"*.txt"};
constexpr std::string_view kRtf[] = {"*.rtf"};
constexpr std::string_view kHtml[] = {"*.html", "*.htm", "*.css"};

}  // namespace

const Form& MainForm() {
    static const Form form{"Main", 422, 220, true, 0, kMainControls};
    return form;
}

const Form& ErrorForm() {
    static const Form form{"Error", 320, 102, false, kAcknowledged, kErrorControls};
    return form;
}

const Form& YesNoForm() {
    static const Form form{"YesNo", 336, 93, true, kAnswerClosed, kYesNoControls};
    return form;
}

const std::array<FileFilter, 4> kOpenFileFilters = {{
    {"Текстовые файлы", kText},
    {"Файлы RTF", kRtf},
    {"Файлы HTML", kHtml},
    {"Все файлы", {}},
}};

}  // namespace velmora::form
