#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// The text with characters taken out of its middle for "…" until fits says yes: as many
// kept from its start as from its end, one more from the start when they differ. The text
// itself when it fits; "…" alone when nothing more does. A byte outside UTF-8 is one
// character, never split.
std::string ElidedInMiddle(std::string_view text, const std::function<bool(std::string_view)>& fits);

}  // namespace velmora
