#include "ui/qt/SettingsStore.h"

#include <QDir>
#include <QStandardPaths>

#include "ui/qt/ByteText.h"

namespace velmora {
namespace {

QString KeyOf(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// A text with bytes outside UTF-8 (a file name, say) is kept as a byte array, which the
// INI file holds escaped, so it reads back byte for byte.
QVariant StoredForm(std::string_view text) {
    const QString shown = TextFromBytes(text);
    if (!HoldsRawBytes(shown)) return shown;
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SettingsStore::SettingsStore() : settings_(std::make_unique<QSettings>(FilePath(), QSettings::IniFormat)) {}

QString SettingsStore::FolderPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           KeyOf(settings::kFolderName);
}

QString SettingsStore::FilePath() { return FolderPath() + QLatin1Char('/') + KeyOf(settings::kFileName); }

std::string SettingsStore::ReadString(std::string_view name, std::string_view defaultText) const {
    const QString key = KeyOf(name);
    if (!settings_->contains(key)) return std::string(defaultText);
    const QVariant value = settings_->value(key);
    switch (value.typeId()) {
        case QMetaType::QString:
            return BytesFromText(value.toString());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        default:
            throw settings::SettingsError::InvalidType(name);
    }
}

void SettingsStore::WriteString(std::string_view name, std::string_view text) {
    if (!QDir().mkpath(FolderPath())) throw settings::SettingsError::CannotSetData(name);
    // Each write opens the store afresh, so an earlier failure leaves nothing behind.
    QSettings store(FilePath(), QSettings::IniFormat);
    const QString key = KeyOf(name);
    const bool existed = store.contains(key);
    const QVariant previous = store.value(key);
    store.setValue(key, StoredForm(text));
    store.sync();
    if (store.status() == QSettings::NoError) return;
    if (existed) {
        store.setValue(key, previous);
    } else {
        store.remove(key);
    }
    throw settings::SettingsError::CannotSetData(name);
}

}  // namespace velmora
