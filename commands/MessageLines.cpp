/*
 * Replaces each CR or CR LF with the caller's line break; a lone LF is copied unchanged.
 */
#include "commands/MessageLines.h"

namespace velmora {

std::string WithLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
            continue;
        }
        lines.append(lineBreak);
        // The bounds test covers a CR that ends the text.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return lines;
}

}  // namespace velmora
