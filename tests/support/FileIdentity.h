#pragma once

#include <cstdint>
#include <string>

namespace velmora::testing {

// Which file on the disk a name stands for, and how many names that file has.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    unsigned links = 0;
    bool SameFileAs(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
};

// The identity of the entry itself (a link is not followed); a failed test when it is missing.
FileIdentity IdentityOf(const std::string& path);

}  // namespace velmora::testing
