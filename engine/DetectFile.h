#pragma once

#include <cstddef>
#include <string>

#include "Buffers.h"
#include "Detector.h"
#include "FileServices.h"

namespace velmora {

enum class DetectStatus { kDetected, kNotRegularFile, kCannotOpen, kCannotRead };

struct FileDetection {
    DetectStatus status = DetectStatus::kCannotOpen;
    Detection detection;  // when kDetected
};

// Reads the whole file through the file services and tells what it is in; changes nothing.
FileDetection DetectFile(FileServices& files, const std::string& path, std::size_t bufferSize = kBufferSize);

}  // namespace velmora
