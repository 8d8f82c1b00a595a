#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

// A choice as the window names it, and the names scripts know it by.
struct NamedChoice {
    int index = 0;
    std::string_view name;
    std::vector<std::string_view> aliases;
};

const std::vector<NamedChoice>& EncodingChoices();
const std::vector<NamedChoice>& LineModeChoices();

// The window's own name exactly, or an alias in any case.
std::optional<int> FindChoice(const std::vector<NamedChoice>& choices, std::string_view text);

// "NAME (alias, alias)" for each choice that passes the filter, separated by "; ".
template <typename Filter>
std::string DescribeChoices(const std::vector<NamedChoice>& choices, Filter keep) {
    std::string text;
    for (const NamedChoice& choice : choices) {
        if (!keep(choice.index)) continue;
        if (!text.empty()) text += "; ";
        text.append("\"").append(choice.name).append("\"");
        for (std::size_t i = 0; i < choice.aliases.size(); ++i) text.append(i == 0 ? " (" : ", ").append(choice.aliases[i]);
        if (!choice.aliases.empty()) text += ")";
    }
    return text;
}

}  // namespace velmora::cli
