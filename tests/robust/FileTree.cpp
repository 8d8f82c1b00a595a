/*
 * Turns a folder into a map from relative path to content, writes such a map back, and makes the
 * random texts and temporary folders that go with it. Walk does the descent for Snapshot, reading
 * regular files through ReadBytes; Restore goes the other way through WriteBytes. Folders get no
 * entry of their own, so an empty one leaves no trace in the map, and Restore rebuilds folders
 * from the files' paths alone.
 */
#include "FileTree.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::robust {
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
        // lstat describes a link itself, so a link to a folder is not entered and a loop of links
        // cannot trap the recursion.
        if (::lstat(full.c_str(), &info) != 0) continue;
        Entry entry;
        // Drops the file type and keeps the permission, setuid, setgid and sticky bits: 0100640
        // becomes 0640.
        entry.mode = info.st_mode & 07777;
        if (S_ISDIR(info.st_mode)) {
            Walk(root, path, tree);
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            entry.kind = Entry::Kind::kFile;
            entry.content = ReadBytes(full);
        } else if (S_ISLNK(info.st_mode)) {
            entry.kind = Entry::Kind::kLink;
            entry.content = std::filesystem::read_symlink(full).string();
            entry.mode = 0;
        }
        // A fifo, socket or device arrives here as kOther with no content; it is listed but not
        // opened, since opening a fifo could block.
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

void Restore(const std::string& folder, const Tree& tree) {
    for (const auto& [path, entry] : tree) {
        if (entry.kind != Entry::Kind::kFile) continue;
        const std::filesystem::path full = folder + "/" + path;
        std::filesystem::create_directories(full.parent_path());
        WriteBytes(full.string(), entry.content, entry.mode);
    }
}

std::string ReadBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    std::string bytes;
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes, unsigned mode) {
    // The umask trims this mode for a new file, and an existing file keeps its own, so fchmod sets
    // the exact bits at the end.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    std::size_t done = 0;
    // A write may take fewer bytes than asked; the next one goes on from done.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw std::runtime_error("cannot write " + path);
        done += static_cast<std::size_t>(n);
    }
    ::fchmod(fd, mode);
    ::close(fd);
}

std::string MakeWindowsText(std::mt19937& random, std::size_t size) {
    // 0xC0 to 0xFF are the letters from А to я in Windows-1251.
    std::uniform_int_distribution<int> letter(0xC0, 0xFF), wordLength(1, 10), wordsPerLine(3, 12);
    std::string text;
    text.reserve(size + 64);
    while (text.size() < size) {
        for (int w = wordsPerLine(random); w > 0; --w) {
            for (int n = wordLength(random); n > 0; --n) text.push_back(static_cast<char>(letter(random)));
            text.push_back(w > 1 ? ' ' : '.');
        }
        text += "\r\n";
    }
    return text;
}

ScratchFolder::ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/velmora-robust-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool IsOwnTempFile(const std::string& relativePath) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
    // name.
    const std::string name = relativePath.substr(relativePath.rfind('/') + 1);
    return name.starts_with("$$velmora") && name.ends_with(".tmp");
}

}  // namespace velmora::robust
