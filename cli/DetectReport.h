#pragma once

#include <string>
#include <string_view>

#include "cli/RunCli.h"
#include "engine/Detector.h"
#include "engine/FileServices.h"

namespace velmora::cli {

struct Options;

// One line of --detect: encoding, certainty, line breaks and path (as the record names
// it), separated by tabs.
std::string DetectionLine(const Detection& detection, std::string_view path);

// "CRLF", "CR", "LF", "none" or "mixed CRLF=n CR=n LF=n".
std::string LineBreaksText(const LineBreakCounts& counts);

// --detect: reports each file (or each file the batch command would recode) as one record
// and changes nothing. An unreadable file is told on the error stream and the rest are
// still reported.
int DetectFiles(const Options& options, Console& console, FileServices& files);

}  // namespace velmora::cli
