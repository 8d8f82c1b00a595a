#pragma once

#include <optional>
#include <string_view>

#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "engine/UserMessages.h"

namespace velmora {

struct Choices {
    SourceChoice source = SourceEncoding::kDos;
    Encoding target = Encoding::kDos;
    LineMode lineMode = LineMode::kKeepLineBreaks;
};

// The choices the texts of the three boxes name. A text that names nothing valid for
// its box is refused with one error dialog that names the box and the text. The source
// box's kDetectedSourceName chooses detection.
std::optional<Choices> ReadChoices(std::string_view sourceText, std::string_view resultText,
                                   std::string_view lineModeText, UserMessages& messages);

}  // namespace velmora
