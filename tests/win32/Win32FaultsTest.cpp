#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "batch/BatchRuns.h"
#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "platform/win32/SystemCalls.h"
#include "platform/win32/Win32FileServices.h"
#include "tests/support/DialogTexts.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using testing::FolderNames;
using testing::kTemp;
using testing::ReadFile;
using testing::WriteFile;

// KOI8-R "Привет" and its Windows-1251 text.
const std::string kOld = "\xF0\xD2\xC9\xD7\xC5\xD4\n";
const std::string kNew = "\xCF\xF0\xE8\xE2\xE5\xF2\n";

// The real calls, the nth of which fails with the given error.
class NthCallFails : public win32::SystemCalls {
public:
    void FailNthCall(int nth, DWORD error) { nth_ = nth, error_ = error; }
    int TotalCalls() const { return total_; }

protected:
    DWORD Intercept(win32::Call, std::wstring_view) override { return ++total_ == nth_ ? error_ : 0; }

private:
    int nth_ = 0;
    DWORD error_ = 0;
    int total_ = 0;
};

// Every call of a run fails in turn with each error: each name holds its old or its new
// text, a temporary file is left only with the whole new text once the backup has taken
// its name, and a failure is told once with the system's reason, never passed over.
class EveryCallFailing : public ::testing::Test {
protected:
    testing::TempFolder folder;
    NthCallFails calls;
    testing::RecordingMessages messages;

    template <typename Run>
    void Sweep(const std::vector<std::string>& names, Run run, bool withBackup) {
        const auto runFresh = [&](int nth, DWORD error) {
            std::filesystem::remove_all(testing::FsPath(folder.path()));
            std::filesystem::create_directory(testing::FsPath(folder.path()));
            for (const std::string& name : names) WriteFile(folder / name, kOld);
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
        for (const DWORD error : {DWORD{ERROR_DISK_FULL}, DWORD{ERROR_ACCESS_DENIED}}) {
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
                    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
                    if (name == kTemp) {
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
                    EXPECT_EQ(messages.reasons, std::vector<std::string>{real.Describe(static_cast<int>(error))});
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

}  // namespace
}  // namespace velmora
