/*
 * Compares the main window, the error box and the yes/no question with tables of literal values,
 * then checks what is derived from the forms. ExpectForm looks controls up by name, so their order
 * inside a form does not matter; client sizes and window flags are checked beside it. The other
 * tests compare the combo box lists with the engine's own tables, read the accessible names of the
 * fields, and work out how far the error box may grow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "ui/Forms.h"

namespace velmora::form {
namespace {

// The forms as users and their habits know them, written out here so that a changed
// caption, place or tab stop fails.
struct Expected {
    std::string_view name;
    Kind kind;
    std::string_view caption;
    Rect rect;
    // Tab stops run from 0 without gaps in each table below; labels and links take kNone.
    int tabOrder;
};

// The equal count is what catches a control that the table does not list, since the loop alone
// would only prove that the listed ones exist. This relies on the names within a table being
// distinct.
void ExpectForm(const Form& form, const std::vector<Expected>& expected) {
    ASSERT_EQ(form.controls.size(), expected.size()) << form.name;
    for (const Expected& control : expected) {
        const Control* found = Find(form, control.name);
        // Fatal, because the checks below go through the pointer; it ends this helper only, and
        // the calling test carries on.
        ASSERT_NE(found, nullptr) << form.name << "." << control.name;
        EXPECT_EQ(found->kind, control.kind) << control.name;
        EXPECT_EQ(found->caption, control.caption) << control.name;
        EXPECT_EQ(found->rect, control.rect) << control.name;
        EXPECT_EQ(found->tabOrder, control.tabOrder) << control.name;
    }
}

constexpr int kNone = kNoTabStop;

TEST(FormDescription, MainWindow) {
    const Form& main = MainForm();
    EXPECT_EQ(main.clientWidth, 422);
    EXPECT_EQ(main.clientHeight, 220);
    ExpectForm(main, {
                         {"LFile", Kind::kLabel, "Файл :", {10, 21, 65, 13}, kNone},
                         {"EFile", Kind::kEdit, "", {80, 16, 249, 21}, 0},
                         {"BOpen", Kind::kButton, "Открыть", {336, 15, 78, 23}, 1},
                         {"LSource", Kind::kLabel, "Кодировка :", {10, 53, 65, 13}, kNone},
                         {"CBSource", Kind::kComboBox, "", {80, 48, 177, 21}, 2},
                         {"LResult", Kind::kLabel, "Результат :", {10, 85, 65, 13}, kNone},
                         {"CBResult", Kind::kComboBox, "", {80, 80, 177, 21}, 3},
                         {"LStrings", Kind::kLabel, "Строки :", {10, 117, 65, 13}, kNone},
                         {"CBStrings", Kind::kComboBox, "", {80, 112, 177, 21}, 4},
                         {"LStatus", Kind::kLabel, "Обработано файлов: 0", {14, 152, 401, 21}, kNone},
                         {"Label1", Kind::kLabel, "Velmora, example.org", {269, 64, 145, 17}, kNone},
                         {"Label2", Kind::kLink, "www.example.org/velmora", {269, 98, 145, 23}, kNone},
                         {"Label3", Kind::kLink, "velmora@example.org", {269, 116, 145, 16}, kNone},
                         {"BStart", Kind::kButton, "Пуск", {13, 184, 90, 25}, 5},
                         {"BAFiles", Kind::kButton, "Все файлы", {115, 184, 90, 25}, 6},
                         {"BADirs", Kind::kButton, "Все каталоги", {217, 184, 90, 25}, 7},
                         {"BQuit", Kind::kButton, "Выход", {319, 184, 90, 25}, 8},
                     });
}

// The lists are the engine's names, whatever they come to hold.
TEST(FormDescription, TheBoxesListTheEnginesNames) {
    // Copies into a vector because a span has no equality operator; only the views are copied, not
    // the text they point to.
    const auto items = [](std::string_view box) {
        const std::span<const std::string_view> listed = Find(MainForm(), box)->items;
        return std::vector<std::string_view>(listed.begin(), listed.end());
    };
    EXPECT_EQ(items(kCBSource), std::vector<std::string_view>(kSourceBoxItems.begin(), kSourceBoxItems.end()));
    EXPECT_EQ(items(kCBResult), std::vector<std::string_view>(EncodingNames.begin(), EncodingNames.end()));
    EXPECT_EQ(items(kCBStrings), std::vector<std::string_view>(LineModeNames.begin(), LineModeNames.end()));
    // Detection has to be the last entry. The comparison with kSourceBoxItems would still pass if
    // that table itself were reordered.
    EXPECT_EQ(items(kCBSource).back(), kDetectedSourceName);
}

// Screen readers name each field by its label; other controls have no label.
TEST(FormDescription, EachFieldIsNamedByItsLabel) {
    // The name is the caption without its closing space and colon, so "Файл :" gives "Файл". The
    // status line is itself a label and still gets an empty name.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {kEFile, "Файл"},       {kCBSource, "Кодировка"}, {kCBResult, "Результат"},
        {kCBStrings, "Строки"}, {"BStart", ""},           {kLStatus, ""},
    };
    for (const auto& [field, name] : cases) EXPECT_EQ(AccessibleNameOf(MainForm(), field), name) << field;
    EXPECT_EQ(LabelOf(MainForm(), kEFile)->name, "LFile");
}

TEST(FormDescription, TheErrorDetailGrowsOnlyWhenItMustAndWithinTheScreen) {
    // The detail's label is 33 high at 96 dots, and the growth is what the text needs beyond that:
    // 60 - 33 = 27. At 144 dots the 33 becomes 50, so 50 needs nothing and 60 needs 10; at 192 it
    // is 66, and 80 gives 14. The screen sets the limit: its height less the form's 102 and a
    // further 64, both scaled, which at 144 makes 153 + 96 = 249. On a screen of 100 that limit is
    // negative and the growth stays 0.
    const struct {
        int needed, screen, dpi, growth;
    } cases[] = {{20, 768, 96, 0},   {33, 768, 96, 0},  {60, 768, 96, 27},  {5000, 768, 96, 768 - 102 - 64},
                 {5000, 100, 96, 0}, {50, 768, 144, 0}, {60, 768, 144, 10}, {5000, 1152, 144, 1152 - 249},
                 {66, 768, 192, 0},  {80, 768, 192, 14}};
    for (const auto& c : cases)
        EXPECT_EQ(ErrorDetailGrowth(c.needed, c.screen, c.dpi), c.growth)
            << c.needed << " " << c.screen << " " << c.dpi;
}

TEST(FormDescription, Dialogs) {
    const Form& error = ErrorForm();
    EXPECT_EQ(std::pair(error.clientWidth, error.clientHeight), std::pair(320, 102));
    EXPECT_FALSE(error.systemMenu);
    ExpectForm(error, {
                          {"Label1", Kind::kLabel, "", {10, 8, 300, 17}, kNone},
                          {"Label2", Kind::kLabel, "", {10, 32, 300, 33}, kNone},
                          {"Button1", Kind::kButton, "Понял", {113, 74, 90, 25}, 0},
                      });
    EXPECT_TRUE(Find(error, "Label2")->wordWrap);

    const Form& question = YesNoForm();
    EXPECT_EQ(std::pair(question.clientWidth, question.clientHeight), std::pair(336, 93));
    EXPECT_TRUE(question.systemMenu);
    // Closing the window reports kClosed and not kNo, so it can be told apart from a pressed
    // button.
    EXPECT_EQ(question.closingResult, DialogResult::kClosed);
    ExpectForm(question, {
                             {"Label1", Kind::kLabel, "", {16, 8, 313, 41}, kNone},
                             {"Button1", Kind::kButton, "Да", {81, 64, 80, 25}, 0},
                             {"Button2", Kind::kButton, "Нет", {171, 64, 80, 25}, 1},
                         });
    // ExpectForm does not compare results, so swapped answers behind correct captions would show
    // up only here.
    EXPECT_EQ(Find(question, "Button1")->result, DialogResult::kYes);
    EXPECT_EQ(Find(question, "Button2")->result, DialogResult::kNo);
}

}  // namespace
}  // namespace velmora::form
