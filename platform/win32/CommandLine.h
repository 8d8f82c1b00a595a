#pragma once

#include <string>
#include <vector>

namespace velmora::win32 {

// The program's arguments after its name, in UTF-8, from the wide command line.
std::vector<std::string> CommandLineArguments();

}  // namespace velmora::win32
