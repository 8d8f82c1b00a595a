#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/CodeTables.h"
#include "engine/LineModes.h"
#include "engine/SourceReader.h"
#include "engine/TempWriter.h"
#include "engine/UserMessages.h"

namespace velmora {

enum class LineBreakOutcome { kWritten, kWriteFailed, kReadFailed };

// Writes what the CR or LF c becomes. A source that breaks the mode's convention is
// reported once and the mode drops to kKeepLineBreaks for the rest of the file.
LineBreakOutcome ConvertLineBreak(std::uint8_t c, LineMode& mode, Encoding target, SourceReader& reader,
                                  TempWriter& writer, UserMessages& messages);

}  // namespace velmora
