#pragma once

#include <QSettings>
#include <QString>
#include <memory>

#include "ui/Settings.h"

namespace velmora {

// The per-user store of remembered texts: Velmora/Velmora.conf under the XDG config
// folder, one value per name at the top level.
class SettingsStore final : public settings::Store {
public:
    // Opens the store; a store that cannot be opened is not reported here.
    SettingsStore();

    // A value stored as a byte array (a name outside UTF-8) reads back byte for byte.
    std::string ReadString(std::string_view name, std::string_view defaultText) const override;
    void WriteString(std::string_view name, std::string_view text) override;

    static QString FolderPath();
    static QString FilePath();

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace velmora
