#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tests/batch/BatchFixture.h"
#include "tests/support/DialogTexts.h"

namespace velmora {
namespace {

using testing::Call;
using testing::Command;
using testing::kOriginal;
using testing::kRecoded;
using Dialog = testing::RecordingMessages::Dialog;
using Op = testing::FaultyFileServices::Op;
using testing::kCaption;
using testing::kIoError;

class BatchDurability : public testing::BatchFixture {
protected:
    // a.txt, b.txt and c.txt in the top folder, listed in that order.
    void PutThree() {
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) Put(name);
        files.arrangeListing = [](std::vector<FolderEntry>& entries) {
            std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
        };
    }
    void ExpectOnlyTheThree() const {
        EXPECT_EQ(testing::FolderNames(top.path()), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    }
};

// A flush that fails, whether one file's or the system's fsync on any of them, fails the
// whole batch before any name moves: every file keeps its old text, no temporary file is
// left, and one dialog names the batch's first file.
class FailedFlush : public BatchDurability, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedFlush, FailsTheWholeBatchBeforeAnyRename) {
    PutThree();
    if (GetParam())
        files.FailAt(Op::kCommit, 2);
    else
        calls.FailAt(Call::kFSync, 3, EIO);

    const std::string first = top / "a.txt";
    EXPECT_FALSE(RunBatch(Command::kFolder, first));
    ExpectContents({{"a.txt", kOriginal}, {"b.txt", kOriginal}, {"c.txt", kOriginal}});
    ExpectOnlyTheThree();
    EXPECT_EQ(messages.dialogs, (std::vector<Dialog>{{kCaption, kIoError, "Не получается записать в " + first}}));
    EXPECT_EQ(messages.reasons, std::vector<std::string>{std::strerror(EIO)});
    EXPECT_EQ(FinalStatus(), "Обработано файлов: 0");
    EXPECT_EQ(calls.Calls(Call::kRenameAt), 0);
}

INSTANTIATE_TEST_SUITE_P(Batch, FailedFlush, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "OneFile" : "AnyFsync"; });

// The first failing rename stops the run: the files after it keep their old text and
// their temporary files are gone; with keep-going they are put in place all the same.
class FailedRename : public BatchDurability, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedRename, StopsTheRestOfItsBatchUnlessTheRunGoesOn) {
    const bool keepGoing = GetParam();
    PutThree();
    files.FailAt(Op::kReplace, 2);
    backup.AskFlag = true;
    RecodeContext context{files, messages, backup, 4};
    context.keepGoing = keepGoing;

    EXPECT_FALSE(
        RecodeFolder(context, top / "a.txt", SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks));
    ExpectContents({{"a.txt", kRecoded}, {"b.txt", kOriginal}, {"c.txt", keepGoing ? kRecoded : kOriginal}});
    EXPECT_EQ(messages.dialogs.size(), 1u);
    EXPECT_EQ(FinalStatus(), keepGoing ? "Обработано файлов: 2" : "Обработано файлов: 1");
    EXPECT_EQ(context.counts.recoded, keepGoing ? 2u : 1u);
    // b.txt's temporary file holds its whole new text, left as a failed rename leaves it.
    EXPECT_EQ(testing::FolderNames(top.path()).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Batch, FailedRename, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "KeepGoing" : "Stop"; });

// Another run holds b.txt while the batch holds a.txt: the batch is put in place and
// lets go of a.txt before the run waits for b.txt, so that two runs that each wait for a
// file the other holds cannot come about. Should a.txt's rename fail, the run stops there
// and b.txt is neither told of nor counted.
class BusyFile : public BatchDurability, public ::testing::WithParamInterface<bool> {};

TEST_P(BusyFile, IsWaitedForOnlyOnceTheBatchIsInPlace) {
    const bool renameFails = GetParam();
    PutThree();
    calls.FailAt(Call::kFlock, 2, EWOULDBLOCK);
    if (renameFails) files.FailAt(Op::kReplace, 1);
    backup.AskFlag = true;
    RecodeContext context{files, messages, backup, 4};

    EXPECT_EQ(RecodeFolder(context, top / "a.txt", SourceEncoding::kDos, Encoding::kWindows, LineMode::kKeepLineBreaks),
              !renameFails);
    if (renameFails) {
        ExpectContents({{"a.txt", kOriginal}, {"b.txt", kOriginal}, {"c.txt", kOriginal}});
        EXPECT_EQ(messages.dialogs.size(), 1u);
        EXPECT_EQ(context.counts.failed, 1u);
        EXPECT_EQ(calls.Calls(Call::kFlock), 2);
        return;
    }
    ExpectContents({{"a.txt", kRecoded}, {"b.txt", kRecoded}, {"c.txt", kRecoded}});
    ExpectOnlyTheThree();
    EXPECT_TRUE(messages.dialogs.empty());
    // a.txt, its folder; b.txt waited for, taken, then c.txt and the folder again.
    const std::vector<Call>& made = calls.Made();
    const auto nth = [&](Call call, int n) {
        auto it = made.begin();
        for (int seen = 0; it != made.end(); ++it)
            if (*it == call && ++seen == n) break;
        return it - made.begin();
    };
    EXPECT_LT(nth(Call::kRenameAt, 1), nth(Call::kFlock, 3));
    EXPECT_LT(nth(Call::kFSync, 2), nth(Call::kFlock, 3));
    EXPECT_EQ(calls.Calls(Call::kFSync), 3 + 2);
    EXPECT_EQ(calls.Calls(Call::kFlock), 4);
}

INSTANTIATE_TEST_SUITE_P(Batch, BusyFile, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "FailedRenameStopsTheRun" : "BatchFirst"; });

// A folder of more files than a batch holds is flushed in two batches, each followed by
// the folder's sync.
TEST_F(BatchDurability, ABatchIsBoundedInFiles) {
    const std::size_t count = kBatchFiles + 2;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = "f";  // built in steps: GCC 12 misreads "f" + std::to_string(i) as overlapping copies
        name.append(std::to_string(i)).append(".txt");
        Put(name);
    }

    EXPECT_TRUE(RunBatch(Command::kFolder, top / "f0.txt"));
    EXPECT_EQ(calls.Calls(Call::kFSync), static_cast<int>(count + 2));
    EXPECT_EQ(FinalStatus(), "Обработано файлов: " + std::to_string(count));
}

}  // namespace
}  // namespace velmora
