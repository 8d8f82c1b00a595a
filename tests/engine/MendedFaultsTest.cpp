/*
 * Recodes real files in a temporary folder and checks the bytes, names and permissions left on
 * disk, together with the dialogs shown. Most texts hold the KOI8-R byte F0, which becomes CF in
 * Windows, so one byte tells a recoded file from an untouched one. Some tests go through the
 * fixture's fault injector. Others build their own RecodeContext on PosixFileServices over a
 * ScriptedSystemCalls subclass, which looks or acts just before a chosen system call. Where a run
 * may block, it goes on a second thread and is waited for with a time limit, so that a hang
 * becomes a failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "engine/Paths.h"
#include "tests/engine/RecodeFixture.h"
#include "tests/support/DialogTexts.h"

namespace velmora {
namespace {

using testing::FolderNames;
using testing::ReadFile;
using testing::RecordingMessages;
using testing::WriteFile;
using Op = testing::FaultyFileServices::Op;
using Names = std::vector<std::string>;
using testing::kCaption;
using testing::kTemp;

// Uses lstat, so a link is judged itself and not its target. The mask 07777 keeps the set-ID and
// sticky bits beside the usual nine, which lets 04640 be compared whole. If the file cannot be
// read, a failure is recorded and the zeroed info gives 0.
unsigned PermissionsOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) ADD_FAILURE() << "cannot stat " << path;
    return info.st_mode & 07777;
}

class MendedFaults : public testing::RecodeFixture {
protected:
    // Goes through the fixture's files, so a fault set with FailAt strikes here. Line breaks are
    // kept, which leaves the characters as the one thing that changes.
    bool RecodeKoi8ToWindows(const std::string& target) {
        return Recode(target, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks);
    }
};

// Something already under the temporary name: a text left by an earlier failure, a
// link to another file, a dangling link, a folder. None of them is opened or changed.
TEST_F(MendedFaults, ATakenTemporaryNameIsNeverOverwritten) {
    const std::string taken = folder / kTemp;
    const std::string other = folder / "other.txt";
    // The order matters: the checks below read the taken name back for index 0, where it is a
    // plain text. In create_symlink the first argument is what the link points to.
    const std::vector<std::function<void()>> occupants = {
        [&] { WriteFile(taken, "the only copy"); },
        [&] { std::filesystem::create_symlink(other, taken); },
        [&] { std::filesystem::create_symlink(folder / "nowhere", taken); },
        [&] { std::filesystem::create_directory(taken); },
    };
    for (std::size_t i = 0; i < occupants.size(); ++i) {
        SCOPED_TRACE("occupant " + std::to_string(i));
        // Both files are written anew for each occupant, because the round before has already
        // turned F0 into CF.
        WriteFile(path, "\xF0");
        WriteFile(other, "other");
        occupants[i]();
        EXPECT_TRUE(RecodeKoi8ToWindows(path));
        EXPECT_EQ(ReadFile(path), "\xCF");
        // A write that followed the first link would show up here as a changed text.
        EXPECT_EQ(ReadFile(other), "other");
        if (i == 0) {
            EXPECT_EQ(ReadFile(taken), "the only copy");
        }
        // A write through the dangling link would add "nowhere" to this list, and a temporary file
        // left behind would be a fourth name.
        EXPECT_EQ(FolderNames(folder.path()), (Names{kTemp, "other.txt", "text.txt"}));
        // Removes the link itself and not its target, or the empty folder, so the next occupant
        // can take the name.
        std::filesystem::remove(taken);
    }
    EXPECT_TRUE(messages.dialogs.empty());
}

TEST_F(MendedFaults, ATakenTemporaryNameGivesAFreshNameOfTheSameForm) {
    WriteFile(folder / kTemp, "the only copy");
    WriteFile(path, "\xF0");
    // The failed replacement leaves the temporary file on disk, where its name and text can be
    // looked at.
    files.FailAt(Op::kReplace, 1);
    messages.answers = {Answer::kNo};
    StartCommand();
    EXPECT_FALSE(RecodeKoi8ToWindows(path));

    Names names = FolderNames(folder.path());
    // The checks by index rely on the names coming sorted: "." comes before digits and letters, so
    // kTemp is first, the fresh name second and text.txt last.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], kTemp);
    const std::string fresh = names[1];
    EXPECT_TRUE(fresh.starts_with("$$velmora") && fresh.ends_with(".tmp") && fresh != kTemp) << fresh;
    EXPECT_EQ(names[2], "text.txt");
    // The recoded text is complete in the fresh file while the original still holds F0, so the
    // failure loses neither.
    EXPECT_EQ(ReadFile(folder / fresh), "\xCF");
    EXPECT_EQ(ReadFile(folder / kTemp), "the only copy");
    EXPECT_EQ(ReadFile(path), "\xF0");
}

TEST_F(MendedFaults, OwnTemporaryFilesAreRefused) {
    for (const char* name : {"$$velmora.tmp", "$$velmoraXYZ.tmp"}) {
        const std::string target = folder / name;
        WriteFile(target, "\xF0");
        // Dialogs pile up over the rounds, and the comparison below expects the one of this round.
        messages.dialogs.clear();
        EXPECT_FALSE(RecodeKoi8ToWindows(target));
        EXPECT_EQ(messages.dialogs, (std::vector<RecordingMessages::Dialog>{
                                        {kCaption, "Введена неверная информация",
                                         "Это временный файл программы, его нельзя перекодировать: " + target}}));
        EXPECT_EQ(ReadFile(target), "\xF0");
    }
    EXPECT_EQ(FolderNames(folder.path()), (Names{"$$velmora.tmp", "$$velmoraXYZ.tmp"}));
}

// Watches the temporary file's permission bits at each write and before its mode is set.
class PermissionWatch : public testing::ScriptedSystemCalls {
public:
    explicit PermissionWatch(std::string tempPath) : tempPath_(std::move(tempPath)) {}
    std::vector<unsigned> seen;

protected:
    // Looks before handing the call on, so what is noted is the state the call finds. For fchmod
    // that is the mode before the change.
    int Intercept(testing::Call call, std::string_view name) override {
        if (call == testing::Call::kWrite || call == testing::Call::kFChmod) seen.push_back(PermissionsOf(tempPath_));
        return ScriptedSystemCalls::Intercept(call, name);
    }

private:
    std::string tempPath_;
};

// Restores the process's file mode creation mask.
struct UmaskScope {
    // umask returns the mask it replaces, and that is the value to put back. The mask belongs to
    // the whole process, so later tests would inherit a changed one.
    explicit UmaskScope(mode_t mask) : saved(::umask(mask)) {}
    ~UmaskScope() { ::umask(saved); }
    mode_t saved;
};

TEST_F(MendedFaults, TheRecodedFileKeepsThePermissionsAndTheTempIsPrivateMeanwhile) {
    // With no mask the bits asked for at creation arrive unchanged. Under a mask of 077 a request
    // for 0666 would come out as 0600 and look private.
    const UmaskScope noMask(0);
    PermissionWatch watch(folder / kTemp);
    PosixFileServices watched(watch);
    for (const unsigned permissions : {0640u, 0600u, 0644u, 0755u, 0400u}) {
        SCOPED_TRACE(permissions);
        WriteFile(path, "\xF0 some text longer than the buffer");
        ::chmod(path.c_str(), permissions);
        watch.seen.clear();
        RecodeContext context{watched, messages, backup, 4};
        ASSERT_TRUE(RecodeFile(context, path, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks));
        EXPECT_EQ(PermissionsOf(path), permissions);
        // Without this the loop below would pass on an empty list. The text is 34 bytes and the
        // buffer 4, so there are several writes to look at.
        ASSERT_GT(watch.seen.size(), 2u);
        for (const unsigned seen : watch.seen) EXPECT_EQ(seen, 0600u);
    }
}

TEST_F(MendedFaults, TheRecodedFileKeepsItsOwnerWhereThatCanBeGiven) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    constexpr uid_t kOtherUser = 65534;
    constexpr gid_t kOtherGroup = 65534;
    for (const bool keepBackup : {false, true}) {
        SCOPED_TRACE(keepBackup);
        WriteFile(path, "\xF0 text");
        // The mode is set after the owner, since a change of owner may clear the set-user-ID bit
        // that 04640 carries.
        ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherGroup), 0);
        ::chmod(path.c_str(), 04640);
        backup.AskFlag = false;
        backup.KeepBackup = keepBackup;
        ASSERT_TRUE(RecodeKoi8ToWindows(path));
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, kOtherUser);
        EXPECT_EQ(info.st_gid, kOtherGroup);
        EXPECT_EQ(info.st_mode & 07777, 04640u);
    }
}

// Runs the hook at the first call of a kind, before the call is made.
class HookAt : public testing::ScriptedSystemCalls {
public:
    explicit HookAt(testing::Call at) : at_(at) {}
    std::function<void()> hook;

protected:
    int Intercept(testing::Call call, std::string_view name) override {
        // The hook is emptied before it runs, so a later call of the same kind finds nothing to
        // do.
        if (call == at_ && hook) std::exchange(hook, nullptr)();
        return ScriptedSystemCalls::Intercept(call, name);
    }

private:
    testing::Call at_;
};

// Another run holds the file. This one waits, and once that run has put its text under
// the name and let go, recodes and backs up that text, as if it had started after it.
TEST_F(MendedFaults, ARunWaitsForAnotherAtWorkOnTheFileThenTakesWhatItLeft) {
    WriteFile(path, "\xF0");
    const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // An flock lock belongs to the open file, not to the process, so this descriptor holds off the
    // run below although both are in one process.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    std::promise<void> locking;
    HookAt seam(testing::Call::kFlock);
    seam.hook = [&] { locking.set_value(); };
    PosixFileServices services(seam);
    backup.KeepBackup = true;
    RecodeContext context{services, messages, backup, 4};
    auto run = std::async(std::launch::async, [&] {
        return RecodeFile(context, path, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks);
    });
    // The promise is kept just before the run's flock call. On a timeout the lock is let go and
    // the run waited for, as its thread still uses the locals here.
    if (locking.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        ::close(other);
        run.wait();
        FAIL() << "the run did not wait for the other";
    }
    // The rename gives the name to a new file while the run has the old one open, and the lock is
    // let go after that. F1 becomes DF, where the old text would have given CF, so the result
    // shows which file was read.
    WriteFile(path + ".new", "\xF1");
    std::filesystem::rename(path + ".new", path);
    ::close(other);

    EXPECT_TRUE(run.get());
    EXPECT_TRUE(messages.dialogs.empty());
    EXPECT_EQ(ReadFile(path), "\xDF");
    EXPECT_EQ(ReadFile(path + ".bak"), "\xF1");
    EXPECT_EQ(FolderNames(folder.path()), (Names{"text.txt", "text.txt.bak"}));
}

// Between the reading and the backup the name comes to hold a link to another file, or
// another file's second name: neither may become the backup, nor gain a name.
TEST_F(MendedFaults, TheBackupIsTheFileThatWasReadOrTheFileFails) {
    const testing::TempFolder outside;
    const std::string other = outside / "other.txt";
    for (const bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        WriteFile(path, "\xF0");
        WriteFile(other, "other");
        HookAt swapper(testing::Call::kLinkAt);
        // The other file gets a name beside the text and is renamed over it, so the path is at no
        // moment without a file.
        swapper.hook = [&] {
            if (symbolic)
                std::filesystem::create_symlink(other, path + ".new");
            else
                std::filesystem::create_hard_link(other, path + ".new");
            std::filesystem::rename(path + ".new", path);
        };
        PosixFileServices services(swapper);
        messages = {};
        // With the question off and KeepBackup on, a backup is wanted without asking.
        backup.AskFlag = false;
        backup.KeepBackup = true;
        RecodeContext context{services, messages, backup, 4};

        EXPECT_FALSE(RecodeFile(context, path, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks));
        EXPECT_EQ(messages.dialogs,
                  (std::vector<RecordingMessages::Dialog>{
                      {kCaption, "Ошибка ввода/вывода", "Не получается переименовать " + path + " в .bak"}}));
        EXPECT_EQ(FolderNames(folder.path()), Names{"text.txt"});
        EXPECT_EQ(ReadFile(other), "other");
        // A hard link gives the other file two names, its own and the swapped-in path. One more
        // would mean that the backup had been linked to it.
        EXPECT_EQ(std::filesystem::hard_link_count(other), symbolic ? 1u : 2u);
        std::filesystem::remove(path);
    }
}

// A FIFO with no writer would block an ordinary open for ever; a folder is no text.
TEST_F(MendedFaults, AFifoOrAFolderIsRefusedAtOnce) {
    const std::string fifo = folder / "pipe";
    const std::string subfolder = folder / "sub";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(subfolder);
    for (const std::string& target : {fifo, subfolder}) {
        messages.dialogs.clear();
        auto run = std::async(std::launch::async, [&] { return RecodeKoi8ToWindows(target); });
        if (run.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            // Opening the write end frees a reader stuck in open. With O_NONBLOCK this fails at
            // once when there is no reader, so this thread cannot hang as well; hence the test
            // before close.
            const int unblock = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            run.wait();
            if (unblock >= 0) ::close(unblock);
            FAIL() << target << " blocked";
        }
        EXPECT_FALSE(run.get());
        EXPECT_EQ(messages.dialogs,
                  (std::vector<RecordingMessages::Dialog>{
                      {kCaption, "Ошибка ввода/вывода", "Это не обычный файл, его нельзя перекодировать: " + target}}));
    }
    EXPECT_EQ(FolderNames(folder.path()), (Names{"pipe", "sub"}));
}

}  // namespace
}  // namespace velmora
