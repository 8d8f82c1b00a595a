#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The messages' texts start a new line with a CR alone; each front end ends its lines its
// own way. A CR LF stays one line break.
std::string WithLineBreaks(std::string_view text, std::string_view lineBreak);

}  // namespace velmora
