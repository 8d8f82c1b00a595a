#pragma once

#include <map>
#include <string>

namespace velmora::testing {

// What a folder holds, by path relative to it: each regular file's bytes and mode bits,
// each link's target. Folders are walked, links never followed.
struct Entry {
    enum class Kind { kFile, kLink, kOther } kind = Kind::kOther;
    std::string content;  // the bytes, or the link's target
    unsigned mode = 0;
    bool operator==(const Entry&) const = default;
};
using Tree = std::map<std::string, Entry>;

Tree Snapshot(const std::string& folder);
// Recreates the snapshot's folders and files under folder (links excepted).
void Restore(const std::string& folder, const Tree& tree);

}  // namespace velmora::testing
