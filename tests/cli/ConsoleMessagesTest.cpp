/*
 * Drives the console's message output on string streams and compares the exact text. Errors,
 * questions and progress go to the error stream, final status and verbose file lines to the output
 * stream. FileBegins sets the file at work, which later messages depend on: the same error text
 * may gain a path in front, and a progress line may have to be cleared before the next text.
 */
#include "cli/ConsoleMessages.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Texts.h"

namespace velmora::cli {
namespace {

// Owns the streams that a ConsoleMessages made by Messages writes to and reads from, so it must
// outlive that object.
struct Console {
    std::ostringstream out, err;
    std::istringstream in;
    explicit Console(std::string answers = "") : in(std::move(answers)) {}
    ConsoleMessages Messages(ConsoleOptions options = {}, bool canAsk = true) {
        // A null input pointer is how the messages learn that nobody can be asked.
        return ConsoleMessages(out, err, canAsk ? &in : nullptr, options);
    }
};

TEST(ConsoleMessages, ErrorsAreKindColonDetailOnTheErrorStream) {
    Console console;
    ConsoleMessages messages = console.Messages();
    // The caption belongs to a window's title and does not appear in the console text.
    messages.Display(texts::kErrorCaption, texts::kLogicError, texts::kLineFormatWarning);
    messages.DisplayFailure(texts::kErrorCaption, texts::kIoError, "Не получается открыть a.txt", "Отказано в доступе");
    // With an empty reason the parentheses are left out as well.
    messages.DisplayFailure(texts::kErrorCaption, texts::kIoError, "Не получается открыть временный файл", "");
    EXPECT_EQ(console.err.str(), std::string(texts::kLogicError) + ": " + std::string(texts::kLineFormatWarning) +
                                     "\nОшибка ввода/вывода: Не получается открыть a.txt (Отказано в доступе)"
                                     "\nОшибка ввода/вывода: Не получается открыть временный файл\n");
    EXPECT_EQ(console.out.str(), "");
}

// The window shows the file job's fixed texts alone, beside the path on its status line.
TEST(ConsoleMessages, AnErrorThatNamesNoFileBeginsWithThePathOfTheFileAtWork) {
    Console console;
    ConsoleMessages messages = console.Messages();
    messages.FileBegins("/docs/a.txt");
    messages.DisplayFailure(texts::kErrorCaption, texts::kIoError, texts::kCannotOpenTemp, "Отказано в доступе");
    messages.DisplayFailure(texts::kErrorCaption, texts::kIoError, texts::kCannotClose, "");
    // This text already contains the path of the file at work, so no prefix is added and the path
    // is not told twice.
    messages.DisplayFailure(texts::kErrorCaption, texts::kIoError, "Не получается открыть /docs/a.txt", "");
    EXPECT_EQ(console.err.str(),
              "/docs/a.txt: Ошибка ввода/вывода: Не получается открыть временный файл (Отказано в доступе)\n"
              "/docs/a.txt: Ошибка ввода/вывода: Не получается закрыть исходный или временный файлы\n"
              "Ошибка ввода/вывода: Не получается открыть /docs/a.txt\n");
}

TEST(ConsoleMessages, FileLinesOnlyWhenVerboseFinalStatusAlways) {
    for (const bool verbose : {false, true}) {
        Console console;
        ConsoleMessages messages = console.Messages({.verbose = verbose});
        messages.FileBegins("a.txt");
        messages.SetStatus(texts::kStatusDone);
        // The line of FileBegins appears in verbose mode only, and always on the output stream,
        // before the status.
        EXPECT_EQ(console.out.str(), verbose ? "Обработка файла a.txt\nГотово\n" : "Готово\n");
        EXPECT_EQ(console.err.str(), "");
    }
}

TEST(ConsoleMessages, QuestionShowsItsLinesAndTakesEnglishOrRussianAnswers) {
    // What the user types, possibly several lines, and the answer it must lead to. Spaces around
    // an answer and its case are ignored. An unknown answer is not taken as no: after "maybe" the
    // next line is read, and "what" followed by the end of input gives kClosed.
    const struct {
        const char* typed;
        Answer answer;
    } cases[] = {
        {"y\n", Answer::kYes},       {"Д\n", Answer::kYes}, {" да \n", Answer::kYes},
        {"n\n", Answer::kNo},        {"н\n", Answer::kNo},  {"NO\n", Answer::kNo},
        {"maybe\nн\n", Answer::kNo}, {"", Answer::kClosed}, {"what\n", Answer::kClosed},
    };
    for (const auto& c : cases) {
        Console console(c.typed);
        EXPECT_EQ(console.Messages().AskYesNo(texts::kQuestionCaption, texts::kBackupQuestion), c.answer) << c.typed;
        // Only the beginning is compared, because an answer that was not understood may add
        // further text.
        EXPECT_TRUE(console.err.str().starts_with(
            "Сохранить копию исходного файла?\n\nКопия будет иметь имя с расширением .BAK (y/n) "))
            << console.err.str();
    }
}

TEST(ConsoleMessages, WithoutAnInputAQuestionIsLeftUnansweredSilently) {
    // An answer is waiting in the stream, so kClosed below shows that it was not read.
    Console console("n\n");
    EXPECT_EQ(console.Messages({}, false).AskYesNo(texts::kQuestionCaption, texts::kBackupQuestion), Answer::kClosed);
    EXPECT_EQ(console.err.str(), "");
}

TEST(ConsoleMessages, ProgressStaysOnOneLineAndIsClearedBeforeOtherText) {
    Console console;
    // The first line has 28 characters and fits into the width of 30. The second would have 48, so
    // its front, counter included, gives way to an ellipsis and the last 28 characters stay: 29 in
    // all, which keeps one column free.
    ConsoleMessages messages = console.Messages({.showProgress = true, .progressWidth = 30});
    messages.FileBegins("/a/b.txt");
    messages.FileBegins("/very/long/folder/name/c.txt");
    messages.Display(texts::kErrorCaption, texts::kIoError, "x");
    messages.SetStatus("Обработано файлов: 1");
    // Each "\r\x1b[K" returns to the start of the line and erases it. The final status needs no
    // such clearing, because the error before it ended its line and no progress was on the screen
    // any more.
    EXPECT_EQ(console.err.str(),
              "\r\x1b[K[1] Обработка файла /a/b.txt"
              "\r\x1b[K…/very/long/folder/name/c.txt"
              "\r\x1b[KОшибка ввода/вывода: x\n");
    EXPECT_EQ(console.out.str(), "Обработано файлов: 1\n");
}

TEST(ConsoleMessages, KeepEndWithinCountsCharactersNotBytes) {
    EXPECT_EQ(KeepEndWithin("абв", 3), "абв");
    // The ellipsis counts as one of the three characters, so two letters remain. Each Cyrillic
    // letter takes two bytes in UTF-8, so a count of bytes would cut too early.
    EXPECT_EQ(KeepEndWithin("абвгд", 3), "…гд");
    EXPECT_EQ(KeepEndWithin("abc", 0), "");
}

}  // namespace
}  // namespace velmora::cli
