#include <algorithm>
#include <atomic>
#include <cstdio>

#include "tests/batch/BatchFixture.h"

namespace velmora {
namespace {

using testing::Command;
using testing::kOriginal;
using testing::kRecoded;

// A stop asked while a file is being recoded ends the run after that file: the files
// recoded so far are put in place with their batch, every later one keeps its old text,
// no temporary file is left, and the status counts only what was put in place.
class StoppedRun : public testing::BatchFixture {
protected:
    StoppedRun() {
        files.arrangeListing = [](std::vector<FolderEntry>& entries) {
            std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
        };
    }

    // Asks for the stop as the nth file begins.
    bool RunStoppingAt(Command command, const std::string& path, int nth) {
        std::atomic<bool> stop{false};
        int begun = 0;
        messages.onFileBegins = [&](std::string_view) {
            if (++begun == nth) stop = true;
        };
        messages.statuses.clear();
        messages.answers = {Answer::kNo};
        backup.AskFlag = true;
        RecodeContext context{files, messages, backup, 4};
        context.stop = &stop;
        const SourceChoice source = SourceEncoding::kDos;
        constexpr LineMode keep = LineMode::kKeepLineBreaks;
        return command == Command::kFolder ? RecodeFolder(context, path, source, Encoding::kWindows, keep)
                                           : RecodeTree(context, path, source, Encoding::kWindows, keep);
    }

    // How many of the files hold their new text; each holds the one or the other.
    int RecodedOf(const std::vector<std::string>& relatives) const {
        int recoded = 0;
        for (const std::string& relative : relatives) {
            const std::string bytes = testing::ReadFile(top / relative);
            EXPECT_TRUE(bytes == kOriginal || bytes == kRecoded) << relative;
            if (bytes == kRecoded) ++recoded;
        }
        return recoded;
    }
};

std::string Numbered(const std::string& folder, int i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.txt", i);
    return folder + "/" + name;
}

// Batches hold up to 128 files: a stop at the first file, at the file that fills a batch,
// and in the middle of the second batch.
TEST_F(StoppedRun, AFolderRunEndsAfterTheFileAtHand) {
    for (const int stopAt : {1, 128, 150}) {
        const std::string folder = "at" + std::to_string(stopAt);
        std::vector<std::string> names;
        for (int i = 0; i < 200; ++i) names.push_back(Numbered(folder, i));
        for (const std::string& name : names) Put(name);

        EXPECT_FALSE(RunStoppingAt(Command::kFolder, top / names[0], stopAt));
        EXPECT_EQ(RecodedOf(names), stopAt);
        EXPECT_EQ(RecodedOf({names.begin(), names.begin() + stopAt}), stopAt);
        EXPECT_EQ(testing::FolderNames(top / folder).size(), names.size()) << "no temporary file or backup is left";
        EXPECT_EQ(FinalStatus(), "Остановлено. Обработано файлов: " + std::to_string(stopAt));
        EXPECT_TRUE(messages.dialogs.empty());
    }
}

// The folders after the one where the stop came are not taken up at all.
TEST_F(StoppedRun, ATreeRunTakesUpNoFurtherFolder) {
    const std::vector<std::string> names = {"a.txt", "a/a.txt", "a/b.txt", "a/c.txt", "b/a.txt", "b/b.txt"};
    for (const int stopAt : {2, 4, 5}) {
        for (const std::string& name : names) Put(name);
        EXPECT_FALSE(RunStoppingAt(Command::kTree, top / "a.txt", stopAt));
        EXPECT_EQ(RecodedOf({names.begin(), names.begin() + stopAt}), stopAt);
        EXPECT_EQ(RecodedOf({names.begin() + stopAt, names.end()}), 0);
        EXPECT_EQ(FinalStatus(), "Остановлено. Обработано файлов: " + std::to_string(stopAt));
    }
}

}  // namespace
}  // namespace velmora
