#pragma once

#include "engine/Encodings.h"
#include "engine/LineModes.h"

namespace velmora {

// The window's choices at its first start; velmora-cli takes the result and line mode as
// its defaults, and detects the source.
inline constexpr SourceEncoding kFirstSource = SourceEncoding::kKoi8r;
inline constexpr Encoding kFirstResult = Encoding::kWindows;
inline constexpr LineMode kFirstLineMode = LineMode::kKeepLineBreaks;

}  // namespace velmora
