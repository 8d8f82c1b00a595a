#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora {

// The choice whose name equals the text exactly; the names are in the choices' order.
template <typename Choice, std::size_t N>
std::optional<Choice> ChoiceNamed(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) return static_cast<Choice>(i);
    }
    return std::nullopt;
}

}  // namespace velmora
