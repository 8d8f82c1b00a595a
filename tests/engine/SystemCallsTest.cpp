#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "tests/engine/RecodeFixture.h"
#include "tests/support/DialogTexts.h"

namespace velmora {
namespace {

using testing::Call;
using testing::FolderNames;
using testing::ReadFile;
using testing::RecordingMessages;
using testing::WriteFile;
using Names = std::vector<std::string>;
using testing::kCaption;
using testing::kIoError;
using testing::kTemp;

unsigned PermissionsOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) ADD_FAILURE() << "cannot stat " << path;
    return info.st_mode & 07777;
}

uid_t OwnerOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) ADD_FAILURE() << "cannot stat " << path;
    return info.st_uid;
}

// KOI8-R "Привет" and its Windows-1251 text, longer than the fixture's 4-byte buffers.
const std::string kOld = "\xF0\xD2\xC9\xD7\xC5\xD4\n";
const std::string kNew = "\xCF\xF0\xE8\xE2\xE5\xF2\n";

// The real POSIX file services with their system calls failed, interrupted or shortened.
class SystemCalls : public testing::RecodeFixture {
protected:
    void SetUp() override { WriteFile(path, kOld); }
    bool RecodeWithBackup(bool keep = true) {
        backup.AskFlag = false;
        backup.KeepBackup = keep;
        return Recode(path, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks);
    }
};

TEST_F(SystemCalls, InterruptedCallsAndShortCountsAreRetriedNeverReported) {
    calls.InterruptEveryCall();
    calls.ShortenTransfers(3);
    EXPECT_TRUE(RecodeWithBackup());
    EXPECT_TRUE(messages.dialogs.empty());
    EXPECT_EQ(ReadFile(path), kNew);
    EXPECT_EQ(ReadFile(path + ".bak"), kOld);
    EXPECT_EQ(FolderNames(folder.path()), (Names{"text.txt", "text.txt.bak"}));
}

// One call of the recoding fails with its errno: the message, its reason, and what is left.
struct CallFailure {
    const char* name;
    Call call;
    int nth;
    int error;
    std::string detail;  // with {path} and {folder} for the file's and the folder's paths
    Names left;          // the folder's names afterwards
    bool recoded;        // whether the path holds the new text
};
void PrintTo(const CallFailure& c, std::ostream* out) { *out << c.name; }

class FailingCall : public SystemCalls, public ::testing::WithParamInterface<CallFailure> {};

TEST_P(FailingCall, IsToldWithItsReason) {
    const CallFailure& c = GetParam();
    calls.FailAt(c.call, c.nth, c.error);
    EXPECT_FALSE(RecodeWithBackup());
    std::string detail = c.detail;
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{path}", path}, {"{folder}", folder.path()}})
        if (const auto at = detail.find(mark); at != std::string::npos) detail.replace(at, mark.size(), value);
    EXPECT_EQ(messages.dialogs, (std::vector<RecordingMessages::Dialog>{{kCaption, kIoError, detail}}));
    EXPECT_EQ(messages.reasons, Names{std::strerror(c.error)});
    EXPECT_EQ(FolderNames(folder.path()), c.left);
    EXPECT_EQ(ReadFile(path), c.recoded ? kNew : kOld);
}

const Names kSourceOnly{"text.txt"};
const Names kWithTempAndBackup{kTemp, "text.txt", "text.txt.bak"};
const Names kDone{"text.txt", "text.txt.bak"};

// The open calls in order: the folder (open), then the source and the temporary file (openat).
const CallFailure kCallFailures[] = {
    {"FolderCannotBeOpened", Call::kOpen, 1, EACCES, "Не получается открыть {path}", kSourceOnly, false},
    {"SourceCannotBeOpened", Call::kOpenAt, 1, EACCES, "Не получается открыть {path}", kSourceOnly, false},
    {"SourceCannotBeLookedAt", Call::kFStat, 1, EIO, "Не получается открыть {path}", kSourceOnly, false},
    {"TempCannotBeCreated", Call::kOpenAt, 2, ENOSPC, "Не получается открыть временный файл", kSourceOnly, false},
    {"SourceCannotBeRead", Call::kRead, 1, EIO, "Не получается прочитать из {path}", kSourceOnly, false},
    {"TempCannotBeWritten", Call::kWrite, 1, ENOSPC, "Не получается записать в {path}", kSourceOnly, false},
    {"TempCannotGetItsMode", Call::kFChmod, 1, EIO, "Не получается закрыть исходный или временный файлы", kSourceOnly,
     false},
    {"TempCannotBeMadeDurable", Call::kFSync, 1, EIO, "Не получается закрыть исходный или временный файлы", kSourceOnly,
     false},
    {"TempCannotBeClosed", Call::kClose, 2, EIO, "Не получается закрыть исходный или временный файлы", kSourceOnly,
     false},
    {"OldBackupCannotBeReplaced", Call::kRenameAt, 1, EACCES, "Не получается удалить старую копию {path}.bak",
     kSourceOnly, false},
    {"TempCannotTakeTheName", Call::kRenameAt, 2, EACCES, "Не получается переименовать временный файл в {path}",
     kWithTempAndBackup, false},
    {"FolderCannotBeMadeDurable", Call::kFSync, 2, EIO, "Не получается сохранить на диске изменения в папке {folder}",
     kDone, true},
};
INSTANTIATE_TEST_SUITE_P(OneFile, FailingCall, ::testing::ValuesIn(kCallFailures),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SystemCalls, WhenTheOldBackupCannotBeRemoved) {
    WriteFile(path + ".bak", "old");
    calls.FailAt(Call::kRenameAt, 1, EACCES);
    EXPECT_FALSE(RecodeWithBackup());
    EXPECT_EQ(messages.dialogs, (std::vector<RecordingMessages::Dialog>{
                                    {kCaption, kIoError, "Не получается удалить старую копию " + path + ".bak"}}));
    EXPECT_EQ(messages.reasons, Names{std::strerror(EACCES)});
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(ReadFile(path + ".bak"), "old");
}

