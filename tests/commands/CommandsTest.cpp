/*
 * Runs the recoding commands on real files while RecordingMessages plays the user: it hands out
 * the prepared answers in order and records questions, dialogs and statuses. RunWindowCommand
 * starts from the box texts and reads them into choices itself. RunCommandOverPaths gets finished
 * choices for a list of paths, with a backup answer that may be left open. Both work through the
 * same context, so the tests can follow what one command leaves behind for the next.
 */
#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Paths.h"
#include "platform/NativeFileServices.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/Pangram.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using testing::FolderNames;
using testing::ReadFile;
using testing::RecordingMessages;
using testing::WriteFile;
using Names = std::vector<std::string>;

// "Привет" in KOI8-R and in Windows-1251.
constexpr std::string_view kKoi8 = "\xF0\xD2\xC9\xD7\xC5\xD4";
constexpr std::string_view kWindows = "\xCF\xF0\xE8\xE2\xE5\xF2";
// The same selection twice: as box texts for the window commands and as values for the commands
// over paths.
constexpr BoxTexts kKoi8ToWindows{"KOI8-R", "Windows", "Не трогать"};
constexpr Choices kKoi8ToWindowsChoices{SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks};

class Commands : public ::testing::Test {
protected:
    NativeFileServices files;
    RecordingMessages messages;
    BackupState backup;
    // Built from the three members above. Members are initialised in the order they are declared,
    // so this one must stay below them.
    RecodeContext context{files, messages, backup};
    testing::TempFolder folder;
};

TEST_F(Commands, StartEndsWithDoneAlsoAfterARefusedChoice) {
    const std::string path = folder / "a.txt";
    WriteFile(path, kKoi8);
    // "koi8" is not a box text, so the command ends with a dialog before it asks anything; that is
    // why no answer is prepared.
    RunWindowCommand(context, CommandKind::kOneFile, path, {"koi8", "Windows", "Не трогать"});
    EXPECT_EQ(messages.dialogs.size(), 1u);
    EXPECT_EQ(messages.statuses, Names{"Готово"});
    EXPECT_EQ(ReadFile(path), kKoi8);

    messages.answers = {Answer::kNo};
    RunWindowCommand(context, CommandKind::kOneFile, path, kKoi8ToWindows);
    EXPECT_EQ(ReadFile(path), kWindows);
    EXPECT_EQ(messages.statuses.back(), "Готово");
}

// Every window command asks the backup question anew, whatever the last one answered.
TEST_F(Commands, EachWindowCommandAsksAboutTheBackupAgain) {
    const std::string path = folder / "a.txt";
    WriteFile(path, kKoi8);
    messages.answers = {Answer::kYes, Answer::kNo};
    RunWindowCommand(context, CommandKind::kOneFile, path, kKoi8ToWindows);
    RunWindowCommand(context, CommandKind::kOneFile, path, {"Windows", "KOI8-R", "Не трогать"});
    EXPECT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(ReadFile(path), kKoi8);
    // The second command was answered with no, so the backup of the first one survives. Had the
    // earlier yes carried over, this file would now hold the Windows-1251 text.
    EXPECT_EQ(ReadFile(path + ".bak"), kKoi8);
}

TEST_F(Commands, BatchCommandsDoNothingUnlessConfirmed) {
    WriteFile(folder / "a.txt", kKoi8);
    for (const CommandKind kind : {CommandKind::kFolder, CommandKind::kTree}) {
        messages.answers = {Answer::kNo};
        // The source text is nonsense on purpose. Confirmation comes before the boxes are read, so
        // a refusal must leave no dialog, and not even the closing status.
        RunWindowCommand(context, kind, folder / "a.txt", {"nonsense", "Windows", "Не трогать"});
    }
    EXPECT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(messages.questions[0].text, "Вы действительно хотите перекодировать все файлы в указанной папке?");
    EXPECT_EQ(messages.questions[1].text,
              "Вы действительно хотите перекодировать все файлы, во всех вложенных папках?");
    EXPECT_TRUE(messages.dialogs.empty());
    EXPECT_TRUE(messages.statuses.empty());
    EXPECT_EQ(ReadFile(folder / "a.txt"), kKoi8);
}

