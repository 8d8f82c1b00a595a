#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <stdexcept>

namespace velmora {

// A failure of the settings store, with the message the user sees.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-user store of remembered texts: Velmora/Velmora.conf under the XDG config
// folder, one string value per name at the top level.
class SettingsStore {
public:
    // Opens the store; a store that cannot be opened is not reported here.
    SettingsStore();

    // The stored text; the default when the value is missing. Throws SettingsError
    // when the value is not a plain string.
    QString ReadString(const QString& name, const QString& defaultText) const;
    // Stores the text and makes it durable at once. Throws SettingsError on failure,
    // leaving the stored value as it was.
    void WriteString(const QString& name, const QString& text);

    static QString FolderPath();
    static QString FilePath();

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace velmora
