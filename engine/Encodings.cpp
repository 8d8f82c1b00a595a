/*
 * Turns an encoding's name back into its value by searching EncodingNames.
 */
#include "engine/Encodings.h"

#include "engine/ChoiceNamed.h"

namespace velmora {

std::optional<Encoding> EncodingIndex(std::string_view text) { return ChoiceNamed<Encoding>(EncodingNames, text); }

}  // namespace velmora
