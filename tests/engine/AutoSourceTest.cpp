#include <gtest/gtest.h>

#include "Detector.h"
#include "DialogTexts.h"
#include "IconvOracle.h"
#include "RecodeFixture.h"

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

constexpr const char* kSentence = "Съешь же ещё этих мягких французских булок, да выпей чаю.\n";

class AutoSource : public testing::RecodeFixture {
protected:
    bool RecodeDetected(Encoding result = Encoding::kWindows, LineMode mode = LineMode::kKeepLineBreaks) {
        StartCommand();
        messages.answers = {kAnswerNo};
        return Recode(path, kDetectedSource, result, mode, 64);
    }
    // A refused file: one dialog with the detail, the file as it was and nothing beside it.
    void ExpectRefused(const std::string& bytes, const std::string& detail) {
        EXPECT_EQ(messages.dialogs, (std::vector<RecordingMessages::Dialog>{{kCaption, kBadInput, detail}}));
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(FolderNames(folder.path()), Names{"text.txt"});
    }
};

TEST_F(AutoSource, SureFilesAreRecodedFromTheEncodingFound) {
    for (const char* iconvName : {"KOI8-R", "CP866", "MAC-CYRILLIC"}) {
        WriteFile(path, Convert(kSentence, "UTF-8", iconvName));
        ASSERT_TRUE(RecodeDetected()) << iconvName;
        EXPECT_EQ(ReadFile(path), Convert(kSentence, "UTF-8", "CP1251")) << iconvName;
    }
    EXPECT_TRUE(messages.dialogs.empty());
}

TEST_F(AutoSource, UnsureFileFailsNamingBothCandidatesAndStaysAsItWas) {
    const std::string bytes = Convert("фея", "UTF-8", "KOI8-R");  // "ЖЕС" in Windows-1251
    WriteFile(path, bytes);
    Detector detector;
    detector.Feed({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    const Detection d = detector.Result();
    ASSERT_FALSE(d.sure);
    EXPECT_FALSE(RecodeDetected());
    ExpectRefused(bytes, "Кодировка файла " + path + " не определена уверенно: «" + std::string(NameOf(d.encoding)) +
                             "» или «" + std::string(NameOf(d.runnerUp)) + "»");
    EXPECT_TRUE(messages.questions.empty());
}

TEST_F(AutoSource, DataAndTextThatIsNotRussianAreRefused) {
    std::string data;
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

TEST_F(AutoSource, Utf8AndUtf16AreRefusedSayingWhatTheFileIs) {
    const std::string utf8 = kSentence;
    WriteFile(path, utf8);
    EXPECT_FALSE(RecodeDetected());
    ExpectRefused(utf8, "Файл " + path + " записан в UTF-8, а не в 8-битной кодировке");

    messages.dialogs.clear();
    const std::string utf16 = "\xFF\xFE" + Convert(kSentence, "UTF-8", "UTF-16LE");
    WriteFile(path, utf16);
    EXPECT_FALSE(RecodeDetected(Encoding::kUnicode));
    ExpectRefused(utf16, "Файл " + path + " записан в UTF-16LE, а не в 8-битной кодировке");
}

TEST_F(AutoSource, AsciiIsRecodedAndOnlyItsLineBreaksChange) {
    WriteFile(path, "plain text\nsecond line\n");
    ASSERT_TRUE(RecodeDetected(Encoding::kKoi8r, LineMode::kUnixToWindows));
    EXPECT_EQ(ReadFile(path), "plain text\r\nsecond line\r\n");
    EXPECT_TRUE(messages.dialogs.empty());
}

// The detection reads through the same file services as the recoding.
TEST_F(AutoSource, DetectionReadsThroughTheFileServices) {
    const std::string koi8 = Convert(kSentence, "UTF-8", "KOI8-R");
    WriteFile(path, koi8);
    files.FailAt(Op::kRead, 1);
    EXPECT_FALSE(RecodeDetected());
    EXPECT_EQ(messages.dialogs, (std::vector<RecordingMessages::Dialog>{
                                    {kCaption, "Ошибка ввода/вывода", "Не получается прочитать из " + path}}));
    EXPECT_EQ(files.Calls(Op::kOpen), 1);
    EXPECT_EQ(ReadFile(path), koi8);

    messages.dialogs.clear();
    files.FailAt(Op::kOpen, 3);  // the second file's detection opened it; its recoding cannot
    EXPECT_FALSE(RecodeDetected());
    EXPECT_EQ(files.Calls(Op::kOpen), 3);
    EXPECT_EQ(
        messages.dialogs,
        (std::vector<RecordingMessages::Dialog>{{kCaption, "Ошибка ввода/вывода", "Не получается открыть " + path}}));
    EXPECT_EQ(ReadFile(path), koi8);
}

}  // namespace
}  // namespace velmora
