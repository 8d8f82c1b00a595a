#include "ui/Utf8Sequences.h"

#include <cstdint>

#include "engine/Utf8.h"

namespace velmora {

std::size_t ValidSequenceLength(std::string_view bytes) {
    return DecodeUtf8({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}).length;
}

std::size_t CharacterCount(std::string_view bytes) {
    std::size_t count = 0;
    while (!bytes.empty()) {
        const std::size_t length = ValidSequenceLength(bytes);
        bytes.remove_prefix(length == 0 ? 1 : length);
        ++count;
    }
    return count;
}

}  // namespace velmora
