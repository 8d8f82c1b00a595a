/*
 * Gathers bytes in a buffer and hands them to the file when it is full, and the rest in Complete,
 * which Close also runs; until then the file may lack the end of the text.
 */
#include "engine/TempWriter.h"

namespace velmora {

TempWriter::TempWriter(WritableFile& file, std::size_t bufferSize) : file_(file), buffer_(bufferSize) {}

bool TempWriter::Flush() {
    // On failure the buffer stays full, so every later Put reports the failure too.
    if (const CallOutcome written = file_.Write(std::span<const std::uint8_t>(buffer_).first(used_)); !written) {
        failureReason_ = written.reason;
        return false;
    }
    written_ += used_;
    used_ = 0;
    return true;
}

CallOutcome TempWriter::Close(const FileFacts& source) {
    CallOutcome result = Complete(source);
    if (result) result = file_.Flush();
    // The file is closed even when an earlier step failed, and the first failure is the one
    // returned.
    const CallOutcome closed = file_.Close();
    return result ? closed : result;
}

CallOutcome TempWriter::Complete(const FileFacts& source) {
    if (used_ > 0 && !Flush()) return FailedWith(failureReason_);
    return file_.Settle(source);
}

}  // namespace velmora
