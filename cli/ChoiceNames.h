#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Encodings.h"
#include "engine/LineModes.h"

namespace velmora::cli {

// A choice as the window names it, and the names scripts know it by.
template <typename Choice>
struct NamedChoice {
    Choice choice;
    std::string_view name;
    std::vector<std::string_view> aliases;
};

const std::vector<NamedChoice<Encoding>>& EncodingChoices();
// --from's name for kDetectedSourceName.
inline constexpr std::string_view kDetectedSourceAlias = "auto";
const std::vector<NamedChoice<LineMode>>& LineModeChoices();

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// The window's own name exactly, or an alias in any case.
template <typename Choice>
std::optional<Choice> FindChoice(const std::vector<NamedChoice<Choice>>& choices, std::string_view text) {
    for (const NamedChoice<Choice>& named : choices) {
        if (named.name == text) return named.choice;
    }
    for (const NamedChoice<Choice>& named : choices) {
        const auto matches = [text](std::string_view alias) { return EqualIgnoringAsciiCase(alias, text); };
        if (std::any_of(named.aliases.begin(), named.aliases.end(), matches)) return named.choice;
    }
    return std::nullopt;
}

// The aliases separated by ", ".
std::string AliasList(const std::vector<std::string_view>& aliases);

// "NAME (alias, alias)" for each choice that passes the filter, separated by "; ".
template <typename Choice, typename Filter>
std::string DescribeChoices(const std::vector<NamedChoice<Choice>>& choices, Filter keep) {
    std::string text;
    for (const NamedChoice<Choice>& named : choices) {
        if (!keep(named.choice)) continue;
        if (!text.empty()) text += "; ";
        text.append("\"").append(named.name).append("\"");
        if (!named.aliases.empty()) text.append(" (").append(AliasList(named.aliases)).append(")");
    }
    return text;
}

}  // namespace velmora::cli
