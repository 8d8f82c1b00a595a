#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const;

private:
    std::string path_;
};

// The program's byte-string path as a path of the file system library and back; on
// Windows the bytes are UTF-8.
std::filesystem::path FsPath(const std::string& path);
std::string PathText(const std::filesystem::path& path);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);
// Then gives the file exactly these permission bits, whatever the umask.
void WriteFile(const std::string& path, std::string_view bytes, unsigned mode);
// Names in the folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);

}  // namespace velmora::testing
