#pragma once

#include <functional>
#include <span>
#include <string>

#include "commands/Commands.h"
#include "engine/DetectFile.h"
#include "engine/Detector.h"
#include "engine/FileServices.h"
#include "engine/UserMessages.h"

namespace velmora {

// Tells what each file is in and changes nothing: each path, or each file the folder or
// tree command would recode from it. A file that cannot be read is told as an error and
// the others are still reported; no status line is set.
class DetectCommand {
public:
    using Report = std::function<void(const std::string& path, const Detection& detection)>;

    DetectCommand(FileServices& files, UserMessages& messages) : files_(files), messages_(messages) {}

    // True when every file was found and read.
    bool Run(CommandKind kind, std::span<const std::string> paths, const Report& report);

private:
    // Reports the file's detection, or shows why it could not be read; false then.
    bool Tell(const FileDetection& found, const std::string& path, const Report& report);

    FileServices& files_;
    UserMessages& messages_;
};

}  // namespace velmora
