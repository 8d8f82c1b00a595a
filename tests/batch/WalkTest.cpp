#include "tests/batch/BatchFixture.h"

namespace velmora {
namespace {

using testing::Command;
using testing::kOriginal;
using testing::kRecoded;
using Op = testing::FaultyFileServices::Op;
using Paths = std::vector<std::string>;

class Walk : public testing::BatchFixture {};

// Two files on top, A with none, B inside A with one, hidden .C with one.
TEST_F(Walk, OwnFilesFirstThenEachSubFolderInFullAndNoHiddenFolder) {
    const std::string one = Put("one.txt");
    const std::string two = Put("two.txt");
    MakeFolder("A");
    const std::string three = Put("A/B/three.txt");
    Put("A/notes.doc");
    Put(".C/four.txt");

    EXPECT_TRUE(RunBatch(Command::kTree, top / "one.txt"));
    const Paths begun = Begun();
    ASSERT_EQ(begun.size(), 3u);
    EXPECT_EQ((std::set<std::string>{begun[0], begun[1]}), (std::set<std::string>{one, two}));
    EXPECT_EQ(begun[2], three);
    EXPECT_EQ(FinalStatus(), "Обработано файлов: 3, папок: 3");
    EXPECT_TRUE(messages.dialogs.empty());
    ExpectContents({{"one.txt", kRecoded},
                    {"two.txt", kRecoded},
                    {"A/B/three.txt", kRecoded},
                    {"A/notes.doc", kOriginal},
                    {".C/four.txt", kOriginal}});
}

TEST_F(Walk, FolderRunStaysInItsFolder) {
    Put("one.txt");
    Put("two.txt");
    Put("A/B/three.txt");
    EXPECT_TRUE(RunBatch(Command::kFolder, top / "one.txt"));
    EXPECT_EQ(messages.statuses.size(), 3u);
    EXPECT_EQ(FinalStatus(), "Обработано файлов: 2");
    ExpectContents({{"one.txt", kRecoded}, {"two.txt", kRecoded}, {"A/B/three.txt", kOriginal}});
}

class StopAtFailure : public testing::EitherRun {};

// The third of five files cannot be opened: two are recoded, the rest are untouched.
TEST_P(StopAtFailure, ThirdOfFiveFiles) {
    for (const char* name : {"f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"}) Put(name);
    files.FailAt(Op::kOpen, 3);

    EXPECT_FALSE(RunBatch(top / "f1.txt"));
    const Paths begun = Begun();
    ASSERT_EQ(begun.size(), 3u);
    EXPECT_EQ(messages.dialogs, (std::vector<testing::RecordingMessages::Dialog>{
                                    {"Произошла ошибка", "Ошибка ввода/вывода", "Не получается открыть " + begun[2]}}));
    EXPECT_EQ(FinalStatus(), ForRun<std::string>("Обработано файлов: 2", "Обработано файлов: 2, папок: 1"));
    for (const char* name : {"f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"}) {
        const std::string path = top / name;
        const bool recoded = path == begun[0] || path == begun[1];
        EXPECT_EQ(testing::ReadFile(path), recoded ? kRecoded : kOriginal) << name;
    }
    EXPECT_EQ(testing::FolderNames(top.path()), (Paths{"f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Batch, StopAtFailure, ::testing::Values(Command::kFolder, Command::kTree),
                         testing::CommandName);

// A and B are alike; whichever is walked first fails in its Deep folder, and the
// other is never listed.
TEST_F(Walk, FailureInASubFolderStopsTheWholeWalk) {
    for (const char* name : {"t.txt", "A/a.txt", "A/Deep/d.txt", "B/b.txt", "B/Deep/d.txt"}) Put(name);
    files.FailAt(Op::kOpen, 3);

    EXPECT_FALSE(RunBatch(Command::kTree, top / "t.txt"));
    const Paths begun = Begun();
    ASSERT_EQ(begun.size(), 3u);
    const std::string first = FolderPart(begun[1]);
    const std::string second = first == top / "A" ? top / "B" : top / "A";
    EXPECT_EQ(begun[2], JoinPath(first, JoinPath("Deep", "d.txt")));
    EXPECT_EQ(FinalStatus(), "Обработано файлов: 2, папок: 3");
    // The test listing, then files and sub-folders of top and of the first, then Deep's files.
    EXPECT_EQ(files.Calls(Op::kList), 6);
    EXPECT_EQ(testing::ReadFile(begun[1]), kRecoded);
    EXPECT_EQ(testing::ReadFile(begun[2]), kOriginal);
    const std::string secondOwn = JoinPath(second, second == top / "A" ? "a.txt" : "b.txt");
    for (const std::string& untouched : {secondOwn, JoinPath(second, JoinPath("Deep", "d.txt"))})
        EXPECT_EQ(testing::ReadFile(untouched), kOriginal) << untouched;
}

#ifndef _WIN32
// The sub-folder refuses to be opened, as one without permissions does to a user that is not root.
TEST_F(Walk, UnlistableSubFolderIsCountedAndPassed) {
    Put("t.txt");
    Put("locked/a.txt");
    Put("open/b.txt");
    calls.FailOn(testing::Call::kOpenAt, "locked", EACCES);

    EXPECT_TRUE(RunBatch(Command::kTree, top / "t.txt"));
    EXPECT_EQ(FinalStatus(), "Обработано файлов: 2, папок: 3");
    EXPECT_TRUE(messages.dialogs.empty());
    ExpectContents({{"t.txt", kRecoded}, {"open/b.txt", kRecoded}, {"locked/a.txt", kOriginal}});
}
#endif

}  // namespace
}  // namespace velmora
