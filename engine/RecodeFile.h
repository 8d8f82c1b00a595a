#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// The error detail for a file whose encoding the detector cannot be sure of.
std::string UnsureSourceDetail(std::string_view path, SourceEncoding best, SourceEncoding runnerUp);

// Recodes the file in place through a temporary file beside it. Returns true when the
// path holds the recoded text; otherwise exactly one error has been displayed. A file
// whose source is to be detected is refused, unchanged, unless the detector is sure it
// is in one of the five 8-bit encodings or in ASCII.
bool RecodeFile(RecodeContext& context, const std::string& path, SourceChoice source, Encoding result,
                LineMode lineMode);

}  // namespace velmora
