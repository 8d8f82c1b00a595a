#include "engine/Wildcard.h"

#include <string>

namespace velmora {
namespace {

constexpr unsigned char kCyrillicCapitalLead = 0xD0;  // UTF-8 lead byte of U+0400-U+043F
constexpr unsigned char kCyrillicSmallLead = 0xD1;    // UTF-8 lead byte of U+0440-U+047F

// Small letters for A-Z and for the Cyrillic capitals in UTF-8 (Ѐ-Я); the lengths of
// the letters stay the same, so byte positions keep their meaning.
std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == kCyrillicCapitalLead && i + 1 < folded.size()) {
            const auto next = static_cast<unsigned char>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x8F) {  // Ѐ-Џ -> ѐ-џ
                folded[i] = static_cast<char>(kCyrillicSmallLead);
                folded[i + 1] = static_cast<char>(next + 0x10);
            } else if (next >= 0x90 && next <= 0x9F) {  // А-П -> а-п
                folded[i + 1] = static_cast<char>(next + 0x20);
            } else if (next >= 0xA0 && next <= 0xAF) {  // Р-Я -> р-я
                folded[i] = static_cast<char>(kCyrillicSmallLead);
                folded[i + 1] = static_cast<char>(next - 0x20);
            }
            ++i;
        }
    }
    return folded;
}

bool MatchFolded(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;  // pattern position after the last *
    std::size_t starName = 0;                     // name position that * last matched up to
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = ++p;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    return MatchFolded(FoldCase(pattern), FoldCase(name));
}

}  // namespace velmora
