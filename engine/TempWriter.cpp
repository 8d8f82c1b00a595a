#include "TempWriter.h"

namespace velmora {

TempWriter::TempWriter(WritableFile& file, std::size_t bufferSize) : file_(file), buffer_(bufferSize) {}

bool TempWriter::Flush() {
    // On failure the buffer stays full, so every later Put reports the failure too.
    if (!file_.Write(std::span<const std::uint8_t>(buffer_).first(used_))) return false;
    used_ = 0;
    return true;
}

bool TempWriter::Close(unsigned permissions) {
    const bool written = used_ == 0 || Flush();
    const bool committed = written && file_.Commit(permissions);
    const bool closed = file_.Close();
    return committed && closed;
}

}  // namespace velmora
