#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "batch/BatchRuns.h"
#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "engine/Paths.h"
#include "platform/win32/SystemCalls.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32FileServices.h"
#include "tests/support/DialogTexts.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using testing::FolderNames;
using testing::kCaption;
using testing::kIoError;
using testing::ReadFile;
using testing::WriteFile;

// KOI8-R "Привет" and its Windows-1251 text.
const std::string kOld = "\xF0\xD2\xC9\xD7\xC5\xD4\n";
const std::string kNew = "\xCF\xF0\xE8\xE2\xE5\xF2\n";

// The real calls, the nth of which fails, or every one of a kind on one name. Files are
// flushed from several threads, so the count takes a lock.
class ScriptedCalls : public win32::SystemCalls {
public:
    void FailNthCall(int nth, DWORD error) { nth_ = nth, error_ = error; }
    void FailOn(win32::Call call, std::string_view name, DWORD error) {
        failOn_ = {call, win32::WideFromUtf8(name), error, false};
    }
    void FailEvery(win32::Call call, DWORD error) { failOn_ = {call, {}, error, true}; }
    int TotalCalls() const { return total_; }

protected:
    DWORD Intercept(win32::Call call, std::wstring_view name) override {
        static std::mutex mutex;  // a member would keep the script from being assigned afresh
        const std::lock_guard lock(mutex);
        if (failOn_.error != 0 && call == failOn_.call && (failOn_.anyName || name == failOn_.name))
            return failOn_.error;
        return ++total_ == nth_ ? error_ : 0;
    }

private:
    int nth_ = 0;
    DWORD error_ = 0;
    int total_ = 0;
    struct {
        win32::Call call = win32::Call::kOpenAt;
        std::wstring name;
        DWORD error = 0;
        bool anyName = false;
    } failOn_;
};

// Every call of a run fails in turn with each error: each name holds its old or its new
// text, a temporary file is left only with the whole new text once the backup has taken
// its name, and a failure is told once with the system's reason, never passed over.
class EveryCallFailing : public ::testing::Test {
protected:
    testing::TempFolder folder;
    ScriptedCalls calls;
    testing::RecordingMessages messages;

    template <typename Run>
    void Sweep(const std::vector<std::string>& names, Run run, bool withBackup,
               const std::vector<DWORD>& errors = {ERROR_DISK_FULL, ERROR_ACCESS_DENIED}) {
        const auto runFresh = [&](int nth, DWORD error) {
            std::filesystem::remove_all(testing::FsPath(folder.path()));
            std::filesystem::create_directory(testing::FsPath(folder.path()));
            for (const std::string& name : names) {
                if (const auto slash = name.find('\\'); slash != std::string::npos)
                    std::filesystem::create_directories(testing::FsPath(folder / name.substr(0, slash)));
                WriteFile(folder / name, kOld);
            }
            calls = {};
            messages = {};
            calls.FailNthCall(nth, error);
            Win32FileServices files(calls);
            BackupState backup;
            backup.AskFlag = false;
            backup.KeepBackup = withBackup;
            RecodeContext context{files, messages, backup};
            return run(context);
        };
        ASSERT_TRUE(runFresh(0, 0));
        const int callsOfARun = calls.TotalCalls();
        ASSERT_GT(callsOfARun, 10);
        Win32FileServices real;
        for (const DWORD error : errors) {
            for (int nth = 1; nth <= callsOfARun; ++nth) {
                SCOPED_TRACE("error " + std::to_string(error) + ", call " + std::to_string(nth));
                const bool done = runFresh(nth, error);
                std::size_t recoded = 0;
                for (const std::string& name : names) {
                    const std::string now = ReadFile(folder / name);
                    EXPECT_TRUE(now == kOld || now == kNew) << name;
                    if (now == kNew) ++recoded;
                }
                for (const std::string& name : FolderNames(folder.path())) {
                    if (std::find(names.begin(), names.end(), name) != names.end() || name == "sub") continue;
                    if (IsOwnTempName(name)) {  // a batch's temporary files have names of their own
                        EXPECT_EQ(ReadFile(folder / name), kNew);
                        EXPECT_TRUE(!withBackup || recoded > 0 ||
                                    std::filesystem::exists(testing::FsPath(folder / (names.front() + ".bak"))));
                        EXPECT_FALSE(done);
                    } else {
                        EXPECT_TRUE(withBackup && name.ends_with(".bak")) << name;
                        EXPECT_EQ(ReadFile(folder / name), kOld) << name;
                    }
                }
                if (done) {
                    EXPECT_TRUE(messages.dialogs.empty());
                    EXPECT_EQ(recoded, names.size());
                } else {
                    ASSERT_EQ(messages.dialogs.size(), 1u);
                    EXPECT_EQ(messages.reasons, std::vector<std::string>{real.ReasonText(static_cast<int>(error))});
                }
            }
        }
    }
};

