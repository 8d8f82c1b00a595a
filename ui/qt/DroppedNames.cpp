/*
 * Reads each local URL's path in its encoded form and decodes it straight to bytes, so no trip
 * through QString can alter a name.
 */
#include "ui/qt/DroppedNames.h"

namespace velmora {

std::vector<std::string> DroppedNames(const QList<QUrl>& urls) {
    std::vector<std::string> names;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        names.emplace_back(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return names;
}

}  // namespace velmora
