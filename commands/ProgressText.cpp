/*
 * Builds a run's progress prefix, with digits grouped in threes from the right.
 */
#include "commands/ProgressText.h"

namespace velmora {

std::string GroupedNumber(std::size_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space precedes a digit when a multiple of three remain: 123456 splits at i = 3. The i
        // > 0 test prevents a leading space.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    return text;
}

std::string ProgressLine(std::size_t begun, std::size_t total, std::string_view text) {
    std::string line("[");
    line.append(GroupedNumber(begun));
    if (total > 0) line.append(" из ").append(GroupedNumber(total));
    return line.append("] ").append(text);
}

}  // namespace velmora
