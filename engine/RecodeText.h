#pragma once

#include "CodeTables.h"
#include "LineBreaks.h"
#include "SourceReader.h"
#include "TempWriter.h"
#include "UserMessages.h"

namespace velmora {

enum class TextOutcome { kDone, kMarkWriteFailed, kReadFailed, kLineBreakWriteFailed, kCharacterWriteFailed };

// Copies the whole text from reader to writer, recoding characters and line breaks;
// the byte order mark first for UNICODE.
TextOutcome RecodeText(SourceReader& reader, TempWriter& writer, SourceEncoding source, Encoding result,
                       LineMode lineMode, UserMessages& messages);

}  // namespace velmora
