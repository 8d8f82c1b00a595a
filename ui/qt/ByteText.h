#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velmora {

// Paths are byte strings, widgets hold QString. Valid UTF-8 becomes its characters;
// every byte outside valid UTF-8 becomes the lone surrogate U+DC80 + (byte - 0x80),
// so any byte string comes back unchanged.
QString TextFromBytes(std::string_view bytes);
std::string BytesFromText(const QString& text);

// True when the text holds a byte that is not part of valid UTF-8.
bool HoldsRawBytes(const QString& text);

}  // namespace velmora
