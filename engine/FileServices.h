#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A file opened for reading. Paths and names are byte strings throughout.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    // Fills what it can of the buffer: the count read, 0 at the end of the file, -1 on failure.
    virtual std::ptrdiff_t Read(std::span<std::uint8_t> buffer) = 0;
    // Permission bits of the file, for the file that replaces it.
    virtual unsigned Permissions() const = 0;
    virtual bool Close() = 0;
};

// A newly created file being written.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    // Writes all of the bytes or reports failure.
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    // Gives the file its final permission bits and makes its data durable.
    virtual bool Commit(unsigned permissions) = 0;
    virtual bool Close() = 0;
};

enum class OpenStatus { kOpened, kNotRegularFile, kFailed };
struct OpenedFile {
    OpenStatus status = OpenStatus::kFailed;
    std::unique_ptr<ReadableFile> file;
};

enum class CreateStatus { kCreated, kNameTaken, kFailed };
struct CreatedFile {
    CreateStatus status = CreateStatus::kFailed;
    std::unique_ptr<WritableFile> file;
};

enum class EntryKind { kFile, kDirectory, kOther };
struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::kOther;  // of the entry itself; a link is kOther
    bool hidden = false;
};

// Everything the engine and the batch runs ask of the file system.
class FileServices {
public:
    virtual ~FileServices() = default;
    // Opens a regular file for reading; anything else is refused without blocking.
    virtual OpenedFile OpenForReading(const std::string& path) = 0;
    // Creates a new file readable by its owner alone; never opens an existing one.
    virtual CreatedFile CreateExclusive(const std::string& path) = 0;
    // The path of the file a path names, through a final symbolic link; else the path itself.
    virtual std::string FollowLink(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // Gives an existing file a second name; fails where the file system has no hard links.
    virtual bool Link(const std::string& existing, const std::string& newPath) = 0;
    // Renames, never over an existing file.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Renames over the target in one atomic, durable step.
    virtual bool Replace(const std::string& from, const std::string& to) = 0;
    // The folder's entries whose names match the wildcard pattern (* and ?, any case);
    // empty when the folder cannot be listed.
    virtual std::vector<FolderEntry> List(const std::string& folder, std::string_view pattern) = 0;
};

}  // namespace velmora
