/*
 * Counts a run's files in advance with the same WalkRunFiles the commands use, adding up the names
 * it hands over. Unspoken discards what the walk would show.
 */
#include "commands/RunFileCount.h"

#include <vector>

#include "batch/RunFiles.h"

namespace velmora {
namespace {

class Unspoken final : public UserMessages {
public:
    void SetStatus(std::string_view) override {}
    void Display(std::string_view, std::string_view, std::string_view) override {}
    Answer AskYesNo(std::string_view, std::string_view) override { return Answer::kClosed; }
};

}  // namespace

std::size_t CountRunFiles(FileServices& files, CommandKind kind, std::span<const std::string> paths) {
    // Each path counts as one without a look at the disk, duplicates and missing files included.
    if (kind == CommandKind::kOneFile) return paths.size();
    Unspoken unspoken;
    std::size_t count = 0;
    const auto countNames = [&](Folder&, const std::string&, const std::vector<std::string>& names) {
        count += names.size();
        return true;
    };
    // The walk's result is dropped, so an incomplete walk can leave the total short.
    for (const std::string& path : paths) WalkRunFiles(files, unspoken, path, kind == CommandKind::kTree, countNames);
    return count;
}

}  // namespace velmora
