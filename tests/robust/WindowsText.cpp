/*
 * Builds random Windows-1251 text for tests, drawing all its choices from the caller's generator.
 */
#include "tests/robust/WindowsText.h"

namespace velmora::robust {

std::string MakeWindowsText(std::mt19937& random, std::size_t size) {
    std::uniform_int_distribution<int> letter(0xC0, 0xFF), wordLength(1, 10), wordsPerLine(3, 12);
    std::string text;
    text.reserve(size + 64);
    // Checked between lines, so the text ends on a whole line, up to 133 bytes over size.
    while (text.size() < size) {
        for (int w = wordsPerLine(random); w > 0; --w) {
            for (int n = wordLength(random); n > 0; --n) text.push_back(static_cast<char>(letter(random)));
            text.push_back(w > 1 ? ' ' : '.');
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace velmora::robust
