/*
 * Gives tests a uniquely named temporary folder that is removed with its object, and helpers to
 * read, write and list files. Paths are UTF-8 strings on Windows, and FsPath and PathText convert
 * them at the border with std::filesystem.
 */
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "engine/Paths.h"

namespace velmora::testing {

std::filesystem::path FsPath(const std::string& path) {
#ifdef _WIN32
    // A path built from plain char would be read in the system's code page, while char8_t is taken
    // as UTF-8.
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
    return std::filesystem::path(path);
#endif
}

std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

TempFolder::TempFolder() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("velmora-test-" + std::to_string(random()));
        // Gives false when the name is already taken, and another random one is tried; other
        // errors throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = PathText(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
    // A destructor must not throw, so errors in the cleanup are dropped.
    std::error_code ignored;
    const std::filesystem::path top = FsPath(path_);
    // Read-only folders made by tests must not keep their contents from going.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top, ignored)) {
        // The iterator enters a folder only after this body has run, so the added rights come in
        // time. Links are skipped because permissions would change their target.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(top, ignored);
}

// Tests write relative names with "/"; on Windows they take the system's "\\".
std::string TempFolder::operator/(std::string_view name) const {
    std::string relative(name);
    if (kNativePaths == PathConvention::kWindows) std::replace(relative.begin(), relative.end(), '/', '\\');
    return JoinPath(path_, relative);
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as they are on Windows.
    std::ifstream in(FsPath(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, std::string_view bytes, unsigned mode) {
    WriteFile(path, bytes);
    // Set after writing, so a read-only mode does not block the write, and exact whatever the
    // umask.
    std::filesystem::permissions(FsPath(path), static_cast<std::filesystem::perms>(mode));
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FsPath(folder)))
        names.push_back(PathText(entry.path().filename()));
    // The iterator's order is unspecified; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace velmora::testing
