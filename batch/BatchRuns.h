#pragma once

#include <string>

#include "engine/RecodeFile.h"

namespace velmora {

// Recodes every file of the path's folder that has the path's extension; the status
// line ends with the count. Returns true when files matched and every one was recoded.
bool RecodeFolder(RecodeContext& context, const std::string& path, SourceChoice source, Encoding target,
                  LineMode lineMode);

// The same in the path's folder and every folder below it, depth first; the status line
// ends with the file and folder counts. Returns true when files matched and none failed.
bool RecodeTree(RecodeContext& context, const std::string& path, SourceChoice source, Encoding target,
                LineMode lineMode);

}  // namespace velmora
