#pragma once

#include <functional>
#include <string>

#include "engine/RecodeFile.h"

namespace velmora {

// Recodes every file of the path's folder that has the path's extension; the status
// line ends with the count. Returns true when files matched and every one was recoded.
bool RecodeFolder(RecodeContext& context, const std::string& path, SourceChoice source, Encoding result,
                  LineMode lineMode);

// The same in the path's folder and every folder below it, depth first; the status line
// ends with the file and folder counts. Returns true when files matched and none failed.
bool RecodeTree(RecodeContext& context, const std::string& path, SourceChoice source, Encoding result,
                LineMode lineMode);

// What a folder run (tree false) or a tree run on the path would recode, with the same
// checks, errors and final status line, given to visit in order instead of recoded. The
// walk stops where visit returns false. Returns true when files matched and none failed.
using VisitFile = std::function<bool(const std::string& path)>;
bool VisitRunFiles(RecodeContext& context, const std::string& path, bool tree, const VisitFile& visit);

}  // namespace velmora
