#pragma once

#include <optional>
#include <string_view>

#include "UserMessages.h"

namespace velmora {

struct Choices {
    int source = 0;
    int result = 0;
    int lineMode = 0;
};

// The indices for the texts of the three boxes. A text that names nothing valid for
// its box is refused with one error dialog that names the box and the text.
std::optional<Choices> ReadChoices(std::string_view sourceText, std::string_view resultText,
                                   std::string_view lineModeText, UserMessages& messages);

}  // namespace velmora
