/*
 * Exercises Win32FileServices on real files in a temporary folder, partly through the folders and
 * files it opens and partly through whole runs of RecodeFile and RecodeFolder. The fixture keeps
 * the services, the recorded messages and the backup state for one test, and its helpers script
 * the answer to the backup question before they start a run. The tests then compare the bytes,
 * names, attributes and file identities left on disk, looking past the services with plain Windows
 * calls. Those that need symbolic links are skipped where none can be made.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "batch/BatchRuns.h"
#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32FileServices.h"
#include "tests/support/FileIdentity.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using testing::FolderNames;
using testing::ReadFile;
using testing::WriteFile;
using Names = std::vector<std::string>;

// One byte stands for each letter in both encodings, so a recoded file keeps its length and only
// the byte values tell old text from new.
constexpr std::string_view kKoi8Privet = "\xF0\xD2\xC9\xD7\xC5\xD4";     // "Привет" in KOI8-R
constexpr std::string_view kWindowsPrivet = "\xCF\xF0\xE8\xE2\xE5\xF2";  // the same in Windows-1251

// A missing path gives INVALID_FILE_ATTRIBUTES, which the folder swap test uses to ask whether a
// folder is there yet.
DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesW(win32::WideFromUtf8(path).c_str()); }
void AddAttributes(const std::string& path, DWORD added) {
    ASSERT_TRUE(::SetFileAttributesW(win32::WideFromUtf8(path).c_str(), AttributesOf(path) | added));
}

class Win32Files : public ::testing::Test {
protected:
    Win32FileServices files;
    testing::RecordingMessages messages;
    BackupState backup;
    testing::TempFolder folder;

    bool Recode(const std::string& path, Answer answer) {
        // The answer and the flag are set afresh for each call because messages and backup live as
        // long as the test, and a test may recode the same file twice.
        messages.answers = {answer};
        backup.AskFlag = true;
        RecodeContext context{files, messages, backup};
        return RecodeFile(context, path, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks);
    }
    // Takes every question about backups as answered with no. The path serves to name the folder
    // and the extension; the tests pass an any.txt that they never create.
    bool RecodeAll(const std::string& path) {
        messages.answers = {Answer::kNo};
        backup.AskFlag = true;
        RecodeContext context{files, messages, backup};
        return RecodeFolder(context, path, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks);
    }
    // Makes a symbolic link where Windows (or Wine) lets this user; false where not.
    static bool MakeLink(const std::string& target, const std::string& link, bool toFolder) {
        const DWORD flags =
            (toFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
        std::wstring wideTarget = win32::WideFromUtf8(target);
        // A link stores its target as the text it is given, and Windows does not turn forward
        // slashes in it into backslashes when it follows the link.
        std::replace(wideTarget.begin(), wideTarget.end(), L'/', L'\\');
        return ::CreateSymbolicLinkW(win32::WideFromUtf8(link).c_str(), wideTarget.c_str(), flags);
    }
};

// Names that an 8-bit code page would turn into "?" are recoded, backed up and listed whole.
TEST_F(Win32Files, NamesOutsideWindows1251AreRecodedWhole) {
    const std::string name = "日本語 ελληνικά \xF0\x9F\x93\x84.txt";
    const std::string path = folder / name;
    WriteFile(path, kKoi8Privet);
    EXPECT_TRUE(Recode(path, Answer::kYes));
    EXPECT_TRUE(messages.dialogs.empty());
    EXPECT_EQ(ReadFile(path), kWindowsPrivet);
    EXPECT_EQ(ReadFile(path + ".bak"), kKoi8Privet);
    EXPECT_EQ(FolderNames(folder.path()), (Names{name, name + ".bak"}));
    EXPECT_EQ(messages.statuses, Names{"Обработка файла " + path});
}

TEST_F(Win32Files, TheBackupIsAHardLinkToTheOldTextAndTheNewFileIsNew) {
    const std::string path = folder / "a.txt";
    WriteFile(path, kKoi8Privet);
    // Taken before the run, since afterwards the path names another file and the old one is
    // reached only through its .bak name.
    const testing::FileIdentity old = testing::IdentityOf(path);
    EXPECT_TRUE(Recode(path, Answer::kYes));
    EXPECT_TRUE(testing::IdentityOf(path + ".bak").SameFileAs(old));
    EXPECT_FALSE(testing::IdentityOf(path).SameFileAs(old));
}

TEST_F(Win32Files, ExclusiveCreationNeverOpensAnExistingFile) {
    const std::string path = folder / "taken";
    WriteFile(path, "keep");
    const OpenedFolder opened = files.OpenFolder(folder.path());
    ASSERT_EQ(opened.status, FolderStatus::kOpened);
    EXPECT_EQ(opened.folder->CreateExclusive("taken").status, CreateStatus::kNameTaken);
    // The folder "missing" does not exist, so this is a failure with a system error code to
    // explain it, and not a name already taken.
    const CreatedFile failed = opened.folder->CreateExclusive("missing/x");
    EXPECT_EQ(failed.status, CreateStatus::kFailed);
    EXPECT_EQ(failed.reason, ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(files.ReasonText(failed.reason).empty());
    // The bytes are unchanged, so the refused creation did not empty the file on its way.
    EXPECT_EQ(ReadFile(path), "keep");
}

// Two runs over one file: the second waits for the first's lock, which outlives the
// file's closing, or finds it busy without waiting; yet no reader is kept from the file's
// bytes nor the name from a rename.
TEST_F(Win32Files, ALockKeepsASecondLockWaitingButNoReader) {
    WriteFile(folder / "a.txt", "text");
    const OpenedFolder opened = files.OpenFolder(folder.path());
    ASSERT_EQ(opened.status, FolderStatus::kOpened);
    const OpenedFile first = opened.folder->OpenForReading("a.txt");
    ASSERT_TRUE(first.file);
    TakenLock held = first.file->Lock(LockWait::kWait);
    ASSERT_TRUE(held.lock);
    // From here on only held.lock keeps the file locked; the steps below rely on the lock lasting
    // without its open file.
    ASSERT_TRUE(first.file->Close());
    const OpenedFile second = opened.folder->OpenForReading("a.txt");
    ASSERT_TRUE(second.file);
    std::array<std::uint8_t, 16> buffer{};
    std::size_t count = 0;
    ASSERT_TRUE(second.file->Read(buffer, count));
    EXPECT_EQ(count, 4u);
    TakenLock tried;
    // Joined at once, so a try that waited for the lock would hang the test here instead of coming
    // back busy.
    std::thread([&] { tried = second.file->Lock(LockWait::kNoWait); }).join();
    EXPECT_TRUE(tried.busy);
    EXPECT_FALSE(tried.lock);
    std::atomic<bool> taken = false;
    std::thread waiting([&] { taken = second.file->Lock(LockWait::kWait).lock != nullptr; });
    // Gives the second thread time to get the lock if nothing held it back. A thread that starts
    // late leaves taken false as well, so a slow machine cannot make the next check fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(taken);
    // The release has to come before the join: the waiting thread ends only once it gets the lock.
    held.lock.reset();
    waiting.join();
    EXPECT_TRUE(taken);
}

TEST_F(Win32Files, FoldersAndDevicesAreNoFilesToRead) {
    ::CreateDirectoryW(win32::WideFromUtf8(folder / "sub").c_str(), nullptr);
    const OpenedFolder opened = files.OpenFolder(folder.path());
    ASSERT_EQ(opened.status, FolderStatus::kOpened);
    EXPECT_EQ(opened.folder->OpenForReading("sub").status, OpenStatus::kNotRegularFile);
    EXPECT_EQ(opened.folder->OpenForReading("missing.txt").status, OpenStatus::kFailed);
    // Windows takes NUL for a device, so it is refused for its kind, where a missing name gives
    // kFailed.
    EXPECT_EQ(files.OpenFolder("").folder->OpenForReading("NUL").status, OpenStatus::kNotRegularFile);
}

// Windows refuses to replace or delete a read-only file where POSIX looks at the folder;
// the recoded file and its backup stay read-only, and a second run replaces that backup.
TEST_F(Win32Files, ReadOnlyAndHiddenFilesAreRecodedAndKeepTheirAttributes) {
    const std::string path = folder / "a.txt";
    WriteFile(path, kKoi8Privet);
    AddAttributes(path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(Recode(path, Answer::kYes));
    // The second run meets a read-only file and a read-only .bak left by the first, and has to
    // replace both.
    EXPECT_TRUE(Recode(path, Answer::kYes));
    EXPECT_TRUE(messages.dialogs.empty());
    // The second run reads Windows-1251 bytes as KOI8-R. The first letter goes from 0xF0 to 0xCF,
    // which KOI8-R reads as "о", and that is 0xEE in Windows-1251. The backup then holds the first
    // run's result, not the original text.
    EXPECT_EQ(ReadFile(path), "\xEE\xCF\xD5\xC1\xC5\xD0");  // "Привет" recoded twice
    EXPECT_EQ(ReadFile(path + ".bak"), kWindowsPrivet);
    const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    // Only these two bits are compared, as the system may set others, such as the archive bit.
    EXPECT_EQ(AttributesOf(path) & kept, kept);
    EXPECT_EQ(FolderNames(folder.path()), (Names{"a.txt", "a.txt.bak"}));
}

TEST_F(Win32Files, ListingsMatchLongNamesInAnyCaseAndMarkHiddenAndSystemEntries) {
    // The name notes.txtx must stay out of the listing: its short 8.3 name can end in .TXT, and
    // Windows' own search for *.txt would match that.
    for (const char* name : {"plain.txt", "ОТЧЁТ.TXT", "hidden.txt", "system.txt", "notes.txtx", "long name.txt.doc"})
        WriteFile(folder / name, "");
    AddAttributes(folder / "hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    AddAttributes(folder / "system.txt", FILE_ATTRIBUTE_SYSTEM);
    // A folder whose name fits the pattern is listed too, and its kind tells it from a file.
    ASSERT_TRUE(::CreateDirectoryW(win32::WideFromUtf8(folder / "sub.txt").c_str(), nullptr));

    Listing listing = files.OpenFolder(folder.path()).folder->List("*.txt");
    EXPECT_TRUE(listing.result);
    std::vector<FolderEntry> entries = std::move(listing.entries);
    // The order of a listing is not promised, so it is sorted by bytes; the Cyrillic name starts
    // with 0xD0 in UTF-8 and comes after the Latin ones.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<std::tuple<std::string, EntryKind, bool>> seen;
    for (const FolderEntry& entry : entries) seen.emplace_back(entry.name, entry.kind, entry.hidden);
    EXPECT_EQ(seen, (std::vector<std::tuple<std::string, EntryKind, bool>>{
                        {"hidden.txt", EntryKind::kFile, true},
                        {"plain.txt", EntryKind::kFile, false},
                        {"sub.txt", EntryKind::kDirectory, false},
                        {"system.txt", EntryKind::kFile, true},
                        {"ОТЧЁТ.TXT", EntryKind::kFile, false},
                    }));
    EXPECT_EQ(files.OpenFolder(folder / "missing").status, FolderStatus::kNotFolder);
}

// A folder run takes up no link, to a file or to a folder.
TEST_F(Win32Files, ARunNeverTakesUpALink) {
    testing::TempFolder outside;
    WriteFile(outside / "target.txt", kKoi8Privet);
    WriteFile(outside / "inner.txt", kKoi8Privet);
    if (!MakeLink(outside / "target.txt", folder / "link.txt", false)) GTEST_SKIP() << "no symbolic links here";
    // The link to a folder also ends in .txt, so its name fits the run's pattern and only its
    // being a link can keep it out.
    ASSERT_TRUE(MakeLink(outside.path(), folder / "linked.txt", true));
    WriteFile(folder / "plain.txt", kKoi8Privet);

    EXPECT_TRUE(RecodeAll(folder / "any.txt"));
    // Three names in the folder fit, but the count is 1: plain.txt alone was recoded.
    EXPECT_EQ(messages.statuses.back(), "Обработано файлов: 1");
    EXPECT_EQ(ReadFile(outside / "target.txt"), kKoi8Privet);
    EXPECT_EQ(ReadFile(outside / "inner.txt"), kKoi8Privet);
}

// The run's folder is moved away as its first file begins and another put in its place:
// the run goes on in the folder it opened, or fails there, and never touches the newcomer.
TEST_F(Win32Files, AFolderSwappedUnderARunCannotSendItElsewhere) {
    const std::string run = folder / "run";
    const std::string moved = folder / "moved";
    const Names names{"a.txt", "b.txt"};
    const auto fill = [&] {
        ASSERT_TRUE(::CreateDirectoryW(win32::WideFromUtf8(run).c_str(), nullptr));
        for (const std::string& name : names) WriteFile(run + "\\" + name, kKoi8Privet);
    };
    fill();
    messages.onFileBegins = [&](std::string_view) {
        // The callback runs for each file, and once "moved" exists the swap is done; without this
        // check the second file would try to move the new folder as well.
        if (AttributesOf(moved) != INVALID_FILE_ATTRIBUTES) return;
        ASSERT_TRUE(::MoveFileW(win32::WideFromUtf8(run).c_str(), win32::WideFromUtf8(moved).c_str()));
        fill();
    };
    (void)RecodeAll(run + "\\any.txt");
    // The new folder holds exactly the files that fill made, so no temporary file was left in it
    // either.
    EXPECT_EQ(FolderNames(run), names);
    for (const std::string& name : names) {
        EXPECT_EQ(ReadFile(run + "\\" + name), kKoi8Privet) << name;
        const std::string there = ReadFile(moved + "\\" + name);
        // Both texts are accepted because the run may stop early in the moved folder, but a file
        // there is never half written.
        EXPECT_TRUE(there == kKoi8Privet || there == kWindowsPrivet) << name;
    }
}

// A link named as the path is followed: the file behind it is recoded where it lies.
TEST_F(Win32Files, ALinkNamedAsThePathIsFollowed) {
    // Wine's ntdll exports this function and Windows' own does not, so finding it means the test
    // runs under Wine.
    if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr)
        GTEST_SKIP() << "Wine 8 opens no file through a symbolic link it made";
    testing::TempFolder outside;
    WriteFile(outside / "target.txt", kKoi8Privet);
    if (!MakeLink(outside / "target.txt", folder / "link.txt", false)) GTEST_SKIP() << "no symbolic links here";
    EXPECT_TRUE(Recode(folder / "link.txt", Answer::kNo));
    EXPECT_EQ(ReadFile(outside / "target.txt"), kWindowsPrivet);
    // The link is still a link: the new text went to its target and did not replace the link with
    // a plain file.
    EXPECT_NE(AttributesOf(folder / "link.txt") & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
}

}  // namespace
}  // namespace velmora
