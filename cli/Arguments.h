#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/Commands.h"
#include "commands/FirstChoices.h"
#include "engine/Encodings.h"
#include "engine/LineModes.h"

namespace velmora::cli {

enum class Action { kRecode, kDetect, kDryRun, kRestore, kList, kHelp, kVersion };

struct Options {
    Action action = Action::kRecode;
    // The window's first-start choices, but each file's own source is detected: no text
    // is read in an encoding it is not in unless the user says so.
    SourceChoice source = kDetectedSource;
    Encoding target = kFirstResult;
    LineMode lineMode = kFirstLineMode;
    CommandKind command = CommandKind::kOneFile;
    std::optional<bool> keepBackup;  // unset: ask, or keep when nobody can be asked
    bool verbose = false;
    bool keepGoing = false;          // go on past a failing file
    bool quiet = false;              // nothing but failures
    bool nullEnds = false;           // each report record ends with NUL, its name as it is
    std::vector<std::string> paths;  // "-" alone: standard input to standard output
};

inline constexpr std::string_view kStandardStreams = "-";

struct ParsedArguments {
    Options options;
    std::string usageError;  // empty when the arguments are valid
};

// Reads the arguments after the program name.
ParsedArguments ParseArguments(std::span<const std::string> arguments);

}  // namespace velmora::cli
