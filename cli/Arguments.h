#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commands/Commands.h"
#include "commands/FirstChoices.h"
#include "engine/Encodings.h"
#include "engine/LineModes.h"

namespace velmora::cli {

enum class Action { kRecode, kDetect, kList, kHelp, kVersion };

struct Options {
    Action action = Action::kRecode;
    // The window's choices at its first start.
    SourceChoice source = kFirstSource;  // kDetectedSource for --from auto
    Encoding target = kFirstResult;
    LineMode lineMode = kFirstLineMode;
    CommandKind command = CommandKind::kOneFile;
    std::optional<bool> keepBackup;  // unset: ask, or keep when nobody can be asked
    bool verbose = false;
    bool keepGoing = false;  // go on past a failing file
    std::vector<std::string> paths;
};

struct ParsedArguments {
    Options options;
    std::string usageError;  // empty when the arguments are valid
};

// Reads the arguments after the program name.
ParsedArguments ParseArguments(std::span<const std::string> arguments);

}  // namespace velmora::cli
