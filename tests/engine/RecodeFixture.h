#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/RecodeFile.h"
#include "platform/NativeFileServices.h"
#include "tests/support/FaultyFileServices.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/TempFolder.h"

#ifndef _WIN32
#include "tests/support/ScriptedSystemCalls.h"
#endif

namespace velmora::testing {

// One folder on disk, the real file services on scripted system calls behind a fault
// injector, scripted answers and the backup state, as one command of the program sees them.
// The buffers hold a few bytes and the POSIX writeback starts every few bytes, so that
// short texts take every path of a long one.
class RecodeFixture : public ::testing::Test {
protected:
#ifdef _WIN32
    NativeFileServices real;
#else
    // The POSIX file services sit on the system-call seam, so tests can fail any call.
    ScriptedSystemCalls calls;
    PosixFileServices real{calls, 4};
#endif
    FaultyFileServices files{real};
    RecordingMessages messages;
    BackupState backup;
    TempFolder folder;
    std::string path = folder / "text.txt";

    // Starts a command the way the window does: the backup question is due again.
    void StartCommand() { backup.AskFlag = true; }

    bool Recode(const std::string& file, SourceChoice source, Encoding target, LineMode lineMode,
                std::size_t bufferSize = 4) {
        RecodeContext context{files, messages, backup, bufferSize};
        return RecodeFile(context, file, source, target, lineMode);
    }
};

}  // namespace velmora::testing
