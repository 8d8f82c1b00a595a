#pragma once

#include <cstdint>

#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "engine/SourceReader.h"
#include "engine/TempWriter.h"
#include "engine/UserMessages.h"

namespace velmora {

enum class TextOutcome {
    kDone,
    kMarkWriteFailed,
    kReadFailed,
    kLineBreakWriteFailed,
    kCharacterWriteFailed,
    kNotText,  // bytes that are no text in the source's encoding
    kNoPlace,  // a character the result has no byte for
};

// Where a Unicode source could not be recoded.
struct TextFault {
    std::uint64_t offset = 0;  // of the character's first byte, as the reader counts
    char32_t character = 0;    // for kNoPlace; for kNotText a lone surrogate, else 0
};

// Copies the whole text from reader to writer, recoding characters and line breaks;
// the result's byte order mark first. A UTF-16 source comes through Utf16Source, so
// the reader delivers UTF-8 for both Unicode sources.
TextOutcome RecodeText(SourceReader& reader, TempWriter& writer, SourceEncoding source, Encoding target,
                       LineMode lineMode, UserMessages& messages, TextFault& fault);

}  // namespace velmora
