// The least a durable in-place rewrite of a tree of files can cost when the files of a
// folder share their flush: for each folder, write every file with the extension to a new
// file beside it, make them all durable together, rename each over its old file, then
// fsync the folder. No recoding, no checks.
//
//   velmora_batched_floor FOLDER EXTENSION [threads|syncfs|serial]
// threads (the default): an fsync of each file from several threads at once; syncfs: one
// syncfs of the file system; serial: the writeback of every file started, then an fsync
// of each in turn. Prints how many files it rewrote; exit status 1 at the first failure.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Flush { kThreads, kSyncfs, kSerial };

constexpr unsigned kFlushThreads = 16;

bool Fail(const std::string& what) {
    std::fprintf(stderr, "velmora_batched_floor: %s: %s\n", what.c_str(), std::strerror(errno));
    return false;
}

// Writes the file's bytes to path.floor and leaves that open in fds.
bool WriteTemp(const std::string& path, std::vector<char>& buffer, std::vector<int>& fds) {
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
    fds.push_back(out);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(out, buffer.data() + done, size - done);
        if (n < 0) return Fail(temp);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool FsyncAll(const std::vector<int>& fds) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    const unsigned count = std::min<unsigned>(kFlushThreads, static_cast<unsigned>(fds.size()));
    for (unsigned t = 0; t < count; ++t) {
        threads.emplace_back([&] {
            for (std::size_t i; (i = next++) < fds.size();)
                if (::fsync(fds[i]) != 0) failed = true;
        });
    }
    for (std::thread& thread : threads) thread.join();
    return !failed;
}

bool MakeDurable(Flush flush, int folder, const std::vector<int>& fds) {
    switch (flush) {
        case Flush::kThreads:
            return FsyncAll(fds);
        case Flush::kSyncfs:
            return ::syncfs(folder) == 0;
        case Flush::kSerial:
            for (const int fd : fds) (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            for (const int fd : fds)
                if (::fsync(fd) != 0) return false;
            return true;
    }
    return false;
}

bool RewriteFolder(Flush flush, const std::string& folder, const std::vector<std::string>& files,
                   std::vector<char>& buffer) {
    std::vector<int> fds;
    bool done = true;
    for (const std::string& name : files) {
        if (!(done = WriteTemp(folder + "/" + name, buffer, fds))) break;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (done && dir < 0) done = Fail(folder);
    if (done && !MakeDurable(flush, dir, fds)) done = Fail(folder);
    for (const int fd : fds)
        if (::close(fd) != 0) done = done && Fail(folder);
    for (std::size_t i = 0; done && i < files.size(); ++i) {
        const std::string path = folder + "/" + files[i];
        if (::rename((path + ".floor").c_str(), path.c_str()) != 0) done = Fail(path);
    }
    if (done && ::fsync(dir) != 0) done = Fail(folder);
    if (dir >= 0) ::close(dir);
    return done;
}

bool Walk(Flush flush, const std::string& folder, const std::string& extension, std::vector<char>& buffer,
          long& count) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return Fail(folder);
    std::vector<std::string> files, folders;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (entry->d_type == DT_DIR && name != "." && name != "..") folders.push_back(name);
        if (entry->d_type == DT_REG && name.ends_with(extension)) files.push_back(name);
    }
    ::closedir(dir);
    if (!RewriteFolder(flush, folder, files, buffer)) return false;
    count += static_cast<long>(files.size());
    for (const std::string& name : folders) {
        if (!Walk(flush, folder + "/" + name, extension, buffer, count)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[3] : "threads";
    if (argc < 3 || argc > 4 || (mode != "threads" && mode != "syncfs" && mode != "serial")) {
        std::fprintf(stderr, "usage: velmora_batched_floor FOLDER EXTENSION [threads|syncfs|serial]\n");
        return 2;
    }
    const Flush flush = mode == "syncfs" ? Flush::kSyncfs : mode == "serial" ? Flush::kSerial : Flush::kThreads;
    std::vector<char> buffer(1 << 16);
    long count = 0;
    const bool done = Walk(flush, argv[1], argv[2], buffer, count);
    std::printf("%ld\n", count);
    return done ? 0 : 1;
}
