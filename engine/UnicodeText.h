#pragma once

#include "engine/RecodeText.h"

namespace velmora {

// The recoding of a UTF-8 text (the byte order mark already written).
TextOutcome RecodeUtf8Text(SourceReader& reader, TempWriter& writer, Encoding target, LineMode lineMode,
                           UserMessages& messages, TextFault& fault);

// How many leading bytes need no line-break converter and no end-mark rule.
std::size_t BulkLength(std::span<const std::uint8_t> in, LineMode mode);

// A CR LF at the start of in that the mode turns into one byte, as the converter would
// without reading past the buffer; 0 when the converter is to see it.
std::uint8_t WindowsLineBreak(std::span<const std::uint8_t> in, LineMode mode, Encoding target);

}  // namespace velmora
