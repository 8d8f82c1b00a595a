/*
 * Runs the command-line program on awkward names and file kinds: leading dashes, line feeds, bytes
 * that are not valid UTF-8, names like its own temporary files, links, loops, a fifo and devices.
 * The tests fill a temporary folder, run the program through Run or RunIn, and compare exit code,
 * messages and files. Write puts the same kText into each file, so kRecoded is what any of them
 * must hold after one pass.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tests/robust/RobustFixture.h"

namespace velmora::robust {
namespace {

const std::string kText = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n\x1A";  // "Привет, мир!" and an end mark
// Must stay below kText: objects in one source file are initialised in the order they are defined,
// and this one reads it.
const std::string kRecoded = RecodedToKoi8(kText);

class HostileNames : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return scratch_ / name; }
    void Write(const std::string& name) { WriteFile(Path(name), kText); }
    CliRun Run(const std::vector<std::string>& more) { return RunIn(scratch_.path(), Args(kToKoi8, more)); }

    TempFolder scratch_;
};

// The names with $$velmora come close to the program's temporary names without being one, so they
// must be recoded like the rest.
const std::vector<std::string> kOddNames = {
    "with space.txt",     "new\nline.txt", "-dash.txt",         "--backup.txt",  "\xFF\xFE invalid.txt",
    "x$$velmora.tmp.txt", "$$velmora.txt", "$$velmora.tmp.txt", "tab\there.txt", "\xE8\xEC\xFF.txt",
};

TEST_F(HostileNames, OddNamesAreRecodedOneByOneAndInAFolderRun) {
    for (const std::string& name : kOddNames) {
        Write(name);
        // The "--" ends the options, so -dash.txt and --backup.txt are read as file names.
        const CliRun run = Run({"--no-backup", "--", name});
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
        EXPECT_EQ(ReadFile(Path(name)), kRecoded) << name;
    }
    // The loop above left the files recoded; without fresh text the folder run would recode them a
    // second time and miss kRecoded.
    for (const std::string& name : kOddNames) Write(name);
    const CliRun run = Run({"--no-backup", "--all-files", "./with space.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Обработано файлов: " + std::to_string(kOddNames.size()) + "\n");
    const Tree after = Snapshot(scratch_.path());
    EXPECT_EQ(after.size(), kOddNames.size());
    for (const std::string& name : kOddNames) EXPECT_EQ(after.at(name).content, kRecoded) << name;
}

TEST_F(HostileNames, OwnTemporaryFilesAreRefusedAndLeftAlone) {
    for (const std::string name : {"$$velmora.tmp", "$$velmora0badf00d.tmp"}) {
        Write(name);
        const CliRun run = Run({"--no-backup", name});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_EQ(run.err, "Введена неверная информация: Это временный файл программы, его нельзя перекодировать: " +
                               name + "\n");
        EXPECT_EQ(ReadFile(Path(name)), kText) << name;
    }
}

// The text behind a link is recoded where it lies and the link stays a link to it, with
// the backup beside the text; the link's own folder gets nothing.
TEST_F(HostileNames, LinkToAFileRecodesItsTargetAndStaysALink) {
    std::filesystem::create_directories(Path("texts"));
    std::filesystem::create_directories(Path("links"));
    Write("texts/target.txt");
    ::chmod(Path("texts/target.txt").c_str(), 0640);
    // A relative link target counts from the link's own folder, here links, whatever the current
    // folder is.
    std::filesystem::create_symlink("../texts/target.txt", Path("links/link.txt"));

    CliRun run = RunIn(Path("links"), Args(kToKoi8, {"--backup", "link.txt"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Tree after = Snapshot(scratch_.path());
    // The link, its target and the backup; a backup or temporary file left in links would make a
    // fourth.
    EXPECT_EQ(after.size(), 3u);
    EXPECT_EQ(after["links/link.txt"], (Entry{Entry::Kind::kLink, "../texts/target.txt", 0}));
    EXPECT_EQ(after["texts/target.txt"], (Entry{Entry::Kind::kFile, kRecoded, 0640}));
    EXPECT_EQ(after["texts/target.txt.bak"].content, kText);

    // This pass starts from text that is already recoded, so the expected bytes below are kRecoded
    // put through the conversion again.
    run = Run({"--no-backup", "links/link.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    after = Snapshot(scratch_.path());
    EXPECT_EQ(after["links/link.txt"].kind, Entry::Kind::kLink);
    EXPECT_EQ(after["texts/target.txt"].content, RecodedToKoi8(kRecoded));
}

TEST_F(HostileNames, LinkWithNothingBehindItIsRefused) {
    std::filesystem::create_symlink("missing.txt", Path("dangling.txt"));
    const CliRun run = Run({"--no-backup", "dangling.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              std::string("Ошибка ввода/вывода: Не получается открыть dangling.txt (") + std::strerror(ENOENT) + ")\n");
    // Just the link remains: the run neither created missing.txt nor left a temporary file.
    EXPECT_EQ(Snapshot(scratch_.path()).size(), 1u);
}

// A tree run never walks links: a loop ends, each file is recoded once, and a link to a
// file is not recoded through the folder run.
TEST_F(HostileNames, TreeRunIgnoresLinksAndLoops) {
    std::filesystem::create_directories(Path("tree/sub"));
    Write("tree/a.txt");
    Write("tree/sub/b.txt");
    // Both up and loop lead back to tree, one by a relative target and one by the folder's path,
    // so a walk that followed either would go round.
    std::filesystem::create_directory_symlink("..", Path("tree/sub/up"));
    std::filesystem::create_directory_symlink(Path("tree"), Path("tree/sub/loop"));
    std::filesystem::create_symlink("a.txt", Path("tree/link.txt"));

    const CliRun run = Run({"--no-backup", "--all-folders", "./tree/a.txt"});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The folders are tree and tree/sub; had link.txt been taken, the files would come to 3.
    EXPECT_EQ(run.out, "Обработано файлов: 2, папок: 2\n");
    const Tree after = Snapshot(scratch_.path());
    EXPECT_EQ(after.at("tree/a.txt").content, kRecoded);
    EXPECT_EQ(after.at("tree/sub/b.txt").content, kRecoded);
    EXPECT_EQ(after.at("tree/link.txt").kind, Entry::Kind::kLink);
}

TEST_F(HostileNames, FifoDeviceAndFolderAreRefusedWithoutHanging) {
    // Opening a fifo for reading waits for a writer, and /dev/zero never ends, so a program that
    // reads before it checks the kind would run into the time limit.
    ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0644), 0);
    std::filesystem::create_directory(Path("folder.txt"));
    for (const std::string path : {"pipe.txt", "/dev/zero", "/dev/null", "folder.txt"}) {
        const CliRun run = Run({"--no-backup", path});
        EXPECT_FALSE(run.timedOut) << path;
        EXPECT_EQ(run.exitCode, 1) << path;
        EXPECT_EQ(run.err, "Ошибка ввода/вывода: Это не обычный файл, его нельзя перекодировать: " + path + "\n");
    }
    Write("a.txt");
    const CliRun run = Run({"--no-backup", "--all-files", "./a.txt"});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The fifo and the folder also end in .txt, yet a folder run passes over them without an error
    // and counts a.txt alone.
    EXPECT_EQ(run.out, "Обработано файлов: 1\n");
    const Tree after = Snapshot(scratch_.path());
    // The fifo and a.txt; the empty folder has no entry.
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at("a.txt").content, kRecoded);
}

}  // namespace
}  // namespace velmora::robust
