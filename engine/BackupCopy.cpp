/*
 * Copies a file's bytes through one buffer into an output the caller has already opened, and
 * commits that output only after the whole copy succeeded.
 */
#include "engine/BackupCopy.h"

#include <vector>

namespace velmora {
namespace {

CallOutcome CopyBytes(ReadableFile& from, WritableFile& to, std::size_t bufferSize) {
    // The size must be above zero: a read count of 0 is taken as the end of the file.
    std::vector<std::uint8_t> buffer(bufferSize);
    for (;;) {
        std::size_t count = 0;
        if (const CallOutcome read = from.Read(buffer, count); !read) return read;
        if (count == 0) return kSucceeded;
        if (const CallOutcome written = to.Write(std::span<const std::uint8_t>(buffer).first(count)); !written)
            return written;
    }
}

}  // namespace

CallOutcome CopyInto(Folder& folder, std::string_view name, WritableFile& copy, const FileFacts& source,
                     std::size_t bufferSize) {
    OpenedFile original = folder.OpenForReading(name);
    if (original.status != OpenStatus::kOpened) return FailedWith(original.reason);
    // The id is taken from the opened file, so the file checked is the very one copied, even if
    // the name changes hands later.
    CallOutcome result =
        original.file->Facts().id == source.id ? CopyBytes(*original.file, copy, bufferSize) : FailedWith(0);
    if (result) result = copy.Commit(source);
    (void)original.file->Close();
    return result;
}

}  // namespace velmora
