#include <algorithm>

#include "tests/batch/BatchFixture.h"

namespace velmora {
namespace {

using testing::Command;
using testing::kOriginal;
using testing::kRecoded;
using Names = std::vector<std::string>;
using Question = testing::RecordingMessages::Question;

const Question kBackupQuestion{"Вопрос",
                               "Сохранить копию исходного файла?\r\rКопия будет иметь имя с расширением .BAK"};

class BackupRun : public testing::EitherRun {};

// One question for the whole run, and its answer holds in every folder.
TEST_P(BackupRun, QuestionAskedOnceAndAnswerKept) {
    for (const Answer answer : {Answer::kYes, Answer::kNo}) {
        SCOPED_TRACE(answer == Answer::kYes ? "yes" : "no");
        testing::TempFolder tree;
        for (const char* name : {"a.txt", "b.txt", "sub/c.txt"}) {
            std::filesystem::create_directories(std::filesystem::path(tree / name).parent_path());
            testing::WriteFile(tree / name, kOriginal);
        }
        messages = {};
        messages.answers = {answer, answer};

        EXPECT_TRUE(RunBatch(tree / "a.txt"));
        EXPECT_EQ(messages.questions, std::vector<Question>{kBackupQuestion});
        const bool kept = answer == Answer::kYes;
        EXPECT_EQ(testing::FolderNames(tree.path()),
                  kept ? (Names{"a.txt", "a.txt.bak", "b.txt", "b.txt.bak", "sub"}) : (Names{"a.txt", "b.txt", "sub"}));
        EXPECT_EQ(testing::FolderNames(tree / "sub"),
                  kept && GetParam() == Command::kTree ? (Names{"c.txt", "c.txt.bak"}) : (Names{"c.txt"}));
    }
}

// Backups made during a ".bak" run match its pattern; each file is recoded once.
TEST_P(BackupRun, BakExtensionRecodesEachFileOnce) {
    Put("a.bak");
    Put("b.bak");
    Put("sub/s.bak");
    messages.answers = {Answer::kYes};

    EXPECT_TRUE(RunBatch(top / "a.bak"));
    EXPECT_EQ(FinalStatus(), ForRun<std::string>("Обработано файлов: 2", "Обработано файлов: 3, папок: 2"));
    EXPECT_EQ(testing::FolderNames(top.path()), (Names{"a.bak", "a.bak.bak", "b.bak", "b.bak.bak", "sub"}));
    ExpectContents({{"a.bak", kRecoded}, {"a.bak.bak", kOriginal}, {"b.bak", kRecoded}, {"b.bak.bak", kOriginal}});
    if (GetParam() == Command::kTree) ExpectContents({{"sub/s.bak", kRecoded}, {"sub/s.bak.bak", kOriginal}});
}

INSTANTIATE_TEST_SUITE_P(Batch, BackupRun, ::testing::Values(Command::kFolder, Command::kTree), testing::CommandName);

class OlderBackup : public testing::BatchFixture {};

// x.bak.bak is listed, then replaced by the fresh backup of x.bak: in either order the
// fresh backup keeps the text x.bak had before the run. Listings are sorted by name,
// forwards or backwards, so that both orders are tried whatever the file system keeps.
TEST_F(OlderBackup, FreshBackupIsNotRecodedInEitherOrder) {
    constexpr std::string_view kOlder = "\xA2\xA3\n";
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "x.bak.bak first" : "x.bak first");
        const std::string folder = backwards ? "backwards" : "forwards";
        Put(folder + "/x.bak");
        Put(folder + "/x.bak.bak", kOlder);
        files.arrangeListing = [backwards](std::vector<FolderEntry>& entries) {
            std::sort(entries.begin(), entries.end(), [&](const FolderEntry& a, const FolderEntry& b) {
                return backwards ? b.name < a.name : a.name < b.name;
            });
        };
        messages = {};
        messages.answers = {Answer::kYes};

        EXPECT_TRUE(RunBatch(Command::kFolder, top / (folder + "/x.bak")));
        ExpectContents({{folder + "/x.bak", kRecoded}, {folder + "/x.bak.bak", kOriginal}});
        EXPECT_EQ(FinalStatus(), backwards ? "Обработано файлов: 2" : "Обработано файлов: 1");
    }
}

}  // namespace
}  // namespace velmora
