// The least a durable in-place rewrite of a tree of files can cost: for each file with the
// extension, read it, write its bytes to a new file beside it, fsync that file and rename
// it over the old one. No recoding, no checks, no folder fsync.
//
//   velmora_floor FOLDER EXTENSION
// Prints how many files it rewrote; exit status 1 at the first failure.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Fail(const std::string& what) {
    std::fprintf(stderr, "velmora_floor: %s: %s\n", what.c_str(), std::strerror(errno));
    return false;
}

bool Rewrite(const std::string& path, std::vector<char>& buffer) {
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail(path);
    std::size_t size = 0;
    for (ssize_t n; (n = ::read(in, buffer.data() + size, buffer.size() - size)) != 0;) {
        if (n < 0) return Fail(path);
        size += static_cast<std::size_t>(n);
        if (size == buffer.size()) buffer.resize(buffer.size() * 2);
    }
    ::close(in);
    const std::string temp = path + ".floor";
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return Fail(temp);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(out, buffer.data() + done, size - done);
        if (n < 0) return Fail(temp);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(out) != 0 || ::close(out) != 0) return Fail(temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return Fail(path);
    return true;
}

bool Walk(const std::string& folder, const std::string& extension, std::vector<char>& buffer, long& count) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return Fail(folder);
    std::vector<std::string> files, folders;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (entry->d_type == DT_DIR && name != "." && name != "..") folders.push_back(name);
        if (entry->d_type == DT_REG && name.ends_with(extension)) files.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : files) {
        if (!Rewrite(folder + "/" + name, buffer)) return false;
        ++count;
    }
    for (const std::string& name : folders) {
        if (!Walk(folder + "/" + name, extension, buffer, count)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora_floor FOLDER EXTENSION\n");
        return 2;
    }
    std::vector<char> buffer(1 << 16);
    long count = 0;
    const bool done = Walk(argv[1], argv[2], buffer, count);
    std::printf("%ld\n", count);
    return done ? 0 : 1;
}
