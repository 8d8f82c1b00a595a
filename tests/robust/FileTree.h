#pragma once

#include <map>
#include <random>
#include <string>

namespace velmora::robust {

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

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes, unsigned mode = 0644);

// A Russian text in Windows-1251 with CR LF line breaks, about size bytes long.
std::string MakeWindowsText(std::mt19937& random, std::size_t size);

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

bool IsOwnTempFile(const std::string& relativePath);

}  // namespace velmora::robust
