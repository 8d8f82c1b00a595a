#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/Settings.h"

namespace velmora {

// The remembered texts as string values of one registry key under the current user, in
// UTF-8 inside. Values an 8-bit program stored are read right, for the registry keeps
// every string in UTF-16.
class RegistryStore final : public settings::Store {
public:
    explicit RegistryStore(HKEY root = HKEY_CURRENT_USER, std::wstring keyPath = settings::kRegistryKey);
    ~RegistryStore() override;
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // The default when the value is missing; empty when it holds no data; a string's
    // text up to its first zero.
    std::string ReadString(std::string_view name, std::string_view defaultText) const override;
    void WriteString(std::string_view name, std::string_view text) override;

private:
    HKEY root_;
    std::wstring keyPath_;
    HKEY key_ = nullptr;
};

}  // namespace velmora