// linkat refused (EPERM under protected hard links): the copy is written, synced and
// given the mode, and the source keeps its name until the one rename.
TEST_F(SystemCalls, WithoutAHardLinkTheBackupIsADurableCopy) {
    ::chmod(path.c_str(), 0604);
    calls.FailAt(Call::kLinkAt, 1, EPERM);
    calls.FailAt(Call::kRenameAt, 2, EIO);
    EXPECT_FALSE(RecodeWithBackup());
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(ReadFile(path + ".bak"), kOld);
    EXPECT_EQ(PermissionsOf(path + ".bak"), 0604u);
    EXPECT_EQ(ReadFile(folder / kTemp), kNew);
    // The temporary file's data, the copy's data, then the folder before the failure is told.
    EXPECT_EQ(calls.Calls(Call::kFSync), 3);
}

// Where in the run each call of a kind was made.
std::vector<std::size_t> PositionsOf(const std::vector<Call>& made, Call call) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i] == call) positions.push_back(i);
    return positions;
}

// The disk starts on the temporary file while it is being written, yet the file is
// complete and synced before it takes the name.
TEST_F(SystemCalls, WritebackStartsWhileWritingAndTheFsyncStillPrecedesTheRename) {
    WriteFile(path, kOld + kOld + kOld);
    EXPECT_TRUE(RecodeWithBackup(false));
    EXPECT_EQ(ReadFile(path), kNew + kNew + kNew);
    const auto writebacks = PositionsOf(calls.Made(), Call::kSyncFileRange);
    const auto flushes = PositionsOf(calls.Made(), Call::kFDataSync);
    const auto writes = PositionsOf(calls.Made(), Call::kWrite);
    const auto syncs = PositionsOf(calls.Made(), Call::kFSync);
    const auto renames = PositionsOf(calls.Made(), Call::kRenameAt);
    ASSERT_GE(writebacks.size(), 2u);
    ASSERT_FALSE(flushes.empty());
    ASSERT_FALSE(writes.empty());
    ASSERT_EQ(syncs.size(), 2u);
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_LT(writebacks.front(), writes.back());
    EXPECT_LT(writebacks.front(), flushes.front());
    EXPECT_LT(flushes.back(), syncs.front());
    EXPECT_LT(writes.back(), syncs.front());
    EXPECT_LT(syncs.front(), renames.front());
    EXPECT_LT(renames.front(), syncs.back());
}

// Advice and early writeback only make the work faster. Refused, they change nothing: the
// writeback is not asked for again and the fsync writes what it could not start.
TEST_F(SystemCalls, RefusedAdviceAndWritebackAreLeftToTheFsync) {
    WriteFile(path, kOld + kOld + kOld);
    calls.FailOn(Call::kFAdvise, "", EINVAL);
    calls.FailOn(Call::kSyncFileRange, "", EIO);
    EXPECT_TRUE(RecodeWithBackup(false));
    EXPECT_TRUE(messages.dialogs.empty());
    EXPECT_EQ(ReadFile(path), kNew + kNew + kNew);
    EXPECT_EQ(calls.Calls(Call::kFAdvise), 1);
    EXPECT_EQ(calls.Calls(Call::kSyncFileRange), 1);
    EXPECT_EQ(calls.Calls(Call::kFSync), 2);
}

// Data that may not have reached the disk: the file is not replaced and the failure that
// showed it is told. A flush reports a lost write once only, so a failed flush during the
// writing is told even though the closing fsync then succeeds.
struct DurabilityFailure {
    const char* name;
    std::vector<std::pair<Call, int>> refused;  // every call of the kind fails with the errno
    int told;
};
void PrintTo(const DurabilityFailure& c, std::ostream* out) { *out << c.name; }

