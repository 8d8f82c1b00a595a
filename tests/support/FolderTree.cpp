/*
 * Records a folder's contents as a map from relative path to entry, and writes the regular files
 * of such a map back. Walk recurses through subfolders and fills one shared tree, so two snapshots
 * can be compared with ==. Folders get no entry of their own, so an empty one leaves no trace in
 * the snapshot.
 */
#include "tests/support/FolderTree.h"

#include <dirent.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

#include "tests/support/TempFolder.h"

namespace velmora::testing {
namespace {

void Walk(const std::string& root, const std::string& relative, Tree& tree) {
    const std::string folder = relative.empty() ? root : root + "/" + relative;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) throw std::runtime_error("cannot list " + folder);
    while (const dirent* item = ::readdir(listing)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = relative.empty() ? name : relative + "/" + name;
        const std::string full = root + "/" + path;
        struct stat info {};
        // An entry that can no longer be examined is left out.
        if (::lstat(full.c_str(), &info) != 0) continue;
        Entry entry;
        // Keeps the permission, set-id and sticky bits and drops the file type.
        entry.mode = info.st_mode & 07777;
        if (S_ISDIR(info.st_mode)) {
            Walk(root, path, tree);
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            entry.kind = Entry::Kind::kFile;
            entry.content = ReadFile(full);
        } else if (S_ISLNK(info.st_mode)) {
            entry.kind = Entry::Kind::kLink;
            entry.content = std::filesystem::read_symlink(full).string();
            // A link's own mode bits differ between systems, so they are kept out of comparisons.
            entry.mode = 0;
        }
        tree[path] = std::move(entry);
    }
    ::closedir(listing);
}

}  // namespace

Tree Snapshot(const std::string& folder) {
    Tree tree;
    Walk(folder, "", tree);
    return tree;
}

// Files under folder that the tree does not name are left alone.
void Restore(const std::string& folder, const Tree& tree) {
    for (const auto& [path, entry] : tree) {
        if (entry.kind != Entry::Kind::kFile) continue;
        const std::filesystem::path full = folder + "/" + path;
        std::filesystem::create_directories(full.parent_path());
        WriteFile(full.string(), entry.content, entry.mode);
    }
}

}  // namespace velmora::testing
