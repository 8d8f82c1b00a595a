/*
 * Feeds a file's bytes block by block to a Detector and returns its verdict with the file's id and
 * a byte order mark check. A path is resolved through its final link first, then the folder is
 * opened, then the name inside it. A stage that fails ends the work with a status and the system's
 * reason.
 */
#include "engine/DetectFile.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "engine/Paths.h"

namespace velmora {
namespace {

bool BeginsWithMark(std::span<const std::uint8_t> head) {
    const auto begins = [head](std::initializer_list<std::uint8_t> mark) {
        // The size test comes first, so a file shorter than the mark is never compared past its
        // end.
        return head.size() >= mark.size() && std::equal(mark.begin(), mark.end(), head.begin());
    };
    return begins({0xEF, 0xBB, 0xBF}) || begins({0xFF, 0xFE}) || begins({0xFE, 0xFF});
}

}  // namespace

FileDetection DetectOpenedFile(ReadableFile& file, std::size_t bufferSize) {
    Detector detector;
    std::vector<std::uint8_t> buffer(bufferSize);
    std::array<std::uint8_t, 3> head{};
    std::size_t headSize = 0;
    CallOutcome read = kSucceeded;
    // Ends on a failed read or on zero bytes; read keeps the last outcome, which tells the two
    // apart below.
    for (std::size_t count = 0; (read = file.Read(buffer, count)) && count > 0;) {
        // Reads may be short: with a 2-byte buffer, the third head byte comes from the second
        // read.
        for (std::size_t i = 0; i < count && headSize < head.size(); ++i) head[headSize++] = buffer[i];
        detector.Feed({buffer.data(), count});
    }
    if (!read) return {DetectStatus::kCannotRead, {}, false, read.reason};
    return {DetectStatus::kDetected, detector.Verdict(), BeginsWithMark({head.data(), headSize}), 0, file.Facts().id};
}

FileDetection DetectFileIn(Folder& folder, std::string_view name, std::size_t bufferSize) {
    OpenedFile opened = folder.OpenForReading(name);
    if (opened.status == OpenStatus::kNotRegularFile) return {DetectStatus::kNotRegularFile, {}, false, opened.reason};
    if (opened.status != OpenStatus::kOpened) return {DetectStatus::kCannotOpen, {}, false, opened.reason};
    FileDetection found = DetectOpenedFile(*opened.file, bufferSize);
    const CallOutcome closed = opened.file->Close();
    // A failed close voids a detection, but an earlier read failure keeps its own reason.
    if (found.status == DetectStatus::kDetected && !closed)
        return {DetectStatus::kCannotRead, {}, false, closed.reason};
    return found;
}

FileDetection DetectFile(FileServices& files, const std::string& path, std::size_t bufferSize) {
    const ResolvedPath target = files.FollowLink(path);
    if (!target.result) return {DetectStatus::kCannotOpen, {}, false, target.result.reason};
    OpenedFolder folder = files.OpenFolder(FolderPart(target.path));
    if (folder.status != FolderStatus::kOpened) return {DetectStatus::kCannotOpen, {}, false, folder.reason};
    return DetectFileIn(*folder.folder, FileNameOf(target.path), bufferSize);
}

}  // namespace velmora
