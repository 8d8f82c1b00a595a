#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchRuns.h"
#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "engine/Paths.h"
#include "platform/NativeFileServices.h"
#include "tests/support/FaultyFileServices.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/TempFolder.h"

#ifndef _WIN32
#include "tests/support/ScriptedSystemCalls.h"
#endif

namespace velmora::testing {

// "аб" and a line break in DOS, and the same recoded once to Windows; a second
// recoding would turn it into "рс".
inline constexpr std::string_view kOriginal = "\xA0\xA1\n";
inline constexpr std::string_view kRecoded = "\xE0\xE1\n";

inline constexpr std::string_view kProcessing = "Обработка файла ";

enum class Command { kFolder, kTree };

inline std::string CommandName(const ::testing::TestParamInfo<Command>& info) {
    return info.param == Command::kFolder ? "Folder" : "Tree";
}

// A tree of real files under a fresh folder, the real file services on scripted system
// calls behind a fault injector, and the messages of one batch command whose
// confirmation was answered Yes.
class BatchFixture : public ::testing::Test {
protected:
    BatchFixture() { messages.answers = {Answer::kNo}; }

#ifdef _WIN32
    NativeFileServices real;
#else
    // The POSIX file services sit on the system-call seam, so tests can fail any call.
    ScriptedSystemCalls calls;
    PosixFileServices real{calls};
#endif
    FaultyFileServices files{real};
    RecordingMessages messages;
    BackupState backup;
    TempFolder top;

    // The button sets AskFlag before the run, so the backup question is due again.
    bool RunBatch(Command command, const std::string& path, Encoding target = Encoding::kWindows,
                  LineMode lineMode = LineMode::kKeepLineBreaks) {
        backup.AskFlag = true;
        RecodeContext context{files, messages, backup, 4};
        return command == Command::kFolder ? RecodeFolder(context, path, SourceEncoding::kDos, target, lineMode)
                                           : RecodeTree(context, path, SourceEncoding::kDos, target, lineMode);
    }

    // Writes a file below the top folder, making its folders; returns its path.
    std::string Put(const std::string& relative, std::string_view bytes = kOriginal) {
        const std::string path = top / relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, bytes);
        return path;
    }
    std::string MakeFolder(const std::string& relative) {
        std::filesystem::create_directories(top / relative);
        return top / relative;
    }

    // The paths whose recoding began, in order.
    std::vector<std::string> Begun() const {
        std::vector<std::string> paths;
        for (const std::string& status : messages.statuses)
            if (status.starts_with(kProcessing)) paths.push_back(status.substr(kProcessing.size()));
        return paths;
    }
    std::string FinalStatus() const { return messages.statuses.empty() ? "" : messages.statuses.back(); }

    // Every named file below the top folder holds the expected bytes.
    void ExpectContents(const std::map<std::string, std::string_view>& expected) const {
        for (const auto& [relative, bytes] : expected) EXPECT_EQ(ReadFile(top / relative), bytes) << relative;
    }
};

// The same test for the folder run and the tree run.
class EitherRun : public BatchFixture, public ::testing::WithParamInterface<Command> {
protected:
    bool RunBatch(const std::string& path, Encoding target = Encoding::kWindows,
                  LineMode lineMode = LineMode::kKeepLineBreaks) {
        return BatchFixture::RunBatch(GetParam(), path, target, lineMode);
    }
    template <typename T>
    T ForRun(T folderRun, T treeRun) const {
        return GetParam() == Command::kFolder ? folderRun : treeRun;
    }
};

}  // namespace velmora::testing
