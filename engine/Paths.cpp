#include "Paths.h"

namespace velmora {

std::string FolderPart(std::string_view path) {
    const auto last = path.rfind(kSeparator);
    if (last == std::string_view::npos) return {};
    const bool keepSeparator = last == 0 || path[last - 1] == kSeparator;
    return std::string(path.substr(0, keepSeparator ? last + 1 : last));
}

std::string ExtensionOf(std::string_view path) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return {};
    if (path.find(kSeparator, dot) != std::string_view::npos) return {};
    return std::string(path.substr(dot));
}

std::string_view FileNameOf(std::string_view path) {
    const auto last = path.rfind(kSeparator);
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (!joined.empty() && joined.back() != kSeparator) joined += kSeparator;
    joined += name;
    return joined;
}

std::string TempFileName(std::string_view uniquePart) {
    std::string name(kTempPrefix);
    name += uniquePart;
    name += kTempSuffix;
    return name;
}

bool IsOwnTempName(std::string_view name) {
    return name.size() >= kTempPrefix.size() + kTempSuffix.size() && name.starts_with(kTempPrefix) &&
           name.ends_with(kTempSuffix);
}

}  // namespace velmora
