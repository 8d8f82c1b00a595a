#pragma once

#include <string>

namespace velmora::cli {

std::string HelpText();
// The encodings and line modes with the names they are known by.
std::string ListText();
std::string VersionText();

}  // namespace velmora::cli
