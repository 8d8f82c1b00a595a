/*
 * Pins down which directory entries a batch run takes up, by name, kind and extension. Each test
 * fills a folder with entries that should and should not match, runs once, then checks the closing
 * count against the contents, so an entry wrongly taken or passed over shows in both.
 */
#include <sys/stat.h>

#include "tests/batch/BatchFixture.h"

namespace velmora {
namespace {

using testing::Command;
using testing::kOriginal;
using testing::kRecoded;
using Names = std::vector<std::string>;

class ListingRules : public testing::EitherRun {};

// Hidden files, links and folders are never recoded; a folder whose name matches is
// walked by the tree run; case does not matter; a read-only file is recoded.
TEST_P(ListingRules, WhichEntriesAreRecoded) {
    Put("plain.txt");
    Put(".hidden.txt");
    Put("README.TXT");
    // The text is written first; mode 0444 then takes away the write bits.
    Put("readonly.txt");
    ::chmod((top / "readonly.txt").c_str(), 0444);
    Put("sub.txt/inner.txt");
    Put("notes.doc");
    std::filesystem::create_symlink(top / "notes.doc", top / "link.txt");
    testing::TempFolder outside;
    testing::WriteFile(outside / "x.txt", kOriginal);
    std::filesystem::create_symlink(outside.path(), top / "linked");

    // No any.txt exists: the path gives only the folder and the extension.
    EXPECT_TRUE(RunBatch(top / "any.txt"));
    EXPECT_TRUE(messages.dialogs.empty());
    // The folder run takes plain, README and readonly. The tree run adds inner.txt, and counts top
    // and sub.txt as folders but not linked.
    EXPECT_EQ(FinalStatus(), ForRun<std::string>("Обработано файлов: 3", "Обработано файлов: 4, папок: 2"));
    ExpectContents({{"plain.txt", kRecoded},
                    {"README.TXT", kRecoded},
                    {"readonly.txt", kRecoded},
                    {"sub.txt/inner.txt", ForRun(kOriginal, kRecoded)},
                    {".hidden.txt", kOriginal},
                    {"notes.doc", kOriginal}});
    EXPECT_EQ(testing::ReadFile(outside / "x.txt"), kOriginal);
    // Replacing the link with a recoded plain file would leave notes.doc unchanged, so the link
    // itself is checked too.
    EXPECT_TRUE(std::filesystem::is_symlink(top / "link.txt"));
}

// Temporary files left by an earlier run match ".tmp" but are never taken up.
TEST_P(ListingRules, LeftoverTemporaryFilesAreNotTakenUp) {
    // This ordinary .tmp file shows that the extension is accepted and the other two are passed
    // over for their names.
    Put("a.tmp");
    Put("$$velmora.tmp");
    Put("$$velmora1a2b3c4d.tmp");

    EXPECT_TRUE(RunBatch(top / "a.tmp"));
    EXPECT_TRUE(messages.dialogs.empty());
    EXPECT_EQ(FinalStatus(), ForRun<std::string>("Обработано файлов: 1", "Обработано файлов: 1, папок: 1"));
    ExpectContents({{"a.tmp", kRecoded}, {"$$velmora.tmp", kOriginal}, {"$$velmora1a2b3c4d.tmp", kOriginal}});
    // The exact list shows that the leftovers are not removed and that this run adds none.
    EXPECT_EQ(testing::FolderNames(top.path()), (Names{"$$velmora.tmp", "$$velmora1a2b3c4d.tmp", "a.tmp"}));
}

// The wildcard widens the names, not the depth: sub/c.ru is still left to the tree run.
TEST_P(ListingRules, WildcardExtensionWidensThePattern) {
    Put("a.txt");
    Put("b.doc");
    Put("sub/c.ru");

    EXPECT_TRUE(RunBatch(top / "*.*"));
    EXPECT_EQ(FinalStatus(), ForRun<std::string>("Обработано файлов: 2", "Обработано файлов: 3, папок: 2"));
    ExpectContents({{"a.txt", kRecoded}, {"b.doc", kRecoded}, {"sub/c.ru", ForRun(kOriginal, kRecoded)}});
}

INSTANTIATE_TEST_SUITE_P(Batch, ListingRules, ::testing::Values(Command::kFolder, Command::kTree),
                         testing::CommandName);

}  // namespace
}  // namespace velmora
