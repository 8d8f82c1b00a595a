/*
 * Converts between byte strings and QString, hiding each invalid byte in a lone low surrogate on
 * the way in and restoring it on the way out.
 */
#include "ui/qt/ByteText.h"

#include <cstddef>
#include <cstdint>

#include "engine/Utf8.h"
#include "ui/Utf8Sequences.h"

namespace velmora {
namespace {

// Added to the whole byte, so 0x80 becomes 0xDC80 and 0xFF becomes 0xDCFF. ASCII bytes are valid
// UTF-8 and do not come this way.
constexpr char16_t kRawByteBase = 0xDC00;

bool IsRawByteUnit(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

void AppendUtf8(std::string& out, char32_t code) {
    std::uint8_t bytes[4];
    out.append(reinterpret_cast<const char*>(bytes), EncodeUtf8(code, bytes));
}

}  // namespace

QString TextFromBytes(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        const std::size_t length = ValidSequenceLength(bytes);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(bytes[0]);
            text += QChar(static_cast<char16_t>(kRawByteBase + byte));
            bytes.remove_prefix(1);
        } else {
            text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
            bytes.remove_prefix(length);
        }
    }
    return text;
}

std::string BytesFromText(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (IsRawByteUnit(unit)) {
            bytes += static_cast<char>(unit - kRawByteBase);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            AppendUtf8(bytes, QChar::ReplacementCharacter);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

bool HoldsRawBytes(const QString& text) {
    for (const QChar character : text) {
        if (IsRawByteUnit(character.unicode())) return true;
    }
    return false;
}

}  // namespace velmora
