#pragma once

#include <string>
#include <string_view>

#include "cli/RunCli.h"
#include "commands/Choices.h"
#include "commands/DryRunCommand.h"
#include "engine/FileServices.h"

namespace velmora::cli {

struct Options;

// One record of --dry-run, fields separated by tabs: what a run would do ("recode",
// "unchanged" or "fail"), source -> result, line breaks before -> after, the characters
// written as others ("replaced=N", with the first one's line:column, character and what is
// written for it), and the path as the record names it.
std::string DryRunLine(const DryRunFile& file, const Choices& choices, std::string_view path);

// --dry-run: reports what a recoding with these options would do to each file, and
// changes nothing. A failure the run would meet is told on the error stream as the run tells it.
int DryRunFiles(const Options& options, Console& console, FileServices& files);

}  // namespace velmora::cli
