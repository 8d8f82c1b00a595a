#pragma once

#include "SourceReader.h"
#include "TempWriter.h"
#include "UserMessages.h"

namespace velmora {

enum class TextOutcome { kDone, kMarkWriteFailed, kReadFailed, kLineBreakWriteFailed, kCharacterWriteFailed };

// Copies the whole text from reader to writer, recoding characters and line breaks;
// the byte order mark first for UNICODE. source 0-4, result 0-6, lineMode 0-6.
TextOutcome RecodeText(SourceReader& reader, TempWriter& writer, int source, int result, int lineMode,
                       UserMessages& messages);

}  // namespace velmora
