#include "engine/TempWriter.h"

namespace velmora {

TempWriter::TempWriter(WritableFile& file, std::size_t bufferSize) : file_(file), buffer_(bufferSize) {}

bool TempWriter::Flush() {
    // On failure the buffer stays full, so every later Put reports the failure too.
    if (const CallOutcome written = file_.Write(std::span<const std::uint8_t>(buffer_).first(used_)); !written) {
        failureReason_ = written.reason;
        return false;
    }
    used_ = 0;
    return true;
}

CallOutcome TempWriter::Close(const FileFacts& source) {
    CallOutcome result = kSucceeded;
    if (used_ > 0 && !Flush()) result = FailedWith(failureReason_);
    if (result) result = file_.Commit(source);
    const CallOutcome closed = file_.Close();
    return result ? closed : result;
}

}  // namespace velmora
