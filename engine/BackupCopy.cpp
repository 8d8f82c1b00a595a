#include "BackupCopy.h"

#include <vector>

namespace velmora {
namespace {

Result CopyBytes(ReadableFile& from, WritableFile& to, std::size_t bufferSize) {
    std::vector<std::uint8_t> buffer(bufferSize);
    for (;;) {
        std::size_t count = 0;
        if (const Result read = from.Read(buffer, count); !read) return read;
        if (count == 0) return kSucceeded;
        if (const Result written = to.Write(std::span<const std::uint8_t>(buffer).first(count)); !written)
            return written;
    }
}

}  // namespace

Result CopyToBackup(Folder& folder, std::string_view name, std::string_view backupName, const FileFacts& source,
                    std::size_t bufferSize, FileId& copyId) {
    OpenedFile original = folder.OpenForReading(name);
    if (original.status != OpenStatus::kOpened) return FailedWith(original.reason);
    // The name must still hold the text that was recoded.
    if (original.file->Facts().id != source.id) return FailedWith(0);
    CreatedFile copy = folder.CreateExclusive(backupName);
    if (copy.status != CreateStatus::kCreated) return FailedWith(copy.reason);

    Result result = CopyBytes(*original.file, *copy.file, bufferSize);
    if (result) result = copy.file->Commit(source);
    const Result closed = copy.file->Close();
    if (result) result = closed;
    (void)original.file->Close();
    if (!result) {
        (void)folder.RemoveFile(backupName);
        return result;
    }
    copyId = copy.file->Id();
    return kSucceeded;
}

}  // namespace velmora
