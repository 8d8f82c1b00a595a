/*
 * Looks up a line mode by its name and admits for UNICODE just those that keep breaks or write CR
 * LF.
 */
#include "engine/LineModes.h"

#include "engine/ChoiceNamed.h"

namespace velmora {

std::optional<LineMode> LineModeIndex(std::string_view text) { return ChoiceNamed<LineMode>(LineModeNames, text); }

bool LineModeFitsUnicode(LineMode lineMode) {
    return lineMode == LineMode::kKeepLineBreaks || lineMode == LineMode::kMacintoshToWindows ||
           lineMode == LineMode::kUnixToWindows;
}

}  // namespace velmora
