#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Buffers.h"
#include "engine/Detector.h"
#include "engine/FileServices.h"

namespace velmora {

enum class DetectStatus { kDetected, kNotRegularFile, kCannotOpen, kCannotRead };

struct FileDetection {
    DetectStatus status = DetectStatus::kCannotOpen;
    Detection detection;         // when kDetected
    bool byteOrderMark = false;  // the file begins with the byte order mark of UTF-8 or UTF-16
    int reason = 0;              // the system's reason when the file could not be opened or read
    FileId id{};                 // of the file read, when kDetected
};

// Reads an opened file to its end and tells what it is in; kDetected or kCannotRead.
FileDetection DetectOpenedFile(ReadableFile& file, std::size_t bufferSize = kBufferSize);

// Reads the whole file of the folder, never through a link, and tells what it is in;
// changes nothing.
FileDetection DetectFileIn(Folder& folder, std::string_view name, std::size_t bufferSize = kBufferSize);

// The same for a path, through a final link as a recoding of it would go.
FileDetection DetectFile(FileServices& files, const std::string& path, std::size_t bufferSize = kBufferSize);

}  // namespace velmora
