#include "DetectFile.h"

#include <vector>

namespace velmora {

FileDetection DetectFile(FileServices& files, const std::string& path, std::size_t bufferSize) {
    OpenedFile opened = files.OpenForReading(path);
    if (opened.status == OpenStatus::kNotRegularFile) return {DetectStatus::kNotRegularFile, {}};
    if (opened.status != OpenStatus::kOpened) return {DetectStatus::kCannotOpen, {}};
    Detector detector;
    std::vector<std::uint8_t> buffer(bufferSize);
    std::ptrdiff_t count = 0;
    while ((count = opened.file->Read(buffer)) > 0) detector.Feed({buffer.data(), static_cast<std::size_t>(count)});
    const bool closed = opened.file->Close();
    if (count < 0 || !closed) return {DetectStatus::kCannotRead, {}};
    return {DetectStatus::kDetected, detector.Result()};
}

}  // namespace velmora
