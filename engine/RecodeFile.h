#pragma once

#include <cstddef>
#include <string>

#include "Buffers.h"
#include "CodeTables.h"
#include "FileServices.h"
#include "LineBreaks.h"
#include "UserMessages.h"

namespace velmora {

// The backup question's state; lives as long as the program.
struct BackupState {
    bool AskFlag = false;    // ask as soon as the next file is complete
    bool KeepBackup = false; // the answer last given
};

// Asks whether to keep the source as a ".bak" copy; only No means no.
void AskBackup(UserMessages& messages, BackupState& backup);

struct RecodeContext {
    FileServices& files;
    UserMessages& messages;
    BackupState& backup;
    std::size_t bufferSize = kBufferSize;
};

// Recodes the file in place through a temporary file beside it. Returns true when the
// path holds the recoded text; otherwise exactly one error has been displayed.
bool RecodeFile(RecodeContext& context, const std::string& path, SourceEncoding source, Encoding result,
                LineMode lineMode);

}  // namespace velmora
