/*
 * Drives the recoder into failures and checks what remains for the user: the dialogs, the backup
 * question, and the names and contents in the folder. Each test writes real files, arms a fault in
 * the file services or queues an answer, calls Recode, then compares the recorded messages and the
 * folder with the expected state. The tests move outward through a run, from refused input,
 * through errors while the temporary file is being written, to the backup and the final
 * replacement. The later groups call StartCommand first, because the backup question belongs to a
 * command and not to a file.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>

#include "engine/CodeTables.h"
#include "engine/LineModes.h"
#include "tests/engine/RecodeFixture.h"
#include "tests/support/DialogTexts.h"
#include "tests/support/FileIdentity.h"

namespace velmora {
namespace {

using testing::FolderNames;
using testing::ReadFile;
using testing::RecordingMessages;
using testing::WriteFile;
using Op = testing::FaultyFileServices::Op;
using Names = std::vector<std::string>;
using testing::kBadInput;
using testing::kCaption;
using testing::kIoError;
using testing::kTemp;

class Failures : public testing::RecodeFixture {
protected:
    RecordingMessages::Dialog IoError(const std::string& detail) const { return {kCaption, kIoError, detail}; }
    // Comparing the whole dialog list with a one-element vector also proves that no second dialog
    // followed the first.
    std::vector<RecordingMessages::Dialog> Only(const RecordingMessages::Dialog& dialog) const { return {dialog}; }
};

TEST_F(Failures, EmptyPathTouchesNothing) {
    EXPECT_FALSE(Recode("", SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks));
    EXPECT_EQ(messages.dialogs, Only({kCaption, kBadInput, "Сначала нужно указать имя файла для перекодировки"}));
    EXPECT_TRUE(messages.statuses.empty());
    // The refusal comes before any file service is used, so not even an open is counted.
    EXPECT_EQ(files.Calls(Op::kOpen), 0);
}

TEST_F(Failures, UnicodeWithAModeOtherThanWindowsTouchesNothing) {
    // The file exists, so the refusal below can only come from the pairing of encoding and mode.
    WriteFile(path, "abc");
    for (const LineMode mode : {LineMode::kWindowsToMacintosh, LineMode::kWindowsToUnix, LineMode::kMacintoshToUnix,
                                LineMode::kUnixToMacintosh}) {
        // Dialogs are cleared for each mode so that Only() can match one pass. Statuses are not
        // cleared, so the check after the loop covers all four passes.
        messages.dialogs.clear();
        EXPECT_FALSE(Recode(path, SourceEncoding::kDos, Encoding::kUnicode, mode));
        EXPECT_EQ(messages.dialogs,
                  Only({kCaption, kBadInput, "При преобразовании строк, кодировке UNICODE соответствует тип Windows"}));
    }
    EXPECT_TRUE(messages.statuses.empty());
    EXPECT_EQ(FolderNames(folder.path()), Names{"text.txt"});
}

TEST_F(Failures, MissingSource) {
    EXPECT_FALSE(Recode(path, SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks));
    EXPECT_EQ(messages.dialogs, Only(IoError("Не получается открыть " + path)));
    // The status line is sent before the open is tried, so it appears even for a file that isn't
    // there. Refused input, by contrast, leaves no status.
    EXPECT_EQ(messages.statuses, Names{"Обработка файла " + path});
    EXPECT_TRUE(FolderNames(folder.path()).empty());
}

// A failure between opening the source and replacing it: the source is untouched,
// nobody is asked about a backup, the system's reason comes with the message, and no
// temporary file is left to fill the disk.
struct TextFailure {
    const char* name;
    std::string input;
    Encoding target;
    LineMode lineMode;
    // Kept tiny so that a chosen step is the one that needs the next read or write. With 4, the
    // text "abcd" fills the output and the line break after it forces the first write.
    std::size_t bufferSize;
    Op op;
    // Counts calls of op from 1. LastPartialBuffer uses 2: the write of "abcd" succeeds and the
    // write of the remaining "ef", done while closing, fails.
    int nth;
    std::string detail;  // the path follows where it ends in a blank
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextFailure. A failing case is then printed by its name.
void PrintTo(const TextFailure& c, std::ostream* out) { *out << c.name; }

// Failures already brings the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class TextFailures : public Failures, public ::testing::WithParamInterface<TextFailure> {};

TEST_P(TextFailures, LeaveTheSourceUntouched) {
    const TextFailure& c = GetParam();
    WriteFile(path, c.input);
    StartCommand();
    // One errno serves every operation, reads and closes included. What matters is that the same
    // reason reaches the message below.
    files.FailAt(c.op, c.nth, false, ENOSPC);
    EXPECT_FALSE(Recode(path, SourceEncoding::kWindows, c.target, c.lineMode, c.bufferSize));
    const std::string detail = c.detail.ends_with(' ') ? c.detail + path : c.detail;
    EXPECT_EQ(messages.dialogs, Only(IoError(detail)));
    EXPECT_EQ(messages.reasons, Names{files.ReasonText(ENOSPC)});
    EXPECT_EQ(ReadFile(path), c.input);
    EXPECT_EQ(FolderNames(folder.path()), Names{"text.txt"});
    EXPECT_TRUE(messages.questions.empty());
    // The question is still pending, so a failed file doesn't use up the command's one chance to
    // ask.
    EXPECT_TRUE(backup.AskFlag);
}

// The wording shows which step failed, even when the failing call is the same kind of write. These
// strings must stay above the table: within one source file, globals are initialised in order of
// definition, and the rows copy them.
const std::string kNoTemp = "Не получается открыть временный файл";
const std::string kNoMark = "Не получается произвести запись во временный файл";
const std::string kNoRead = "Не получается прочитать из ";
const std::string kNoLineBreak = "Не получается записать во временный файл";
const std::string kNoCharacter = "Не получается записать в ";
const std::string kNoClose = "Не получается закрыть исходный или временный файлы";

// Rows with a Unicode target count two bytes for the mark and two for each character. In "ab" with
// a buffer of 4, the mark and "a" fill it, so "b" meets the failing write. In "abc\xD7" the three
// letters and the first letter of the transliteration fill it, and the second letter fails. In the
// two rows with \x1A the first read ends inside the run of marks, so skipping them needs the
// second read. Their literals are split because a hex escape takes every hex digit after it, and
// "c" and "d" are hex digits.
const TextFailure kTextFailures[] = {
    {"OpenFails", "abc", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kOpen, 1, "Не получается открыть "},
    {"CreateFails", "abc", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kCreate, 1, kNoTemp},
    {"MarkFindsTheBufferFull", "abc", Encoding::kUnicode, LineMode::kKeepLineBreaks, 1, Op::kWrite, 1, kNoMark},
    {"ReadPastEndMarksFails",
     "ab\x1A\x1A\x1A"
     "cd",
     Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kRead, 2, kNoRead},
    {"LookAheadAfterCrFails",
     "ab\r\x1A\x1A"
     "cd",
     Encoding::kWindows, LineMode::kWindowsToUnix, 4, Op::kRead, 2, kNoRead},
    {"LineBreakFindsTheBufferFull", "abcd\n", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kWrite, 1,
     kNoLineBreak},
    {"UnicodeLineBreakUnit", "a\n", Encoding::kUnicode, LineMode::kUnixToWindows, 4, Op::kWrite, 1, kNoLineBreak},
    {"CharacterFindsTheBufferFull", "abcde", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kWrite, 1,
     kNoCharacter},
    {"SecondLetterOfATranslit", "abc\xD7", Encoding::kTranslit, LineMode::kKeepLineBreaks, 4, Op::kWrite, 1,
     kNoCharacter},
    {"UnicodeCharacter", "ab", Encoding::kUnicode, LineMode::kKeepLineBreaks, 4, Op::kWrite, 1, kNoCharacter},
    {"LastPartialBuffer", "abcdef", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kWrite, 2, kNoClose},
    // A read that fails at the end test is a failed read too, not a failed closing.
    {"RefillFails", "abcdefgh", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kRead, 2, kNoRead},
    {"FirstReadFails", "abc", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kRead, 1, kNoRead},
    {"SourceCloseFails", "abc", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kCloseSource, 1, kNoClose},
    {"TempCloseFails", "abc", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kCloseTemp, 1, kNoClose},
    {"TempNotDurable", "abc", Encoding::kWindows, LineMode::kKeepLineBreaks, 4, Op::kCommit, 1, kNoClose},
};
// The generator's result becomes part of the test name, so row names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BeforeReplacing, TextFailures, ::testing::ValuesIn(kTextFailures),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The replacement: KOI8-R "П" becomes Windows CF; the old text is F0.
class Replacing : public Failures {
protected:
    // The initialisers of these members run after the base fixture is built, so path and folder
    // are ready to use here.
    const std::string backupPath = path + ".bak";
    const std::string tempPath = folder / kTemp;

    void SetUp() override {
        WriteFile(path, "\xF0");
        StartCommand();
    }
    // Queues exactly one answer, then recodes. After Yes the first kReplace call puts the backup
    // under its name and the second replaces the source. After No the only kReplace call is the
    // one on the source. The numbers given to FailAt below depend on this order.
    bool Run(Answer answer) {
        messages.answers = {answer};
        return Recode(path, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks);
    }
};

TEST_F(Replacing, OldBackupCannotBeDeleted) {
    WriteFile(backupPath, "old");
    files.FailAt(Op::kReplace, 1);
    EXPECT_FALSE(Run(Answer::kYes));
    EXPECT_EQ(messages.dialogs, Only(IoError("Не получается удалить старую копию " + path + ".bak")));
    EXPECT_EQ(ReadFile(path), "\xF0");
    EXPECT_EQ(ReadFile(backupPath), "old");
    // No name has changed, so the temporary file would hold nothing the source does not.
    EXPECT_EQ(FolderNames(folder.path()), (Names{"text.txt", "text.txt.bak"}));
}

TEST_F(Replacing, NeitherLinkNorCopyMakesTheBackup) {
    WriteFile(backupPath, "old");
    files.FailAt(Op::kLink, 1);
    // The first create makes the temporary file with the new text. The second is the copy tried
    // once linking has failed.
    files.FailAt(Op::kCreate, 2, false, ENOSPC);
    EXPECT_FALSE(Run(Answer::kYes));
    EXPECT_EQ(messages.dialogs, Only(IoError("Не получается переименовать " + path + " в .bak")));
    // The reason shown is that of the copy, the last attempt, and not that of the failed link.
    EXPECT_EQ(messages.reasons, Names{files.ReasonText(ENOSPC)});
    EXPECT_EQ(ReadFile(path), "\xF0");
    // The old backup survives because it is not given up before its successor is ready.
    EXPECT_EQ(ReadFile(backupPath), "old");
    EXPECT_EQ(FolderNames(folder.path()), (Names{"text.txt", "text.txt.bak"}));
}

// Where no hard link can be made (EPERM for another's file under protected hard links)
// the backup is a durable copy and the source keeps its name until the one rename.
TEST_F(Replacing, BackupIsACopyWhereLinksAreMissing) {
    // The identity has to be taken before the run, since afterwards path names a different file.
    const testing::FileIdentity source = testing::IdentityOf(path);
    files.FailAt(Op::kLink, 1, false, EPERM);
    EXPECT_TRUE(Run(Answer::kYes));
    EXPECT_TRUE(messages.dialogs.empty());
    EXPECT_EQ(ReadFile(path), "\xCF");
    EXPECT_EQ(ReadFile(backupPath), "\xF0");
    EXPECT_FALSE(testing::IdentityOf(backupPath).SameFileAs(source));
    EXPECT_EQ(FolderNames(folder.path()), (Names{"text.txt", "text.txt.bak"}));
}

TEST_F(Replacing, WithoutALinkAFailedReplacementLeavesTheNameItsOldText) {
    files.FailAt(Op::kLink, 1, false, EPERM);
    files.FailAt(Op::kReplace, 2);
    EXPECT_FALSE(Run(Answer::kYes));
    EXPECT_EQ(messages.dialogs, Only(IoError("Не получается переименовать временный файл в " + path)));
    EXPECT_EQ(ReadFile(path), "\xF0");
    EXPECT_EQ(ReadFile(backupPath), "\xF0");
    // A failed final replacement keeps the temporary file, which holds the complete new text. A
    // failure while preparing the backup removes it.
    EXPECT_EQ(ReadFile(tempPath), "\xCF");
}

// A folder under the backup name is no old copy to delete, and is left alone: the source
// cannot take that name.
TEST_F(Replacing, WhenTheBackupNameIsAFolder) {
    std::filesystem::create_directory(backupPath);
    WriteFile(backupPath + "/inside", "kept");
    // No fault is armed here: the file system itself refuses to put a file in place of a folder.
    EXPECT_FALSE(Run(Answer::kYes));
    EXPECT_EQ(messages.dialogs, Only(IoError("Не получается переименовать " + path + " в .bak")));
    EXPECT_EQ(ReadFile(path), "\xF0");
    EXPECT_EQ(ReadFile(backupPath + "/inside"), "kept");
    EXPECT_EQ(FolderNames(folder.path()), (Names{"text.txt", "text.txt.bak"}));
}

TEST_F(Replacing, ReplaceFailsWithoutBackup) {
    files.FailAt(Op::kReplace, 1);
    EXPECT_FALSE(Run(Answer::kNo));
    EXPECT_EQ(messages.dialogs, Only(IoError("Не получается удалить старую копию исходного файла (" + path + ")")));
    EXPECT_EQ(ReadFile(path), "\xF0");
    EXPECT_EQ(ReadFile(tempPath), "\xCF");
    // The temporary file stays beside the source, and no .bak appears because the answer was No.
    EXPECT_EQ(FolderNames(folder.path()), (Names{kTemp, "text.txt"}));
}

TEST_F(Replacing, ReplaceFailsAfterTheBackup) {
    const testing::FileIdentity source = testing::IdentityOf(path);
    files.FailAt(Op::kReplace, 2);
    EXPECT_FALSE(Run(Answer::kYes));
    EXPECT_EQ(messages.dialogs, Only(IoError("Не получается переименовать временный файл в " + path)));
    EXPECT_EQ(ReadFile(path), "\xF0");
    EXPECT_EQ(ReadFile(backupPath), "\xF0");
    // Here the link worked, so both names still lead to one file with the old text. Compare the
    // case without links, where the backup is a separate file.
    EXPECT_TRUE(testing::IdentityOf(backupPath).SameFileAs(source));
    EXPECT_EQ(ReadFile(tempPath), "\xCF");
}

TEST_F(Replacing, BackupIsASecondNameOfTheOldFile) {
    const testing::FileIdentity source = testing::IdentityOf(path);
    EXPECT_TRUE(Run(Answer::kYes));
    EXPECT_EQ(ReadFile(path), "\xCF");
    EXPECT_EQ(ReadFile(backupPath), "\xF0");
    EXPECT_TRUE(testing::IdentityOf(backupPath).SameFileAs(source));
    // One link means the backup name is the only one left: the replacement took path away from the
    // old file, and no helper name remains.
    EXPECT_EQ(testing::IdentityOf(backupPath).links, 1u);
    EXPECT_FALSE(testing::IdentityOf(path).SameFileAs(source));
    EXPECT_EQ(messages.statuses, Names{"Обработка файла " + path});
}

// Another run may have made the backup a second name of the same source already.
TEST_F(Replacing, ABackupThatIsAlreadyASecondNameOfTheSourceStays) {
    std::filesystem::create_hard_link(path, backupPath);
    EXPECT_TRUE(Run(Answer::kYes));
    EXPECT_EQ(ReadFile(path), "\xCF");
    EXPECT_EQ(ReadFile(backupPath), "\xF0");
    // On POSIX a rename between two names of the same file succeeds and removes neither. An extra
    // name used on the way would therefore show up in this list.
    EXPECT_EQ(FolderNames(folder.path()), (Names{"text.txt", "text.txt.bak"}));
}

TEST_F(Replacing, SecondRunReplacesTheFirstBackup) {
    EXPECT_TRUE(Run(Answer::kYes));
    // Makes the next Run a command of its own, so its queued answer is asked for again.
    StartCommand();
    EXPECT_TRUE(Run(Answer::kYes));
    // The first run turned F0 into CF and saved F0. The second run saves the CF it found, so only
    // the latest earlier text is kept.
    EXPECT_EQ(ReadFile(backupPath), "\xCF");
    EXPECT_EQ(FolderNames(folder.path()), (Names{"text.txt", "text.txt.bak"}));
}

// The backup question: once per command, after the first complete text, and only No means no.
class BackupQuestion : public Failures {
protected:
    const std::string first = folder / "1.txt";
    const std::string second = folder / "2.txt";

    void SetUp() override {
        WriteFile(first, "one");
        WriteFile(second, "two");
        StartCommand();
    }
    // Recodes both files within one command, so a second question would show up in the recorded
    // list.
    void RecodeBoth() {
        EXPECT_TRUE(Recode(first, SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks));
        EXPECT_TRUE(Recode(second, SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks));
    }
    // The full caption and text are compared, and the single element also fixes how often the
    // question is asked.
    const std::vector<RecordingMessages::Question> kOneQuestion{
        {"Вопрос", "Сохранить копию исходного файла?\r\rКопия будет иметь имя с расширением .BAK"}};
};

TEST_F(BackupQuestion, YesKeepsBackupsOfEveryFileOfTheCommand) {
    messages.answers = {Answer::kYes};
    RecodeBoth();
    EXPECT_EQ(messages.questions, kOneQuestion);
    EXPECT_EQ(FolderNames(folder.path()), (Names{"1.txt", "1.txt.bak", "2.txt", "2.txt.bak"}));
    EXPECT_FALSE(backup.AskFlag);
}

TEST_F(BackupQuestion, NoKeepsNone) {
    messages.answers = {Answer::kNo};
    RecodeBoth();
    EXPECT_EQ(messages.questions, kOneQuestion);
    EXPECT_EQ(FolderNames(folder.path()), (Names{"1.txt", "2.txt"}));
}

TEST_F(BackupQuestion, AClosedWindowKeepsBackups) {
    // No answer is queued, yet backups are made for both files: anything other than No counts as
    // consent.
    RecodeBoth();
    EXPECT_EQ(messages.questions, kOneQuestion);
    EXPECT_EQ(FolderNames(folder.path()), (Names{"1.txt", "1.txt.bak", "2.txt", "2.txt.bak"}));
}

TEST_F(BackupQuestion, EveryCommandAsksAgain) {
    messages.answers = {Answer::kYes, Answer::kNo};
    EXPECT_TRUE(Recode(first, SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks));
    // Without a new command the second file would follow the first answer, Yes, and 2.txt.bak
    // would appear.
    StartCommand();
    EXPECT_TRUE(Recode(second, SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks));
    EXPECT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(FolderNames(folder.path()), (Names{"1.txt", "1.txt.bak", "2.txt"}));
}

TEST_F(BackupQuestion, AFailedFileLeavesTheQuestionForTheNext) {
    // Only the first closing of a source fails. The second file's closing is call 2 and succeeds,
    // so the question is put there.
    files.FailAt(Op::kCloseSource, 1);
    EXPECT_FALSE(Recode(first, SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks));
    EXPECT_TRUE(messages.questions.empty());
    messages.answers = {Answer::kNo};
    EXPECT_TRUE(Recode(second, SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks));
    EXPECT_EQ(messages.questions, kOneQuestion);
}

}  // namespace
}  // namespace velmora
