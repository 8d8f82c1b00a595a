#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The outcome of a call to the system. A failure carries the system's own reason (errno on
// POSIX, GetLastError on Windows; 0 when it gave none), which FileServices::ReasonText words.
struct [[nodiscard]] CallOutcome {
    bool failed = false;
    int reason = 0;
    explicit operator bool() const { return !failed; }
};
inline constexpr CallOutcome kSucceeded{};
constexpr CallOutcome FailedWith(int reason) { return {true, reason}; }

// Tells files apart: every name of one file gives the same id.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t number = 0;
    auto operator<=>(const FileId&) const = default;
};

// What the file that replaces a source takes over from it.
struct FileFacts {
    FileId id;
    unsigned permissions = 0;
    std::int64_t owner = -1;  // -1 where the platform has no numeric owner
    std::int64_t group = -1;
};

// While it lives, no other run of this program works on the file it was taken on.
class FileLock {
public:
    virtual ~FileLock() = default;
};
struct TakenLock {
    std::unique_ptr<FileLock> lock;  // null when it could not be taken
    int reason = 0;
    bool busy = false;  // not taken, without waiting, as another run holds the file
};
// Whether taking a file's lock waits while another run holds it.
enum class LockWait { kWait, kNoWait };

// A file opened for reading. Paths and names are byte strings throughout.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    // Fills what it can of the buffer; count is 0 at the end of the file.
    virtual CallOutcome Read(std::span<std::uint8_t> buffer, std::size_t& count) = 0;
    // Reads again from the first byte, so that what was read to learn the file's encoding
    // is the very file then recoded.
    virtual CallOutcome Rewind() = 0;
    virtual const FileFacts& Facts() const = 0;
    // Holds the file until the lock is gone, the file's closing notwithstanding. While
    // another run of this program holds it, waits, or with kNoWait answers busy at once.
    virtual TakenLock Lock(LockWait wait) = 0;
    virtual CallOutcome Close() = 0;
};

// A newly created file being written.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    // Writes all of the bytes or reports failure.
    virtual CallOutcome Write(std::span<const std::uint8_t> bytes) = 0;
    // Gives the file the source's permission bits, and its owner and group where this
    // program has the right to give them.
    virtual CallOutcome Settle(const FileFacts& source) = 0;
    // Makes the file's data durable. Files may be flushed from several threads at once,
    // each file by one thread.
    virtual CallOutcome Flush() = 0;
    CallOutcome Commit(const FileFacts& source) {
        const CallOutcome settled = Settle(source);
        return settled ? Flush() : settled;
    }
    virtual FileId Id() const = 0;
    virtual CallOutcome Close() = 0;
};

enum class OpenStatus { kOpened, kNotRegularFile, kFailed };
struct OpenedFile {
    OpenStatus status = OpenStatus::kFailed;
    int reason = 0;
    std::unique_ptr<ReadableFile> file;
};

enum class CreateStatus { kCreated, kNameTaken, kFailed };
struct CreatedFile {
    CreateStatus status = CreateStatus::kFailed;
    int reason = 0;
    std::unique_ptr<WritableFile> file;
};

enum class EntryKind { kFile, kDirectory, kOther };
struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::kOther;  // of the entry itself; a link is kOther
    bool hidden = false;
};

// A folder's entries; failed when the folder could not be read to its end. denied: it
// could not be read at all for want of permission, so it holds nothing for this user.
struct Listing {
    std::vector<FolderEntry> entries;
    CallOutcome result;
    bool denied = false;
};

struct NamedId {
    FileId id;
    CallOutcome result;
};

class Folder;
// kNotFolder: nothing of that name, or no folder (a link to one included where a name is
// taken in a folder); kDenied: this user may not read it; kFailed: any other failure.
enum class FolderStatus { kOpened, kNotFolder, kDenied, kFailed };
struct OpenedFolder {
    FolderStatus status = FolderStatus::kFailed;
    int reason = 0;
    std::unique_ptr<Folder> folder;
};

// An open folder. Every name is taken relative to it, so a folder renamed or replaced by
// a link while a run is at work in it cannot send the run elsewhere.
class Folder {
public:
    virtual ~Folder() = default;
    // A plain file of this folder, never through a link, without blocking; anything else
    // is kNotRegularFile.
    virtual OpenedFile OpenForReading(std::string_view name) = 0;
    // A new file readable by its owner alone; never opens an existing name.
    virtual CreatedFile CreateExclusive(std::string_view name) = 0;
    // Which file the name holds: the name itself, a link's own id for a link.
    virtual NamedId IdOf(std::string_view name) = 0;
    // Removes the name unless it is a folder; a missing name or a folder is left alone.
    virtual CallOutcome RemoveFile(std::string_view name) = 0;
    // Gives an existing file a second name; fails where the file system has no hard links.
    virtual CallOutcome Link(std::string_view existing, std::string_view newName) = 0;
    // Renames over the target in one atomic step.
    virtual CallOutcome Replace(std::string_view from, std::string_view to) = 0;
    // Makes the renames done in this folder survive a power cut.
    virtual CallOutcome Sync() = 0;
    // The entries whose names match the wildcard pattern (* and ?, any case).
    virtual Listing List(std::string_view pattern) = 0;
    // A sub-folder, never through a link; a link or anything else is kNotFolder.
    virtual OpenedFolder OpenSubFolder(std::string_view name) = 0;
    // The folder that holds this one now, by its ".." entry, never through a link.
    virtual OpenedFolder OpenParent() = 0;
    // Tells folders apart as FileId tells files apart.
    virtual FileId Id() const = 0;
};

// Makes files durable together; a run keeps one as long as it lasts.
class Flusher {
public:
    virtual ~Flusher() = default;
    // Flushes the files as one batch; the outcome of each, in order.
    virtual std::vector<CallOutcome> FlushAll(std::span<WritableFile* const> files) = 0;
    // Lets go of the locks. Letting go of a file that has been replaced may free it on the
    // spot, which takes the disk's time: a platform that can, lets go of them together.
    virtual void ReleaseAll(std::span<TakenLock> locks) = 0;
};

struct ResolvedPath {
    std::string path;
    CallOutcome result;
};

// Where the engine and the batch runs reach the file system.
class FileServices {
public:
    virtual ~FileServices() = default;
    // The folder at the path, through any links on the way; "" is the current folder.
    virtual OpenedFolder OpenFolder(const std::string& path) = 0;
    // The path of the file a path names, through a final symbolic link; else the path
    // itself. Fails for a link that leads nowhere.
    virtual ResolvedPath FollowLink(const std::string& path) = 0;
    // The system's reason for a failure in the user's language; empty for 0.
    virtual std::string ReasonText(int reason) = 0;
    // A flusher for the files of one run, kept as long as the run.
    virtual std::unique_ptr<Flusher> MakeFlusher() = 0;
    // How many written files may wait open at once for their batch, beside what the file
    // at work takes.
    virtual std::size_t FilesToKeepOpen() = 0;
};

}  // namespace velmora
