#pragma once

#include <cstdint>
#include <vector>

#include "engine/RecodeFile.h"

namespace velmora {

// More bytes than this a batch takes only as its one file.
inline constexpr std::uint64_t kBatchBytes = 32 << 20;

// The recoded files of one folder that wait in their temporary files, so that one flush
// makes them all durable: at most kBatchFiles files (fewer where few descriptors may be
// open) or kBatchBytes bytes, so that the room and the descriptors they take stay bounded.
// While it lives, work's pending files and its settle are its own.
class FileBatch {
public:
    // mostFiles: how many may wait at once, at most kBatchFiles.
    FileBatch(RecodeContext& context, WorkFolder& work, Flusher& flusher, std::size_t mostFiles);
    // Removes the temporary files of those never put in place.
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    bool Full() const;
    // Flushes the waiting files together, then renames each over its file in the listing's
    // order, then syncs the folder. A failed flush fails every file of the batch before any
    // name moves; the first failing rename stops the rest, unless the command goes on.
    // False when the run is to stop.
    bool Settle();

    int Done() const { return done_; }  // files put in place
    bool Failed() const { return failed_; }

private:
    bool FlushAll();
    void DiscardFrom(std::size_t first);

    RecodeContext& context_;
    WorkFolder& work_;
    Flusher& flusher_;
    std::size_t mostFiles_;
    std::vector<PendingFile> pending_;
    bool settling_ = false;
    int done_ = 0;
    bool failed_ = false;
};

}  // namespace velmora
