/*
 * Checks how ReadChoices turns the texts of the three boxes into a Choices value, or into nullopt
 * and one dialog when a text cannot be used. RecordingMessages stands in for the window and keeps
 * the dialogs, so a successful reading must leave its list empty.
 */
#include <gtest/gtest.h>

#include "commands/Choices.h"
#include "tests/support/RecordingMessages.h"

namespace velmora {
namespace {

using testing::RecordingMessages;

TEST(ReadChoices, GivesTheIndicesOfThreeKnownTexts) {
    RecordingMessages messages;
    const auto choices = ReadChoices("KOI8-R", "UNICODE", "из UNIX в Windows", messages);
    ASSERT_TRUE(choices.has_value());
    EXPECT_EQ(choices->source, SourceEncoding::kKoi8r);
    // Comparing indices makes the test fail if an entry changes its place in the list.
    EXPECT_EQ(IndexOf(choices->target), 6u);
    EXPECT_EQ(IndexOf(choices->lineMode), 5u);
    EXPECT_TRUE(messages.dialogs.empty());
}

// Sources and targets have separate types, so "UTF-8" is read as a source while "UTF-8 с BOM" is
// read as a target.
TEST(ReadChoices, UnicodeNamesReadAsSourcesAreUtf16AndUtf8) {
    RecordingMessages messages;
    EXPECT_EQ(ReadChoices("UNICODE", "UTF-8", "Не трогать", messages)->source, SourceEncoding::kUtf16);
    EXPECT_EQ(ReadChoices("UTF-8", "UTF-8 с BOM", "Не трогать", messages)->target, Encoding::kUtf8Bom);
    EXPECT_EQ(ReadChoices("UTF-8", "Windows", "Не трогать", messages)->source, SourceEncoding::kUtf8);
    EXPECT_TRUE(messages.dialogs.empty());
}

TEST(ReadChoices, TheSourceBoxsLastItemChoosesDetection) {
    RecordingMessages messages;
    const auto choices = ReadChoices("Автоопределение", "Windows", "Не трогать", messages);
    ASSERT_TRUE(choices.has_value());
    EXPECT_EQ(choices->source, kDetectedSource);
    EXPECT_TRUE(messages.dialogs.empty());
}

struct Refusal {
    const char *source, *result, *lineMode, *detail;
};

// Texts must match exactly: lower case "koi8-r" and "Windows " with a trailing space are both
// unknown. "Транслит" is a known name but only a result, so it gets its own wording. The boxes are
// checked in order, which is why the fourth row reports the result and not the equally unknown
// "x".
TEST(ReadChoices, RefusesTheFirstUnknownTextWithOneDialog) {
    const Refusal refusals[] = {
        {"koi8-r", "Windows", "Не трогать", "В поле «Кодировка» указано неизвестное значение «koi8-r»"},
        {"auto", "Windows", "Не трогать", "В поле «Кодировка» указано неизвестное значение «auto»"},
        {"Транслит", "Windows", "Не трогать",
         "В поле «Кодировка» указано «Транслит», а это может быть только результатом"},
        {"DOS, OS/2", "Windows ", "x", "В поле «Результат» указано неизвестное значение «Windows »"},
        {"DOS, OS/2", "Windows", "", "В поле «Строки» указано неизвестное значение «»"},
    };
    for (const Refusal& r : refusals) {
        RecordingMessages messages;
        EXPECT_EQ(ReadChoices(r.source, r.result, r.lineMode, messages), std::nullopt) << r.detail;
        EXPECT_EQ(
            messages.dialogs,
            (std::vector<RecordingMessages::Dialog>{{"Произошла ошибка", "Введена неверная информация", r.detail}}));
    }
}

}  // namespace
}  // namespace velmora
