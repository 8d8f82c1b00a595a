#pragma once

#include <string>
#include <string_view>

namespace velmora::cli {

// A name as one field of a one-line record: as it is, unless it holds a control character
// (a tab, a line break…) or an apostrophe. Such a name is written in the shell's quoting,
// as ls quotes it, so that pasting it back gives the name: a line break between a and b is
// 'a'$'\n''b', an apostrophe 'it'\''s'.
std::string QuotedName(std::string_view name);

// How a report's records name their files and end: quoted, each on a line of its own, or
// (-z) as they are, each ended by NUL.
struct RecordStyle {
    bool nullEnds = false;
    std::string Name(std::string_view name) const { return nullEnds ? std::string(name) : QuotedName(name); }
    char End() const { return nullEnds ? '\0' : '\n'; }
};

}  // namespace velmora::cli