TEST_F(EveryCallFailing, ARecodeWithABackup) {
    Sweep(
        {"a.txt"},
        [&](RecodeContext& context) {
            return RecodeFile(context, folder / "a.txt", SourceEncoding::kKoi8r, Encoding::kWindows,
                              LineMode::kKeepLineBreaks);
        },
        true);
}

TEST_F(EveryCallFailing, AFolderRun) {
    Sweep(
        {"a.txt", "b.txt", "c.txt"},
        [&](RecodeContext& context) {
            return RecodeFolder(context, folder / "a.txt", SourceEncoding::kKoi8r, Encoding::kWindows,
                                LineMode::kKeepLineBreaks);
        },
        false);
}

// The walk goes down into sub and comes back up by its path. A sub-folder this user may
// not open holds no files, so a refusal is no error to sweep with here.
TEST_F(EveryCallFailing, ATreeRun) {
    Sweep({"a.txt", "sub\\b.txt", "z.txt"},
          [&](RecodeContext& context) {
              return RecodeTree(context, folder / "a.txt", SourceEncoding::kKoi8r, Encoding::kWindows,
                                LineMode::kKeepLineBreaks);
          },
          false, {ERROR_DISK_FULL, ERROR_IO_DEVICE});
}

// Where no hard link can be made the backup is a copy of the file that was read, and the
// new text is a file of its own.
TEST(Win32Backups, WithoutAHardLinkTheBackupIsACopy) {
    testing::TempFolder folder;
    const std::string path = folder / "a.txt";
    WriteFile(path, kOld);
    ScriptedCalls calls;
    calls.FailEvery(win32::Call::kLink, ERROR_NOT_SUPPORTED);
    Win32FileServices files(calls);
    testing::RecordingMessages messages;
    BackupState backup;
    backup.AskFlag = false;
    backup.KeepBackup = true;
    RecodeContext context{files, messages, backup};
    EXPECT_TRUE(RecodeFile(context, path, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks));
    EXPECT_TRUE(messages.dialogs.empty());
    EXPECT_EQ(ReadFile(path), kNew);
    EXPECT_EQ(ReadFile(path + ".bak"), kOld);
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"a.txt", "a.txt.bak"}));
}

// A folder this user may not open holds no files; any other failure to open one stops the
// run and names it, at the top as below it.
TEST(Win32Folders, OnlyAWantOfPermissionMakesAFolderEmpty) {
    testing::TempFolder top;
    WriteFile(top / "a.txt", kOld);
    std::filesystem::create_directory(testing::FsPath(top / "sub"));
    WriteFile(top / "sub" + "\\b.txt", kOld);
    const struct {
        win32::Call call;
        std::string name;
        DWORD error;
        std::string detail;  // empty: the run goes on
    } cases[] = {
        {win32::Call::kOpenPath, top.path(), ERROR_ACCESS_DENIED, "Не найдены файлы с расширением .txt в папке "},
        {win32::Call::kOpenPath, top.path(), ERROR_IO_DEVICE, "Не получается открыть папку "},
        {win32::Call::kOpenAt, "sub", ERROR_ACCESS_DENIED, ""},
        {win32::Call::kOpenAt, "sub", ERROR_IO_DEVICE, "Не получается открыть папку "},
        {win32::Call::kListEntries, "", ERROR_IO_DEVICE, "Не получается дочитать список файлов папки "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.error));
        WriteFile(top / "a.txt", kOld);
        ScriptedCalls calls;
        calls.FailOn(c.call, c.name, c.error);
        Win32FileServices files(calls);
        testing::RecordingMessages messages;
        BackupState backup;
        backup.AskFlag = false;
        RecodeContext context{files, messages, backup};
        const bool done =
            RecodeTree(context, top / "a.txt", SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks);
        const std::string named = c.call == win32::Call::kOpenAt ? top / "sub" : top.path();
        using Dialog = testing::RecordingMessages::Dialog;
        if (c.detail.empty()) {
            EXPECT_TRUE(done);
            EXPECT_TRUE(messages.dialogs.empty());
            EXPECT_EQ(ReadFile(top / "a.txt"), kNew);
        } else {
            EXPECT_FALSE(done);
            EXPECT_EQ(messages.dialogs, (std::vector<Dialog>{{kCaption, kIoError, c.detail + named}}));
        }
        EXPECT_EQ(ReadFile(top / "sub" + "\\b.txt"), kOld);
    }
}

}  // namespace
}  // namespace velmora