TEST_F(Commands, OverPathsStopsAtTheFirstFailureAndSaysDoneOnlyWhenAllWereRecoded) {
    WriteFile(folder / "a.txt", kKoi8);
    WriteFile(folder / "c.txt", kKoi8);
    const Names paths{folder / "a.txt", folder / "missing.txt", folder / "c.txt"};
    // The last argument answers the backup question in advance: false means no copy and no
    // question. The missing second path ends the command, so a.txt stays recoded and c.txt is
    // never reached.
    EXPECT_FALSE(RunCommandOverPaths(context, CommandKind::kOneFile, paths, kKoi8ToWindowsChoices, false));
    EXPECT_EQ(ReadFile(folder / "a.txt"), kWindows);
    EXPECT_EQ(ReadFile(folder / "c.txt"), kKoi8);
    EXPECT_NE(messages.statuses.back(), "Готово");

    const Names existing{folder / "c.txt"};
    EXPECT_TRUE(RunCommandOverPaths(context, CommandKind::kOneFile, existing, kKoi8ToWindowsChoices, false));
    EXPECT_EQ(messages.statuses.back(), "Готово");
}

// One question for the whole command, or none when the answer came with it.
TEST_F(Commands, OverPathsAsksAboutTheBackupOnceOrTakesTheGivenAnswer) {
    WriteFile(folder / "a.txt", kKoi8);
    WriteFile(folder / "b.txt", kKoi8);
    const Names paths{folder / "a.txt", folder / "b.txt"};
    messages.answers = {Answer::kYes};
    EXPECT_TRUE(RunCommandOverPaths(context, CommandKind::kOneFile, paths, kKoi8ToWindowsChoices, std::nullopt));
    EXPECT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(FolderNames(folder.path()), (Names{"a.txt", "a.txt.bak", "b.txt", "b.txt.bak"}));

    const Choices back{SourceEncoding::kWindows, Encoding::kKoi8r, LineMode::kKeepLineBreaks};
    // A folder command over paths asks for no confirmation either, so the number of questions
    // stays at 1. Naming a.txt recodes b.txt as well, since both share the folder and the
    // extension.
    EXPECT_TRUE(RunCommandOverPaths(context, CommandKind::kFolder, Names{folder / "a.txt"}, back, false));
    EXPECT_EQ(messages.questions.size(), 1u);
    // A new backup would have replaced this text with the Windows-1251 version.
    EXPECT_EQ(ReadFile(folder / "a.txt.bak"), kKoi8);
    EXPECT_EQ(ReadFile(folder / "b.txt"), kKoi8);
}

// Each file of a batch run is detected on its own; the run stops at the first file the
// detector is unsure of. A folder's own files come before its sub-folders.
TEST_F(Commands, AutoSourceDetectsEachFileAndStopsAtAnUnsureOne) {
    const std::string& koi8 = testing::kPangramKoi8;
    const std::string& windows = testing::kPangramWindows;
    const std::string sub = folder / "sub";
    const std::string deeper = JoinPath(sub, "deeper");
    std::filesystem::create_directories(testing::FsPath(deeper));
    WriteFile(folder / "a.txt", koi8);
    WriteFile(JoinPath(sub, "b.txt"), "\xDF");  // one letter: too short to be sure of
    WriteFile(JoinPath(deeper, "c.txt"), koi8);
    // The yes confirms the tree run; the no declines the backups.
    messages.answers = {Answer::kYes, Answer::kNo};
    RunWindowCommand(context, CommandKind::kTree, folder / "a.txt", {"Автоопределение", "Windows", "Не трогать"});
    ASSERT_EQ(messages.dialogs.size(), 1u);
    EXPECT_EQ(messages.dialogs[0].kind, "Введена неверная информация");
    // Only the text up to the opening quotation mark is compared, so the detector's guess for the
    // single letter is left open.
    EXPECT_TRUE(messages.dialogs[0].detail.starts_with("Кодировка файла " + JoinPath(sub, "b.txt") +
                                                       " не определена уверенно: «"));
    EXPECT_EQ(ReadFile(folder / "a.txt"), windows);
    EXPECT_EQ(ReadFile(JoinPath(sub, "b.txt")), "\xDF");
    // This file could be detected, but it lies deeper than b.txt and the run had already stopped
    // there.
    EXPECT_EQ(ReadFile(JoinPath(deeper, "c.txt")), koi8);
    // The count is still given after the stop: one recoded file, and two folders, the starting one
    // and sub. The folder below was never entered.
    EXPECT_EQ(messages.statuses.back(), "Обработано файлов: 1, папок: 2");
}

}  // namespace
}  // namespace velmora
