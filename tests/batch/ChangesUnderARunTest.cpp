#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <thread>
#include <utility>

#include "tests/batch/BatchFixture.h"
#include "tests/support/DialogTexts.h"

namespace velmora {
namespace {

using testing::Call;
using testing::Command;
using testing::kOriginal;
using testing::kRecoded;
using Dialog = testing::RecordingMessages::Dialog;
using Op = testing::FaultyFileServices::Op;
using testing::kCaption;
using testing::kIoError;

// Turns the name into a symbolic link to the target in one step, as an attacker would.
void SwapForLink(const std::string& name, const std::string& target) {
    const std::string link = name + ".link";
    std::filesystem::create_symlink(target, link);
    std::filesystem::rename(link, name);
}

class ChangesUnderARun : public testing::EitherRun {
protected:
    testing::TempFolder outside;
};

class ChangesUnderATree : public testing::BatchFixture {
protected:
    testing::TempFolder outside;
};

// A listed file becomes a link to a file outside while the run is at work: the run never
// writes through it, and the link is skipped like any entry that is not a plain file.
TEST_P(ChangesUnderARun, AListedFileThatBecomesALinkIsSkipped) {
    Put("a.txt");
    Put("b.txt");
    Put("c.txt");
    testing::WriteFile(outside / "secret.txt", kOriginal);
    bool swapped = false;
    messages.onFileBegins = [&](std::string_view) {
        if (std::exchange(swapped, true)) return;
        // Whichever file comes first, the one listed last is swapped.
        for (const char* name : {"c.txt", "b.txt"}) {
            if (!messages.statuses.back().ends_with(name)) {
                SwapForLink(top / name, outside / "secret.txt");
                break;
            }
        }
    };
    messages.answers = {Answer::kYes};

    EXPECT_TRUE(RunBatch(top / "a.txt"));
    EXPECT_EQ(testing::ReadFile(outside / "secret.txt"), kOriginal);
    EXPECT_EQ(testing::FolderNames(outside.path()), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(FinalStatus(), ForRun<std::string>("Обработано файлов: 2", "Обработано файлов: 2, папок: 1"));
    EXPECT_TRUE(messages.dialogs.empty());
}

TEST_F(ChangesUnderATree, ASubFolderThatBecomesALinkIsNotEntered) {
    Put("a.txt");
    Put("sub/b.txt");
    testing::WriteFile(outside / "c.txt", kOriginal);
    // Once the walk has listed sub as a folder, it is moved away and a link takes its name.
    files.arrangeListing = [&](std::vector<FolderEntry>& entries) {
        for (const FolderEntry& entry : entries) {
            if (entry.name != "sub" || entry.kind != EntryKind::kDirectory) continue;
            std::filesystem::rename(top / "sub", top / "moved");
            std::filesystem::create_directory_symlink(outside.path(), top / "sub");
        }
    };

    EXPECT_TRUE(RunBatch(Command::kTree, top / "a.txt"));
    EXPECT_EQ(testing::ReadFile(outside / "c.txt"), kOriginal);
    EXPECT_EQ(testing::FolderNames(outside.path()), std::vector<std::string>{"c.txt"});
    EXPECT_EQ(FinalStatus(), "Обработано файлов: 1, папок: 1");
    ExpectContents({{"a.txt", kRecoded}, {"moved/b.txt", kOriginal}});
}

// Another process swaps listed names for links to a file outside, over and over, while a
// run with backups goes through 300 files: the file outside stays byte for byte as it was.
TEST_P(ChangesUnderARun, RacingLinkSwapsNeverReachOutside) {
    constexpr int kFiles = 300;
    for (int i = 0; i < kFiles; ++i) Put((i % 2 ? "sub/f" : "f") + std::to_string(i) + ".txt");
    testing::WriteFile(outside / "secret.txt", kOriginal);
    std::atomic<bool> running = true;
    std::thread attacker([&] {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<int> pick(0, kFiles - 1);
        while (running) {
            const int i = pick(random);
            const std::string name = top / ((i % 2 ? "sub/f" : "f") + std::to_string(i) + ".txt");
            std::error_code ignored;
            std::filesystem::create_symlink(outside / "secret.txt", name + ".link", ignored);
            std::filesystem::rename(name + ".link", name, ignored);
        }
    });
    messages.answers = {Answer::kYes};
    RunBatch(top / "f0.txt");
    running = false;
    attacker.join();

    EXPECT_EQ(testing::ReadFile(outside / "secret.txt"), kOriginal);
    EXPECT_EQ(testing::FolderNames(outside.path()), std::vector<std::string>{"secret.txt"});
}

// A listing that breaks off after two entries is a failure of the run, not its end.
TEST_P(ChangesUnderARun, AListingThatBreaksOffStopsTheRun) {
    for (const char* name : {"f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"}) Put(name);
    calls.FailAt(Call::kReadDir, 3, EIO);

    EXPECT_FALSE(RunBatch(top / "f1.txt"));
    EXPECT_EQ(messages.dialogs,
              (std::vector<Dialog>{{kCaption, kIoError, "Не получается дочитать список файлов папки " + top.path()}}));
    EXPECT_EQ(messages.reasons, std::vector<std::string>{std::strerror(EIO)});
    EXPECT_TRUE(messages.statuses.empty());
    for (const char* name : {"f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"}) ExpectContents({{name, kOriginal}});
}

// The run's folder cannot be opened or listed. Only a want of permission means no files
// there; any other failure stops the run and names the folder.
TEST_P(ChangesUnderARun, AFolderThatCannotBeReadForAnotherReasonStopsTheRun) {
    Put("a.txt");
    const struct {
        Call call;
        std::string name;
        int error;
        std::string detail;
    } cases[] = {
        {Call::kOpen, top.path(), EACCES, "Не найдены файлы с расширением .txt в папке "},
        {Call::kOpenAt, ".", EPERM, "Не найдены файлы с расширением .txt в папке "},
        {Call::kOpen, top.path(), EIO, "Не получается открыть папку "},
        {Call::kOpen, top.path(), ENFILE, "Не получается открыть папку "},
        {Call::kOpenAt, ".", EMFILE, "Не получается дочитать список файлов папки "},
        {Call::kFdOpenDir, "", ENOMEM, "Не получается дочитать список файлов папки "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        calls = {};
        messages = {};
        calls.FailOn(c.call, c.name, c.error);
        EXPECT_FALSE(RunBatch(top / "a.txt"));
        EXPECT_EQ(messages.dialogs, (std::vector<Dialog>{{kCaption, kIoError, c.detail + top.path()}}));
        EXPECT_EQ(messages.reasons, std::vector<std::string>{std::strerror(c.error)});
        EXPECT_TRUE(messages.statuses.empty());
        ExpectContents({{"a.txt", kOriginal}});
    }
}

// Below the top: a sub-folder this user may not read holds no files and the walk goes
// on; any other failure to open or list one stops it where it is.
TEST_F(ChangesUnderATree, ASubFolderThatCannotBeReadForAnotherReasonStopsTheWalk) {
    const struct {
        Call call;
        int nth;  // counted from the first file on; 0: every call
        std::string name;
        int error;
        std::string detail;  // empty: the walk goes on
    } cases[] = {
        {Call::kOpenAt, 0, "sub", EACCES, ""},
        {Call::kOpenAt, 0, "sub", EIO, "Не получается открыть папку "},
        {Call::kOpenAt, 0, "sub", EMFILE, "Не получается открыть папку "},
        // The top folder's sub-folder listing, then sub's file listing.
        {Call::kFdOpenDir, 2, "", EIO, "Не получается дочитать список файлов папки "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        std::filesystem::remove_all(top / "sub");
        std::filesystem::remove_all(top / "tail");
        Put("a.txt");
        Put("sub/b.txt");
        Put("tail/c.txt");
        files.arrangeListing = [](std::vector<FolderEntry>& entries) {
            std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
        };
        calls = {};
        messages = {};
        bool failing = false;
        messages.onFileBegins = [&](std::string_view) {
            if (!std::exchange(failing, true)) calls.FailAt(c.call, c.nth, c.error, c.name);
        };

        const bool goesOn = c.detail.empty();
        EXPECT_EQ(RunBatch(Command::kTree, top / "a.txt"), goesOn);
        if (goesOn) {
            EXPECT_TRUE(messages.dialogs.empty());
        } else {
            EXPECT_EQ(messages.dialogs, (std::vector<Dialog>{{kCaption, kIoError, c.detail + top / "sub"}}));
            EXPECT_EQ(messages.reasons, std::vector<std::string>{std::strerror(c.error)});
        }
        const std::string folders = goesOn ? "3" : c.call == Call::kOpenAt ? "1" : "2";
        EXPECT_EQ(FinalStatus(), "Обработано файлов: " + std::string(goesOn ? "2" : "1") + ", папок: " + folders);
        ExpectContents({{"a.txt", kRecoded}, {"sub/b.txt", kOriginal}, {"tail/c.txt", goesOn ? kRecoded : kOriginal}});
    }
}

TEST_F(ChangesUnderATree, ASubFolderListingThatBreaksOffStopsTheWalk) {
    Put("a.txt");
    Put("sub/b.txt");
    Put("sub/c.txt");
    // After a.txt the top folder's sub-folders are listed: ".", "..", "a.txt", "sub" and
    // the end; the next entry read is the first of sub's.
    messages.onFileBegins = [&](std::string_view) { calls.FailAt(Call::kReadDir, 6, EIO); };

    EXPECT_FALSE(RunBatch(Command::kTree, top / "a.txt"));
    EXPECT_EQ(messages.dialogs,
              (std::vector<Dialog>{{kCaption, kIoError, "Не получается дочитать список файлов папки " + top / "sub"}}));
    EXPECT_EQ(FinalStatus(), "Обработано файлов: 1, папок: 2");
    ExpectContents({{"a.txt", kRecoded}, {"sub/b.txt", kOriginal}, {"sub/c.txt", kOriginal}});
}

// Every call of a tree run fails in turn: the run recodes every file and says nothing, or
// tells one failure; no folder is passed over in silence, and every file holds its old or
// its new text.
TEST_F(ChangesUnderATree, EveryCallFailingInTurnIsToldOrChangesNothing) {
    const std::vector<std::string> names = {"a.txt", "sub/b.txt", "sub/deep/c.txt", "z/d.txt"};
    const auto runOnFreshTree = [&](int nth, int error) {
        for (const char* folder : {"sub", "z"}) std::filesystem::remove_all(top / folder);
        for (const std::string& name : names) Put(name);
        calls = {};
        messages = {};
        if (nth > 0) calls.FailNthCall(nth, error);
        return RunBatch(Command::kTree, top / "a.txt");
    };
    ASSERT_TRUE(runOnFreshTree(0, 0));
    const int callsOfARun = calls.TotalCalls();
    ASSERT_GT(callsOfARun, 100) << callsOfARun;
    for (const int error : {EIO, EMFILE}) {
        for (int nth = 1; nth <= callsOfARun; ++nth) {
            SCOPED_TRACE(std::string(std::strerror(error)) + ", call " + std::to_string(nth));
            const bool done = runOnFreshTree(nth, error);
            std::size_t recoded = 0;
            for (const std::string& name : names) {
                const std::string now = testing::ReadFile(top / name);
                EXPECT_TRUE(now == kOriginal || now == kRecoded) << name;
                if (now == kRecoded) ++recoded;
            }
            if (done) {
                EXPECT_TRUE(messages.dialogs.empty());
                EXPECT_EQ(recoded, names.size());
            } else {
                EXPECT_EQ(messages.dialogs.size(), 1u);
            }
        }
    }
}

// Each file's data is made durable before its rename; the folder's renames once, after
// its files, and before a failure is told.
TEST_P(ChangesUnderARun, EachFolderIsSyncedOnceAfterItsFiles) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "sub/d.txt", "sub/e.txt"}) Put(name);
    EXPECT_TRUE(RunBatch(top / "a.txt"));
    EXPECT_EQ(calls.Calls(Call::kFSync), ForRun(3 + 1, 5 + 2));
}

TEST_F(ChangesUnderATree, RenamesAreMadeDurableBeforeAFailureIsTold) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) Put(name);
    files.FailAt(Op::kOpen, 3);
    EXPECT_FALSE(RunBatch(Command::kFolder, top / "a.txt"));
    EXPECT_EQ(messages.dialogs.size(), 1u);
    EXPECT_EQ(calls.Calls(Call::kFSync), 2 + 1);
}

TEST_P(ChangesUnderARun, AFolderThatCannotBeMadeDurableStopsTheRun) {
    for (const char* name : {"a.txt", "b.txt", "sub/c.txt"}) Put(name);
    // Each file's own fsync, then the folder's.
    calls.FailAt(Call::kFSync, 3, EIO);

    EXPECT_FALSE(RunBatch(top / "a.txt"));
    EXPECT_EQ(messages.dialogs,
              (std::vector<Dialog>{
                  {kCaption, kIoError, "Не получается сохранить на диске изменения в папке " + top.path()}}));
    EXPECT_EQ(FinalStatus(), ForRun<std::string>("Обработано файлов: 2", "Обработано файлов: 2, папок: 1"));
    ExpectContents({{"a.txt", kRecoded}, {"b.txt", kRecoded}, {"sub/c.txt", kOriginal}});
}

INSTANTIATE_TEST_SUITE_P(Batch, ChangesUnderARun, ::testing::Values(Command::kFolder, Command::kTree),
                         testing::CommandName);

}  // namespace
}  // namespace velmora
