#include "SettingsStore.h"

#include <QDir>
#include <QStandardPaths>

#include "ByteText.h"

namespace velmora {
namespace {

std::string Message(const char* before, const QString& name, const char* after) {
    return before + name.toStdString() + after;
}

// A text with bytes outside UTF-8 (a file name, say) is kept as a byte array, which the
// INI file holds escaped, so it reads back byte for byte.
QVariant StoredForm(const QString& text) {
    if (!HoldsRawBytes(text)) return text;
    const std::string bytes = BytesFromText(text);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

SettingsStore::SettingsStore() : settings_(std::make_unique<QSettings>(FilePath(), QSettings::IniFormat)) {}

QString SettingsStore::FolderPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Velmora");
}

QString SettingsStore::FilePath() { return FolderPath() + QStringLiteral("/Velmora.conf"); }

QString SettingsStore::ReadString(const QString& name, const QString& defaultText) const {
    if (!settings_->contains(name)) return defaultText;
    const QVariant value = settings_->value(name);
    switch (value.typeId()) {
        case QMetaType::QString:
            return value.toString();
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return TextFromBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
        default:
            throw SettingsError(Message("Invalid data type for '", name, "'"));
    }
}

void SettingsStore::WriteString(const QString& name, const QString& text) {
    if (!QDir().mkpath(FolderPath())) throw SettingsError("Failed to create key ");
    // Each write opens the store afresh, so an earlier failure leaves nothing behind.
    QSettings store(FilePath(), QSettings::IniFormat);
    const bool existed = store.contains(name);
    const QVariant previous = store.value(name);
    store.setValue(name, StoredForm(text));
    store.sync();
    if (store.status() == QSettings::NoError) return;
    if (existed) {
        store.setValue(name, previous);
    } else {
        store.remove(name);
    }
    throw SettingsError(Message("Failed to set data for '", name, "'"));
}

}  // namespace velmora
