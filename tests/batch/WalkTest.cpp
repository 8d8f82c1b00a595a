#include <algorithm>

#include "tests/batch/BatchFixture.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace velmora {
namespace {

using testing::Command;
using testing::kOriginal;
using testing::kRecoded;
using Op = testing::FaultyFileServices::Op;
using Paths = std::vector<std::string>;
using testing::TempFolder;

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
// A chain of folders all named "d", made and read by descriptors, as its paths are far
// longer than a path may be.
class FolderChain {
public:
    FolderChain(const std::string& top, int depth, const std::set<int>& withFile) : top_(top) {
        int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 1; level <= depth && fd >= 0; ++level) {
            const int next = ::mkdirat(fd, "d", 0700) == 0 ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            ::close(fd);
            fd = next;
            if (fd >= 0 && withFile.contains(level)) Write(fd, kOriginal);
        }
        if (fd < 0) ADD_FAILURE() << "cannot make the chain";
        ::close(fd);
    }
    // Removed a level at a time, the rest of the chain moved up each time.
    ~FolderChain() {
        const int fd = ::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (::renameat(fd, "d", fd, "level") == 0) {
            const int level = ::openat(fd, "level", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::renameat(level, "d", fd, "d");
            ::close(level);
            std::filesystem::remove_all(top_ + "/level");
        }
        ::close(fd);
    }
    // The text of f.txt at that depth.
    std::string FileAt(int depth) const {
        int fd = ::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 1; level <= depth && fd >= 0; ++level) {
            const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
        }
        const int file = ::openat(fd, "f.txt", O_RDONLY | O_CLOEXEC);
        ::close(fd);
        std::string text(16, '\0');
        const ssize_t count = file < 0 ? -1 : ::read(file, text.data(), text.size());
        ::close(file);
        text.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
        return text;
    }

private:
    static void Write(int folder, std::string_view text) {
        const int file = ::openat(folder, "f.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0 || ::write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            ADD_FAILURE() << "cannot write a file of the chain";
        ::close(file);
    }
    std::string top_;
};

// Lowers the limit of open descriptors to a few above those open now, and restores it.
class DescriptorLimit {
public:
    explicit DescriptorLimit(int headroom) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree + headroom);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

// Each folder of the walk would otherwise hold a descriptor until its last sub-folder is done.
TEST_F(Walk, AChainOfFoldersFarDeeperThanTheDescriptorLimitIsWalkedWhole) {
    constexpr int kDepth = 5000;
    Put("t.txt");
    const FolderChain chain(top.path(), kDepth, {1, kDepth / 2, kDepth});
    bool walked = false;
    {
        const DescriptorLimit limit(16);
        walked = RunBatch(Command::kTree, top / "t.txt");
    }
    EXPECT_TRUE(walked);
    EXPECT_TRUE(messages.dialogs.empty());
    EXPECT_EQ(FinalStatus(), "Обработано файлов: 4, папок: " + std::to_string(kDepth + 1));
    for (const int depth : {1, kDepth / 2, kDepth}) EXPECT_EQ(chain.FileAt(depth), kRecoded) << depth;
}

// A folder moved out of the tree while the walk is in it: its ".." no longer leads back,
// and the walk stops rather than go on among the names of another folder.
TEST_F(Walk, AFolderMovedAwayUnderTheWalkStopsItThere) {
    TempFolder outside;
    Put("t.txt");
    Put("a/b/x.txt");
    Put("a/c/y.txt");
    std::filesystem::create_directory(outside / "c");
    testing::WriteFile(outside / "c/y.txt", kOriginal);
    files.arrangeListing = [](std::vector<FolderEntry>& entries) {
        std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
    };
    messages.onFileBegins = [&](std::string_view path) {
        if (path.ends_with("x.txt")) std::filesystem::rename(top / "a/b", outside / "b");
    };

    EXPECT_FALSE(RunBatch(Command::kTree, top / "t.txt"));
    EXPECT_EQ(messages.dialogs,
              (std::vector<testing::RecordingMessages::Dialog>{
                  {"Произошла ошибка", "Ошибка ввода/вывода", "Не получается вернуться в папку " + top / "a"}}));
    EXPECT_EQ(testing::ReadFile(outside / "b/x.txt"), kRecoded);
    EXPECT_EQ(testing::ReadFile(outside / "c/y.txt"), kOriginal);
    ExpectContents({{"t.txt", kRecoded}, {"a/c/y.txt", kOriginal}});
}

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
