#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Buffers.h"
#include "engine/Encodings.h"
#include "engine/FileServices.h"
#include "engine/LineModes.h"
#include "engine/UserMessages.h"

namespace velmora {

// The backup question's state; lives as long as the program.
struct BackupState {
    bool AskFlag = false;     // ask as soon as the next file is complete
    bool KeepBackup = false;  // the answer last given
};

// Asks whether to keep the source as a ".bak" copy; only No means no.
void AskBackup(UserMessages& messages, BackupState& backup);

// How the files of a command ended.
struct FileCounts {
    std::size_t recoded = 0;
    std::size_t unchanged = 0;  // in the result already, left as they were
    std::size_t failed = 0;
};

// What one command works with. A command makes one context, so that it recodes each
// file at most once: the files it has recoded, and those that replaced them, are kept.
struct RecodeContext {
    FileServices& files;
    UserMessages& messages;
    BackupState& backup;
    std::size_t bufferSize = kBufferSize;
    std::set<FileId> recoded{};  // a command begins with it empty
    bool keepGoing = false;      // a failing file does not stop the command
    FileCounts counts{};
    // When set, each text goes here in place of a temporary file and no name changes: a
    // dry run discards it, a filter passes it on.
    WritableFile* sink = nullptr;
    // Set from another thread, it stops a folder or tree run before its next file; null: never.
    const std::atomic<bool>* stop = nullptr;
};

// The error detail for a file whose encoding the detector cannot be sure of.
std::string UnsureSourceDetail(std::string_view path, SourceEncoding best, SourceEncoding runnerUp);

// Recodes the file in place through a temporary file beside it. Returns true when the
// path holds the recoded text; otherwise exactly one error has been displayed. A file
// whose source is to be detected is refused, unchanged, unless the detector is sure of
// it; one that is in the result already, with the line breaks the mode writes, is left
// as it is. A Unicode source with a character the result has no byte for, or with bytes
// that are no text, is refused before anything is replaced.
bool RecodeFile(RecodeContext& context, const std::string& path, SourceChoice source, Encoding target,
                LineMode lineMode);

// A listed file recoded into its temporary file, which waits there, the file's lock held,
// to be made durable with the rest of its batch and then put in the file's place.
struct PendingFile {
    std::string name;
    std::string path;  // as shown
    std::string tempName;
    FileFacts facts;
    std::unique_ptr<WritableFile> temp;  // written and settled, not yet durable
    TakenLock lock;
    std::uint64_t size = 0;
};

// The most files a batch keeps pending at once; each holds two descriptors.
inline constexpr std::size_t kBatchFiles = 128;

// A folder a batch run works in, the path it is shown by, and whether renames made in it
// still wait to be made durable.
struct WorkFolder {
    Folder& folder;
    std::string path;
    bool unsynced = false;
    // Where recoded files wait for their batch; null: each is put in place at once.
    std::vector<PendingFile>* pending = nullptr;
    // Puts the waiting files in place before a failure is told, so that failures come in
    // the files' order; false when an earlier file's failure stops the run, and the later
    // one goes untold.
    std::function<bool()> settle{};
};

// kStopped: left alone, as the run stops at the failure of a file before it.
enum class FileOutcome { kRecoded, kUnchanged, kSkipped, kFailed, kPending, kStopped };

// Recodes a file listed in the folder, taken by its name there and never through a link.
// A name that is no longer a plain file, or a file this command has recoded already, is
// skipped. After a failure exactly one error has been displayed, unless settle said no.
// With work.pending, a recoded file is left there (kPending) and counted once in place;
// a file another run holds is waited for only once the pending files are in place.
FileOutcome RecodeListedFile(RecodeContext& context, WorkFolder& work, std::string_view name, SourceChoice source,
                             Encoding target, LineMode lineMode);

// Puts a pending file whose temporary file is durable and closed in the file's place,
// with its backup if one is kept; counted. A name that no longer holds the file read is
// skipped. After a failure one error has been displayed.
FileOutcome PutInPlace(RecodeContext& context, WorkFolder& work, PendingFile& file);

// Removes the temporary file of a pending file that is not to be put in place.
void Discard(WorkFolder& work, PendingFile& file);

// Makes the renames made in the folder durable, if any wait; false after the error dialog.
bool SyncFolder(RecodeContext& context, WorkFolder& work);

}  // namespace velmora
