#include <filesystem>
#include <random>

#include "tests/robust/RobustFixture.h"

namespace velmora::robust {
namespace {

using velmora::testing::FinishCli;
using velmora::testing::Restore;
using velmora::testing::StartCli;
using velmora::testing::StartedCli;

// Two copies run the same folder run at once. Each file is read whole by each copy and
// replaced whole, so it ends recoded once or twice, never mixed, truncated or lost, and
// neither copy may pick up or overwrite the other's temporary file.
class TwoCopies : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<std::size_t> size(0, 20000);
        for (int i = 0; i < 200; ++i) {
            const std::string name = std::string("f").append(std::to_string(i)).append(".txt");
            before_[name] = {Entry::Kind::kFile, MakeWindowsText(random, size(random)), 0644};
            once_[name] = RecodedToKoi8(before_[name].content);
            twice_[name] = RecodedToKoi8(once_[name]);
        }
        before_["other.doc"] = {Entry::Kind::kFile, "not matched\n", 0600};
    }

    std::pair<CliRun, CliRun> RunTwice(const std::vector<std::string>& arguments) {
        Restore(scratch_.path(), before_);
        CliOptions options;
        options.folder = scratch_.path();
        options.timeLimit = std::chrono::seconds(60);
        const StartedCli first = StartCli(arguments, options);
        const StartedCli second = StartCli(arguments, options);
        return {FinishCli(first, options), FinishCli(second, options)};
    }

    bool OnceOrTwice(const std::string& name, const Entry& now) const {
        const Entry& was = before_.at(name);
        if (!once_.count(name)) return now == was;
        return now.mode == was.mode && (now.content == once_.at(name) || now.content == twice_.at(name));
    }

    TempFolder scratch_;
    Tree before_;
    std::map<std::string, std::string> once_, twice_;
};

TEST_F(TwoCopies, WithoutBackupEveryFileEndsRecodedOnceOrTwice) {
    for (int round = 0; round < 3; ++round) {
        const auto [first, second] = RunTwice(Args(kToKoi8, {"--no-backup", "--all-files", "./f0.txt"}));
        EXPECT_EQ(first.exitCode, 0) << first.err;
        EXPECT_EQ(second.exitCode, 0) << second.err;
        const Tree after = Snapshot(scratch_.path());
        EXPECT_EQ(after.size(), before_.size()) << "files appeared or vanished";
        for (const auto& [name, was] : before_) {
            ASSERT_TRUE(after.count(name)) << name << " is missing";
            EXPECT_TRUE(OnceOrTwice(name, after.at(name))) << name;
        }
    }
}

// The copies take each file one after the other. What must hold: a copy that stops says
// why and exits 1, one that does not says nothing; every file, backup and leftover
// temporary file holds a whole text, never a mixed one; and each file with its backup is
// what one copy after the other leaves: recoded once beside the original, or recoded
// twice beside the text recoded once.
TEST_F(TwoCopies, WithBackupEveryTextStaysWholeAndEveryStopIsTold) {
    for (int round = 0; round < 3; ++round) {
        const auto [first, second] = RunTwice(Args(kToKoi8, {"--backup", "--all-files", "./f0.txt"}));
        for (const CliRun* run : {&first, &second}) {
            EXPECT_TRUE(run->exitCode == 0 || run->exitCode == 1) << run->exitCode;
            EXPECT_EQ(run->exitCode == 1, !run->err.empty()) << run->err;
            if (run->exitCode == 1) {
                EXPECT_TRUE(run->err.starts_with("Ошибка ввода/вывода: ")) << run->err;
            }
        }
        const Tree after = Snapshot(scratch_.path());
        for (const auto& [name, was] : before_) {
            ASSERT_TRUE(after.count(name)) << name << " is missing";
            const Entry& now = after.at(name);
            EXPECT_TRUE(now == was || OnceOrTwice(name, now)) << name;
            const auto backup = after.find(name + ".bak");
            if (now != was) {
                EXPECT_NE(backup, after.end()) << name << " has no backup; it holds the text recoded "
                                               << (now.content == once_.at(name) ? "once" : "twice")
                                               << "\nfirst: " << first.err << "\nsecond: " << second.err;
            }
            if (backup != after.end() && now != was) {
                const std::string& expected = now.content == once_.at(name) ? was.content : once_.at(name);
                EXPECT_EQ(backup->second.content, expected)
                    << name << ".bak beside the text recoded " << (now.content == once_.at(name) ? "once" : "twice");
            }
        }
        for (const auto& [name, entry] : after) {
            if (before_.count(name)) continue;
            const bool backup = name.ends_with(".bak") && before_.count(name.substr(0, name.size() - 4));
            const bool temporary = IsOwnTempName(FileNameOf(name));
            EXPECT_TRUE(backup || temporary) << name;
            if (temporary) {
                bool whole = false;
                for (const auto& [source, text] : once_)
                    whole = whole || entry.content == text || entry.content == twice_.at(source);
                EXPECT_TRUE(whole) << name << " holds part of a text";
            }
        }
    }
}

// Two runs over two folders whose files are hard links of each other's, in the opposite
// order: each run's batch holds files the other comes to. Neither may wait for ever on
// the other, and each name ends with its text recoded once.
TEST(CrossedLinks, TwoRunsOverFoldersOfTheSameFilesBothFinish) {
    constexpr int kFiles = 100;  // one batch
    std::mt19937 random(24);
    std::uniform_int_distribution<std::size_t> size(1000, 3000);
    TempFolder scratch;
    std::map<std::string, std::string> recoded;
    for (int round = 0; round < 3; ++round) {
        for (const char* folder : {"a", "b"}) std::filesystem::remove_all(scratch / folder);
        std::filesystem::create_directories(scratch / "a");
        std::filesystem::create_directories(scratch / "b");
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = std::string("f").append(std::to_string(i)).append(".txt");
            const std::string text = MakeWindowsText(random, size(random));
            WriteFile(scratch / ("a/" + name), text);
            const std::string other = std::string("f").append(std::to_string(kFiles - 1 - i)).append(".txt");
            std::filesystem::create_hard_link(scratch / ("a/" + name), scratch / ("b/" + other));
            recoded["a/" + name] = recoded["b/" + other] = RecodedToKoi8(text);
        }
        CliOptions options;
        options.folder = scratch.path();
        options.timeLimit = std::chrono::seconds(30);
        const auto StartIn = [&](const char* folder) {
            return velmora::testing::StartCli(
                Args(kToKoi8, {"--no-backup", "--all-files", std::string("./") + folder + "/f0.txt"}), options);
        };
        const velmora::testing::StartedCli first = StartIn("a");
        const velmora::testing::StartedCli second = StartIn("b");
        for (const CliRun& run : {FinishCli(first, options), FinishCli(second, options)}) {
            EXPECT_FALSE(run.timedOut) << "a run waited for ever";
            EXPECT_EQ(run.exitCode, 0) << run.err;
        }
        for (const auto& [name, text] : recoded) EXPECT_EQ(ReadFile(scratch / name), text) << name;
    }
}

}  // namespace
}  // namespace velmora::robust
