/*
 * Checks the inputs on which a batch run ends before it recodes anything, for the folder run and
 * the tree run alike. A test lays out files under top, starts a run and compares the recorded
 * dialogs and statuses with the expected ones. Where the run gets as far as a folder, the files
 * must also still hold their old text.
 */
#include <cstring>

#include "tests/batch/BatchFixture.h"
#include "tests/support/DialogTexts.h"

namespace velmora {
namespace {

using testing::Command;
using testing::kOriginal;
using Dialog = testing::RecordingMessages::Dialog;
using testing::kBadInput;
using testing::kCaption;
using testing::kIoError;

constexpr const char* kNoFileName = "Сначала нужно указать имя файла для перекодировки";
constexpr const char* kNeedFolder =
    "Имя файла должно содержать полное название папки, файлы в которой нужно перекодировать";
constexpr const char* kNeedExtension =
    "Имя файла должно содержать расширение, перкодироваться будут все файлы с этим расширением";

// The dialog names the folder without a trailing separator, and its text is fixed to .txt, so it
// fits only runs asked for that extension.
Dialog NoFiles(const std::string& folder) {
    return {kCaption, kIoError, "Не найдены файлы с расширением .txt в папке " + folder};
}

class Checks : public testing::EitherRun {
protected:
    // One refusal: exactly this dialog, the status line left alone.
    void ExpectRefused(const std::string& path, const Dialog& dialog) {
        SCOPED_TRACE(path);
        // Dialogs from the previous call would otherwise pile up and break the exact comparison.
        // Only messages is cleared: failures armed in calls and the counts in files last across
        // calls.
        messages = {};
        EXPECT_FALSE(RunBatch(path));
        EXPECT_EQ(messages.dialogs, std::vector<Dialog>{dialog});
        EXPECT_TRUE(messages.statuses.empty());
        EXPECT_TRUE(messages.questions.empty());
    }
};

TEST_P(Checks, BadInputIsRefusedBeforeAnyListing) {
    Put("report.txt");
    Put("dir/README");
    Put("dir.old/README");
    // The extension is looked for in the last part of the path only: the dot in "dir.old/README"
    // does not count. A path ending in a separator is refused for its extension, not for a lacking
    // file name.
    const struct {
        std::string path;
        const char* detail;
    } cases[] = {
        {"", kNoFileName},
        {"report.txt", kNeedFolder},
        {top / "dir/README", kNeedExtension},
        {top / "dir.old/README", kNeedExtension},
        {top / "dir/", kNeedExtension},
    };
    for (const auto& c : cases) ExpectRefused(c.path, {kCaption, kBadInput, c.detail});
    // The count covers all five cases together, since files is not reset between them.
    EXPECT_EQ(files.Calls(testing::FaultyFileServices::Op::kList), 0);
}

// Nothing the file listing admits: no folder, not a folder, or only entries that are
// hidden, folders, links or of another extension.
TEST_P(Checks, NoMatchingFileIsF4) {
    Put("plain.doc");
    Put("nomatch/notes.doc");
    Put("nomatch/.hidden.txt");
    Put("nomatch/folder.txt/inner.txt");
    std::filesystem::create_symlink(top / "nomatch/notes.doc", top / "nomatch/link.txt");
    // A match further down does not help the tree run: it too is refused when the top folder
    // itself has none.
    Put("only-below/sub/deep.txt");

    for (const char* folder : {"missing", "plain.doc", "nomatch", "only-below"})
        ExpectRefused(top / (folder + std::string("/any.txt")), NoFiles(top / folder));
    // Unchanged notes.doc also shows that nothing was written through link.txt.
    ExpectContents({{"nomatch/notes.doc", kOriginal},
                    {"nomatch/.hidden.txt", kOriginal},
                    {"nomatch/folder.txt/inner.txt", kOriginal},
                    {"only-below/sub/deep.txt", kOriginal}});
}

#ifndef _WIN32
// The folder refuses to be opened, as one without permissions does to a user that is not root.
TEST_P(Checks, UnreadableFolderIsF4) {
    Put("locked/a.txt");
    calls.FailOn(testing::Call::kOpen, top / "locked", EACCES);
    ExpectRefused(top / "locked/a.txt", NoFiles(top / "locked"));
    // The dialog is the same as for a folder without matches; only the recorded reason tells the
    // two apart.
    EXPECT_EQ(messages.reasons, std::vector<std::string>{std::strerror(EACCES)});
    ExpectContents({{"locked/a.txt", kOriginal}});
}
#endif

// The mode check fails the first file before it is begun, and the run stops there.
TEST_P(Checks, UnicodeWithUnixLinesFailsTheFirstFile) {
    Put("a.txt");
    Put("b.txt");
    Put("sub/c.txt");
    EXPECT_FALSE(RunBatch(top / "a.txt", Encoding::kUnicode, LineMode::kWindowsToUnix));
    const Dialog unicodeLines{kCaption, kBadInput,
                              "При преобразовании строк, кодировке UNICODE соответствует тип Windows"};
    EXPECT_EQ(messages.dialogs, std::vector<Dialog>{unicodeLines});
    // The closing count is the only status, as no file was begun. The tree run still counts the
    // top folder, but not sub.
    EXPECT_EQ(messages.statuses,
              std::vector<std::string>{ForRun<std::string>("Обработано файлов: 0", "Обработано файлов: 0, папок: 1")});
    ExpectContents({{"a.txt", kOriginal}, {"b.txt", kOriginal}, {"sub/c.txt", kOriginal}});
}

INSTANTIATE_TEST_SUITE_P(Batch, Checks, ::testing::Values(Command::kFolder, Command::kTree), testing::CommandName);

}  // namespace
}  // namespace velmora
