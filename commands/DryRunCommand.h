#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "commands/Choices.h"
#include "commands/Commands.h"
#include "engine/Detector.h"
#include "engine/FileServices.h"
#include "engine/RecodeFile.h"
#include "engine/Substitutions.h"
#include "engine/UserMessages.h"

namespace velmora {

// What a run would do with one file.
struct DryRunFile {
    FileOutcome outcome = FileOutcome::kFailed;  // kFailed: the run's own error has been shown
    Detection detected;                          // the file as the detector reads it
    std::optional<SourceEncoding> readAs;        // the source the text would be read in
    LineBreakCounts after;                       // in the result, in 16-bit units for UNICODE
    Substitutions substitutions;                 // for an 8-bit source
};

// Runs the command's own recoding of each file into a sink that discards the text, so
// that what it reports is what a run does, and changes nothing: no temporary file, no
// backup, no question. Goes on past a failing file.
class DryRunCommand {
public:
    using Report = std::function<void(const std::string& path, const DryRunFile& file)>;

    DryRunCommand(FileServices& files, UserMessages& messages) : files_(files), messages_(messages) {}

    // True when the run would recode or leave as it is every file.
    bool Run(CommandKind kind, std::span<const std::string> paths, const Choices& choices, const Report& report);

private:
    FileServices& files_;
    UserMessages& messages_;
};

}  // namespace velmora