class FailingDurability : public SystemCalls, public ::testing::WithParamInterface<DurabilityFailure> {};

TEST_P(FailingDurability, KeepsTheSourceAndIsTold) {
    WriteFile(path, kOld + kOld + kOld);
    for (const auto& [call, error] : GetParam().refused) calls.FailOn(call, "", error);
    EXPECT_FALSE(RecodeWithBackup(false));
    EXPECT_EQ(messages.dialogs, (std::vector<RecordingMessages::Dialog>{
                                    {kCaption, kIoError, "Не получается закрыть исходный или временный файлы"}}));
    EXPECT_EQ(messages.reasons, Names{std::strerror(GetParam().told)});
    EXPECT_EQ(ReadFile(path), kOld + kOld + kOld);
    EXPECT_EQ(FolderNames(folder.path()), kSourceOnly);
}

const DurabilityFailure kDurabilityFailures[] = {
    {"FsyncAfterARefusedWriteback", {{Call::kSyncFileRange, EIO}, {Call::kFSync, ENOSPC}}, ENOSPC},
    {"FlushDuringTheWriting", {{Call::kFDataSync, EIO}}, EIO},
};
INSTANTIATE_TEST_SUITE_P(OneFile, FailingDurability, ::testing::ValuesIn(kDurabilityFailures),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Every call of one recoding fails in turn with each errno: the name holds the old or the
// new text, a failure is told once with the system's reason, and only a temporary file
// that holds the whole new text is left beside it.
TEST_F(SystemCalls, EveryCallFailingInTurnLosesNothing) {
    ASSERT_TRUE(RecodeWithBackup());
    const int callsOfARun = calls.TotalCalls();
    ASSERT_GT(callsOfARun, 15);
    for (const int error : {EIO, ENOSPC, EACCES}) {
        for (int nth = 1; nth <= callsOfARun; ++nth) {
            SCOPED_TRACE(std::string(std::strerror(error)) + ", call " + std::to_string(nth));
            std::filesystem::remove_all(folder.path());
            std::filesystem::create_directory(folder.path());
            WriteFile(path, kOld);
            calls = {};
            messages = {};
            calls.FailNthCall(nth, error);
            const bool recoded = RecodeWithBackup();
            const std::string now = ReadFile(path);
            EXPECT_TRUE(now == kOld || now == kNew);
            for (const std::string& name : FolderNames(folder.path())) {
                if (name == "text.txt") continue;
                EXPECT_TRUE(name == "text.txt.bak" || name == kTemp) << name;
                EXPECT_EQ(ReadFile(folder / name), name == kTemp ? kNew : kOld) << name;
            }
            if (recoded) {
                EXPECT_EQ(now, kNew);
                EXPECT_TRUE(messages.dialogs.empty());
            } else {
                ASSERT_EQ(messages.dialogs.size(), 1u);
                EXPECT_EQ(messages.reasons, Names{std::strerror(error)});
            }
        }
    }
}

// Where the program has the right to give files away, failing to keep the owner is a
// failure; without it, the owner cannot be kept and the file is recoded all the same.
TEST_F(SystemCalls, AnOwnerThatCannotBeGivenFailsOnlyWhereItCouldBe) {
    PosixFileServices services(calls);
    const OpenedFolder opened = services.OpenFolder(folder.path());
    ASSERT_EQ(opened.status, FolderStatus::kOpened);
    calls.FailOn(Call::kFChown, "", EPERM);
    const FileFacts someoneElses{
        {}, 0644, static_cast<std::int64_t>(::geteuid()) + 1, static_cast<std::int64_t>(::getegid()) + 1};
    for (const bool privileged : {true, false}) {
        calls.SetPrivileged(privileged);
        const std::string name = privileged ? "as-root" : "as-user";
        CreatedFile created = opened.folder->CreateExclusive(name);
        ASSERT_EQ(created.status, CreateStatus::kCreated);
        const CallOutcome committed = created.file->Commit(someoneElses);
        EXPECT_EQ(static_cast<bool>(committed), !privileged) << name;
        EXPECT_EQ(committed.reason, privileged ? EPERM : 0) << name;
        EXPECT_TRUE(created.file->Close());
    }
}

TEST_F(SystemCalls, AFileThatCannotKeepItsOwnerIsNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the source to another owner";
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    calls.FailOn(Call::kFChown, "", EPERM);
    EXPECT_FALSE(RecodeWithBackup(false));
    EXPECT_EQ(messages.dialogs, (std::vector<RecordingMessages::Dialog>{
                                    {kCaption, kIoError, "Не получается закрыть исходный или временный файлы"}}));
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(OwnerOf(path), 65534u);
    EXPECT_EQ(FolderNames(folder.path()), kSourceOnly);
}

}  // namespace
}  // namespace velmora
