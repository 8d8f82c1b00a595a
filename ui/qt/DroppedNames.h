#pragma once

#include <QList>
#include <QUrl>
#include <string>
#include <vector>

namespace velmora {

// The local file names of dropped URLs as byte strings, in the drop's order; URLs that
// name no local file are left out. Percent escapes are undone byte for byte, so a name
// that is not UTF-8 keeps its bytes.
std::vector<std::string> DroppedNames(const QList<QUrl>& urls);

}  // namespace velmora
