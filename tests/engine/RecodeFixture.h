#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FaultyFileServices.h"
#include "NativeFileServices.h"
#include "RecodeFile.h"
#include "RecordingMessages.h"
#include "TempFolder.h"

namespace velmora::testing {

// One folder on disk, the real file services behind a fault injector, scripted
// answers and the program-wide backup state, as one command of the program sees them.
class RecodeFixture : public ::testing::Test {
protected:
    NativeFileServices real;
    FaultyFileServices files{real};
    RecordingMessages messages;
    BackupState backup;
    TempFolder folder;
    std::string path = folder / "text.txt";

    // Starts a command the way the window does: the backup question is due again.
    void StartCommand() { backup.AskFlag = true; }

    bool Recode(const std::string& target, SourceChoice source, Encoding result, LineMode lineMode,
                std::size_t bufferSize = 4) {
        RecodeContext context{files, messages, backup, bufferSize};
        return RecodeFile(context, target, source, result, lineMode);
    }
};

}  // namespace velmora::testing
