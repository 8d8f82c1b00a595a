/*
 * Runs the command-line program on a disk too small for a second copy of a large file and checks
 * what is left once the space runs out. SetUp mounts the disk inside a temporary folder or skips
 * the test, and TearDown unmounts it. Each test writes its texts there, runs the program, and
 * compares the exit code, the message and a snapshot with what it wrote.
 */
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tests/robust/RobustFixture.h"

namespace velmora::robust {
namespace {

// A 1 MiB tmpfs where the machine lets us mount one; skipped elsewhere.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        disk_ = scratch_ / "disk";
        std::filesystem::create_directory(disk_);
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
        if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "mounting a small tmpfs is not allowed here: " << std::strerror(errno);
        // TearDown runs after a skip as well, so this flag keeps it from unmounting what was not
        // mounted.
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
    }

    // Letters and blanks only, so the write that fails carries a character.
    static std::string Words(std::size_t size, char seed) {
        std::string text;
        // With seed 0, byte 5 is 0xC5, byte 6 a blank and byte 64 is 0xC0 again; another seed
        // shifts the letters, so files differ.
        for (std::size_t i = 0; i < size; ++i)
            text.push_back(i % 7 == 6 ? ' ' : static_cast<char>(0xC0 + (i + static_cast<std::size_t>(seed)) % 64));
        return text;
    }

    TempFolder scratch_;
    std::string disk_;
    bool mounted_ = false;
};

TEST_F(FullDisk, FileThatDoesNotFitFailsAndStaysIntact) {
    const std::string path = disk_ + "/big.txt";
    // 700 KiB fits once in the 1 MiB disk and leaves at most 324 KiB, too little for a recoded
    // copy.
    const std::string text = Words(700 * 1024, 0);
    WriteFile(path, text, 0640);

    const CliRun run = RunIn(disk_, Args(kToKoi8, {"--no-backup", path}));

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Ошибка ввода/вывода: Не получается записать в " + path + " (" + std::strerror(ENOSPC) + ")\n");
    EXPECT_EQ(ReadFile(path), text);
    const Tree left = Snapshot(disk_);
    for (const auto& [name, entry] : left) EXPECT_TRUE(name == "big.txt" || IsOwnTempName(FileNameOf(name))) << name;
}

TEST_F(FullDisk, TreeRunStopsAtTheFileThatFailed) {
    std::filesystem::create_directories(disk_ + "/tree/sub");
    const std::vector<std::string> names = {"tree/a.txt", "tree/b.txt", "tree/sub/c.txt", "tree/sub/d.txt"};
    Tree before;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The four files take 760 KiB, which leaves room for a copy of a 20 KiB file but not of
        // c.txt.
        const std::size_t size = names[i] == "tree/sub/c.txt" ? 700 * 1024 : 20 * 1024;
        before[names[i]] = {Entry::Kind::kFile, Words(size, static_cast<char>(i)), 0644};
        WriteFile(disk_ + "/" + names[i], before[names[i]].content);
    }

    const CliRun run = RunIn(disk_, Args(kToKoi8, {"--no-backup", "--verbose", "--all-folders", "./tree/a.txt"}));

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string("Ошибка ввода/вывода: Не получается записать в ./tree/sub/c.txt (") +
                           std::strerror(ENOSPC) + ")\n");
    // Files begun before the failing one are recoded, the failing one and those after it untouched.
    const std::string beginsC = "Обработка файла ./tree/sub/c.txt";
    ASSERT_NE(run.out.find(beginsC), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Обработка файла", run.out.find(beginsC) + beginsC.size()), std::string::npos) << run.out;
    const Tree after = Snapshot(disk_);
    for (const auto& [name, entry] : before) {
        // The output tells which files were begun, so the test assumes no order; the line feed
        // keeps a name from matching a longer one.
        const bool begun = run.out.find("Обработка файла ./" + name + "\n") != std::string::npos;
        const bool recoded = begun && name != "tree/sub/c.txt";
        EXPECT_EQ(after.at(name).content, recoded ? RecodedToKoi8(entry.content) : entry.content) << name;
    }
    for (const auto& [name, entry] : after) EXPECT_TRUE(before.count(name) || IsOwnTempName(FileNameOf(name))) << name;
}

}  // namespace
}  // namespace velmora::robust
