/*
 * Recodes files on the disk with kDetectedSource, so that detection chooses the source encoding
 * before the recoding starts. A test writes bytes to the fixture's path, runs the recode, then
 * compares the file, the recorded dialogs and the folder listing with what it expects. Convert,
 * which goes through iconv, makes both the inputs and the expected results, so the engine's own
 * tables are not used to judge themselves. The cases run from files that are surely recognised,
 * through refusals and files that need no change, to reads and rewinds that fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <tuple>

#include "engine/Detector.h"
#include "tests/engine/RecodeFixture.h"
#include "tests/support/DialogTexts.h"
#include "tests/support/IconvOracle.h"

namespace velmora {
namespace {

using testing::Convert;
using testing::FolderNames;
using testing::ReadFile;
using testing::RecordingMessages;
using testing::WriteFile;
using Op = testing::FaultyFileServices::Op;
using Names = std::vector<std::string>;
using testing::kBadInput;
using testing::kCaption;

// The file a name holds and when it was written: both stay when nothing is written.
std::tuple<ino_t, time_t, long> Written(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // A file replaced by a renamed copy gets another inode, and one rewritten in place gets
    // another modification time, so the two together show either kind of write. The nanoseconds
    // matter because a test rewrites within the same second.
    return {info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// Holds only Russian letters, ё among them, and ASCII signs, so every encoding used here can carry
// it without loss. Its single line break is a lone LF, which leaves kWindowsToUnix nothing to
// change.
constexpr const char* kSentence = "Съешь же ещё этих мягких французских булок, да выпей чаю.\n";

class AutoSource : public testing::RecodeFixture {
protected:
    bool RecodeDetected(Encoding target = Encoding::kWindows, LineMode mode = LineMode::kKeepLineBreaks) {
        StartCommand();
        // Assigned, not appended: each run starts with exactly this one answer, whatever an
        // earlier run left unused.
        messages.answers = {Answer::kNo};
        return Recode(path, kDetectedSource, target, mode, 64);
    }
    // A refused file: one dialog with the detail, the file as it was and nothing beside it.
    void ExpectRefused(const std::string& bytes, const std::string& detail) {
        // The whole list is compared, so a second dialog fails as well; a test that refuses
        // several files must clear the dialogs between them.
        EXPECT_EQ(messages.dialogs, (std::vector<RecordingMessages::Dialog>{{kCaption, kBadInput, detail}}));
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(FolderNames(folder.path()), Names{"text.txt"});
    }
};

TEST_F(AutoSource, SureFilesAreRecodedFromTheEncodingFound) {
    for (const char* iconvName : {"KOI8-R", "CP866", "MAC-CYRILLIC"}) {
        // Written anew on each pass, since the pass before left Windows-1251 bytes under the same
        // path.
        WriteFile(path, Convert(kSentence, "UTF-8", iconvName));
        ASSERT_TRUE(RecodeDetected()) << iconvName;
        EXPECT_EQ(ReadFile(path), Convert(kSentence, "UTF-8", "CP1251")) << iconvName;
    }
    EXPECT_TRUE(messages.dialogs.empty());
}

TEST_F(AutoSource, UnsureFileFailsNamingBothCandidatesAndStaysAsItWas) {
    const std::string bytes = Convert("фея", "UTF-8", "KOI8-R");  // "ЖЕС" in Windows-1251
    WriteFile(path, bytes);
    // The same bytes are judged here first, so that the expected message takes its two names, and
    // their order, from the verdict itself.
    Detector detector;
    detector.Feed({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    const Detection d = detector.Verdict();
    ASSERT_FALSE(d.sure);
    EXPECT_FALSE(RecodeDetected());
    ExpectRefused(bytes, "Кодировка файла " + path + " не определена уверенно: «" + std::string(NameOf(d.encoding)) +
                             "» или «" + std::string(NameOf(d.runnerUp)) + "»");
    // Doubt ends in a refusal; the user is not asked to choose between the two candidates.
    EXPECT_TRUE(messages.questions.empty());
}

TEST_F(AutoSource, DataAndTextThatIsNotRussianAreRefused) {
    std::string data;
    // 251 is prime, so the remainders run through all the values 0 to 250 before they repeat: 0,
    // 138, 25, 163 and so on. The data is the same in every run and holds zero bytes and other
    // controls that text lacks.
    for (int i = 0; i < 4000; ++i) data += static_cast<char>(i * 7919 % 251);
    WriteFile(path, data);
    EXPECT_FALSE(RecodeDetected());
    ExpectRefused(data, "Файл " + path + " не похож на текст");

    messages.dialogs.clear();
    const std::string german = Convert(
        "Über die Brücke gehen wir später, für Mädchen und Jungen gleichermaßen schön.\n", "UTF-8", "ISO-8859-1");
    WriteFile(path, german);
    EXPECT_FALSE(RecodeDetected());
    ExpectRefused(german, "Файл " + path + " не похож на русский текст");
}

TEST_F(AutoSource, Utf8AndUtf16AreRecodedFromWhatTheyAre) {
    const std::string windows = Convert(kSentence, "UTF-8", "CP1251");
    const std::string utf16le = Convert(kSentence, "UTF-8", "UTF-16LE");
    // iconv writes no byte order mark for UTF-16LE and UTF-16BE, so the marks are added by hand
    // and the bare forms stay bare. All the inputs must give the same Windows-1251 bytes, which
    // also shows that no mark reaches the result.
    const std::string inputs[] = {
        kSentence,
        "\xEF\xBB\xBF" + std::string(kSentence),
        "\xFF\xFE" + utf16le,
        utf16le,
        "\xFE\xFF" + Convert(kSentence, "UTF-8", "UTF-16BE"),
        Convert(kSentence, "UTF-8", "UTF-16BE"),
    };
    for (const std::string& input : inputs) {
        WriteFile(path, input);
        ASSERT_TRUE(RecodeDetected()) << input;
        EXPECT_EQ(ReadFile(path), windows) << input;
    }
    EXPECT_TRUE(messages.dialogs.empty());
}

// So that an archive run can be started again after it stopped: what is done stays as it is.
TEST_F(AutoSource, AFileInTheResultAlreadyIsLeftUntouched) {
    struct Case {
        std::string bytes;
        Encoding target;
        LineMode mode;
    };
    // Each file is already in its target, byte order mark included, and its mode finds nothing to
    // replace: kUnixToWindows meets only LFs that follow a CR, and kUnixToMacintosh meets no LF at
    // all. Plain ASCII counts as being in UTF-8 or KOI8-R already.
    const Case cases[] = {
        {kSentence, Encoding::kUtf8, LineMode::kKeepLineBreaks},
        {kSentence, Encoding::kUtf8, LineMode::kWindowsToUnix},
        {"\xEF\xBB\xBF" + std::string(kSentence), Encoding::kUtf8Bom, LineMode::kKeepLineBreaks},
        {"plain\r\nascii\r\n", Encoding::kUtf8, LineMode::kUnixToWindows},
        {"plain\rascii\r", Encoding::kKoi8r, LineMode::kUnixToMacintosh},
        {Convert(kSentence, "UTF-8", "KOI8-R"), Encoding::kKoi8r, LineMode::kKeepLineBreaks},
        {"\xFF\xFE" + Convert(kSentence, "UTF-8", "UTF-16LE"), Encoding::kUnicode, LineMode::kKeepLineBreaks},
    };
    for (const Case& c : cases) {
        WriteFile(path, c.bytes);
        const auto before = Written(path);
        backup.AskFlag = true;
        // Built here instead of through RecodeDetected, because the test needs the context's
        // counts; a new one on each pass keeps unchanged at 1, not a running sum.
        RecodeContext context{files, messages, backup, 64};
        ASSERT_TRUE(RecodeFile(context, path, kDetectedSource, c.target, c.mode)) << c.bytes;
        EXPECT_EQ(context.counts.unchanged, 1u) << c.bytes;
        EXPECT_EQ(Written(path), before) << c.bytes;
        EXPECT_EQ(FolderNames(folder.path()), Names{"text.txt"});
    }
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_TRUE(messages.dialogs.empty());

    // What the result or the mode would change is recoded.
    WriteFile(path, "\xEF\xBB\xBF" + std::string(kSentence));
    // The mark alone is a difference: kUtf8 and kUtf8Bom are separate targets, so the same text
    // loses its three bytes here.
    ASSERT_TRUE(RecodeDetected(Encoding::kUtf8));
    EXPECT_EQ(ReadFile(path), kSentence);
    WriteFile(path, "a\r\nb\r\n");
    ASSERT_TRUE(RecodeDetected(Encoding::kUtf8, LineMode::kWindowsToUnix));
    EXPECT_EQ(ReadFile(path), "a\nb\n");
}

TEST_F(AutoSource, AsciiIsRecodedAndOnlyItsLineBreaksChange) {
    WriteFile(path, "plain text\nsecond line\n");
    ASSERT_TRUE(RecodeDetected(Encoding::kKoi8r, LineMode::kUnixToWindows));
    // ASCII letters have the same bytes in KOI8-R, so 23 bytes become 25, one CR more for each
    // line.
    EXPECT_EQ(ReadFile(path), "plain text\r\nsecond line\r\n");
    EXPECT_TRUE(messages.dialogs.empty());
}

// The file detected is the very file recoded: one open, read again from its start.
TEST_F(AutoSource, DetectionReadsTheFileItRecodes) {
    const std::string koi8 = Convert(kSentence, "UTF-8", "KOI8-R");
    WriteFile(path, koi8);
    ASSERT_TRUE(RecodeDetected());
    // These totals are taken before the loop below, whose runs add to the same counters.
    EXPECT_EQ(files.Calls(Op::kOpen), 1);
    EXPECT_EQ(files.Calls(Op::kRewind), 1);

    const Op failing[] = {Op::kRead, Op::kRewind};
    for (const Op op : failing) {
        WriteFile(path, koi8);
        messages.dialogs.clear();
        // FailAt counts calls from the start of the test, so Calls(op) + 1 is the next one. A
        // failed read stops the run during detection; a failed rewind stops it between detection
        // and recoding. Both are told as a read error and leave the file as it was.
        files.FailAt(op, files.Calls(op) + 1);
        EXPECT_FALSE(RecodeDetected());
        EXPECT_EQ(messages.dialogs, (std::vector<RecordingMessages::Dialog>{
                                        {kCaption, "Ошибка ввода/вывода", "Не получается прочитать из " + path}}));
        EXPECT_EQ(ReadFile(path), koi8);
        EXPECT_EQ(FolderNames(folder.path()), Names{"text.txt"});
    }
}

}  // namespace
}  // namespace velmora
