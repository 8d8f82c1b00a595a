#include "DetectFile.h"

#include <vector>

#include "Paths.h"

namespace velmora {

FileDetection DetectFileIn(Folder& folder, std::string_view name, std::size_t bufferSize) {
    OpenedFile opened = folder.OpenForReading(name);
    if (opened.status == OpenStatus::kNotRegularFile) return {DetectStatus::kNotRegularFile, {}, opened.reason};
    if (opened.status != OpenStatus::kOpened) return {DetectStatus::kCannotOpen, {}, opened.reason};
    Detector detector;
    std::vector<std::uint8_t> buffer(bufferSize);
    Result read = kSucceeded;
    for (std::size_t count = 0; (read = opened.file->Read(buffer, count)) && count > 0;)
        detector.Feed({buffer.data(), count});
    const Result closed = opened.file->Close();
    if (!read) return {DetectStatus::kCannotRead, {}, read.reason};
    if (!closed) return {DetectStatus::kCannotRead, {}, closed.reason};
    return {DetectStatus::kDetected, detector.Result(), 0, opened.file->Facts().id};
}

FileDetection DetectFile(FileServices& files, const std::string& path, std::size_t bufferSize) {
    const ResolvedPath target = files.FollowLink(path);
    if (!target.result) return {DetectStatus::kCannotOpen, {}, target.result.reason};
    OpenedFolder folder = files.OpenFolder(FolderPart(target.path));
    if (folder.status != FolderStatus::kOpened) return {DetectStatus::kCannotOpen, {}, folder.reason};
    return DetectFileIn(*folder.folder, FileNameOf(target.path), bufferSize);
}

}  // namespace velmora
