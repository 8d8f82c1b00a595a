#include "commands/DetectCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Paths.h"
#include "platform/NativeFileServices.h"
#include "tests/support/FaultyFileServices.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/Pangram.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using testing::FaultyFileServices;
using testing::FolderNames;
using testing::RecordingMessages;
using testing::WriteFile;
using Dialog = RecordingMessages::Dialog;
using Names = std::vector<std::string>;

using testing::kPangramKoi8;
using testing::kPangramWindows;

// One file a folder, so that the walk's order is known: a.txt, then sub's, then deeper's.
class DetectOverFolders : public ::testing::Test {
protected:
    DetectOverFolders() {
        std::filesystem::create_directories(std::filesystem::path(folder / "sub") / "deeper");
        WriteFile(folder / "a.txt", kPangramKoi8);
        WriteFile(folder / "b.doc", kPangramKoi8);
        WriteFile(JoinPath(folder / "sub", "c.txt"), kPangramWindows);
        WriteFile(JoinPath(JoinPath(folder / "sub", "deeper"), "d.txt"), kPangramKoi8);
    }

    // Runs the command on a name in the folder; each file told as its path and encoding.
    bool Run(CommandKind kind, std::string_view name = "x.txt") {
        DetectCommand command(files, messages);
        const std::string paths[] = {folder / name};
        return command.Run(kind, paths, [this](const std::string& path, const Detection& found) {
            told.push_back(path + " " + std::string(DetectedName(found)));
        });
    }

    NativeFileServices real;
    FaultyFileServices files{real};
    RecordingMessages messages;
    testing::TempFolder folder;
    Names told;
};

// Detecting is no run: no file is counted as recoded, no status line is set, no question
// is asked, and nothing on the disk changes.
TEST_F(DetectOverFolders, TellsEachFileOfTheRunAndCountsNothing) {
    EXPECT_TRUE(Run(CommandKind::kFolder));
    EXPECT_EQ(told, Names{folder / "a.txt" + " KOI8-R"});

    told.clear();
    EXPECT_TRUE(Run(CommandKind::kTree));
    EXPECT_EQ(told, (Names{folder / "a.txt" + " KOI8-R", JoinPath(folder / "sub", "c.txt") + " Windows",
                           JoinPath(JoinPath(folder / "sub", "deeper"), "d.txt") + " KOI8-R"}));

    EXPECT_EQ(messages.statuses, Names{});
    EXPECT_EQ(messages.questions.size(), 0u);
    EXPECT_EQ(messages.dialogs.size(), 0u);
    EXPECT_EQ(FolderNames(folder.path()), (Names{"a.txt", "b.doc", "sub"}));
}

// A file that cannot be read is one error dialog; the walk goes on past it.
TEST_F(DetectOverFolders, UnreadableFileIsOneErrorAndTheRestAreStillTold) {
    files.FailAt(FaultyFileServices::Op::kOpen, 2);
    EXPECT_FALSE(Run(CommandKind::kTree));
    EXPECT_EQ(told,
              (Names{folder / "a.txt" + " KOI8-R", JoinPath(JoinPath(folder / "sub", "deeper"), "d.txt") + " KOI8-R"}));
    EXPECT_EQ(messages.dialogs, (std::vector<Dialog>{{"Произошла ошибка", "Ошибка ввода/вывода",
                                                      "Не получается открыть " + JoinPath(folder / "sub", "c.txt")}}));
    EXPECT_EQ(messages.statuses, Names{});
}

// The run's own checks still hold: no matching file is an error, and nothing is told.
TEST_F(DetectOverFolders, NoMatchingFileIsTheRunsError) {
    EXPECT_FALSE(Run(CommandKind::kTree, "x.none"));
    EXPECT_EQ(told, Names{});
    ASSERT_EQ(messages.dialogs.size(), 1u);
    EXPECT_EQ(messages.dialogs[0].kind, "Ошибка ввода/вывода");
    EXPECT_EQ(messages.statuses, Names{});
}

}  // namespace
}  // namespace velmora
