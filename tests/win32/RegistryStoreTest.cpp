/*
 * Tests RegistryStore on a real key under the current user, with plain registry calls playing the
 * other program that writes or reads the same values. The fixture deletes the key before and after
 * each test, and Put writes raw values of any type through a handle opened on first use. A test
 * puts its values in place, builds a store on the key and checks what it reads or writes; refusals
 * arrive as SettingsError, whose text names the value.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/win32/KeyAccess.h"
#include "ui/win32/RegistryStore.h"

namespace velmora {
namespace {

// The tests share this one key and delete it as they start, so two runs at the same time would
// disturb each other.
constexpr wchar_t kKey[] = L"Software\\Velmora\\Tests\\Store";

// A key of its own under the current user, removed afterwards.
class Registry : public ::testing::Test {
protected:
    Registry() { ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
    ~Registry() override {
        // Full access comes back first, because a test may leave the key read-only and the
        // deletion would then be refused. The handle is closed before the deletion, since a
        // deleted key lingers until its last handle is closed.
        testing::SetKeyAccess(kKey, testing::kFullAccess);
        if (raw_) ::RegCloseKey(raw_);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    }
    // The key as another program sees it.
    HKEY Raw() {
        // Opened only when asked for, so a test that needs the key made in another way, such as a
        // volatile one, can create it first.
        if (!raw_) ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw_, nullptr);
        return raw_;
    }
    // The size counts bytes, not characters. A failed ASSERT here leaves only Put, and the test
    // goes on.
    void Put(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(::RegSetValueExW(Raw(), name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }

private:
    HKEY raw_ = nullptr;
};

TEST_F(Registry, ReadingRules) {
    Put(L"empty", REG_DWORD, nullptr, 0);
    // Five characters and the closing zero make 12 bytes; the read has to end at the zero in the
    // middle and give "ab".
    Put(L"zeroes", REG_SZ, L"ab\0cd", 12);
    Put(L"expand", REG_EXPAND_SZ, L"%TEMP%\\Отчёт", 26);
    const DWORD number = 7;
    Put(L"number", REG_DWORD, &number, sizeof number);
    const RegistryStore store(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(store.ReadString("missing", "KOI8-R"), "KOI8-R");
    // A value that exists but holds no bytes reads as empty text, whatever its type; the fallback
    // is for a missing value only.
    EXPECT_EQ(store.ReadString("empty", "KOI8-R"), "");
    EXPECT_EQ(store.ReadString("zeroes", "x"), "ab");
    EXPECT_EQ(store.ReadString("expand", "x"), "%TEMP%\\Отчёт");
    try {
        store.ReadString("number", "x");
        ADD_FAILURE() << "a number was read as text";
    } catch (const settings::SettingsError& error) {
        EXPECT_STREQ(error.what(), "Invalid data type for 'number'");
    }
}

// Each write replaces the value whatever its type, as a string without a closing zero.
TEST_F(Registry, WritesStoreStringsAtOnceAndReadBackWhole) {
    const DWORD number = 7;
    Put(L"destination", REG_DWORD, &number, sizeof number);
    RegistryStore store(HKEY_CURRENT_USER, kKey);
    const std::string name = "C:\\Тексты\\日本語 \xF0\x9F\x93\x84.txt";
    store.WriteString("filename", name);
    store.WriteString("destination", "Транслит");
    store.WriteString("source", "");

    DWORD type = 0;
    // The value comes back without a closing zero, so the zero-filled array supplies it: eight
    // letters take 16 of the 32 bytes.
    wchar_t data[16] = {};
    DWORD size = sizeof data;
    ASSERT_EQ(::RegQueryValueExW(Raw(), L"destination", nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(data), L"Транслит");

    // A second store shows that the values come from the registry and not from the object that
    // wrote them.
    const RegistryStore again(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(again.ReadString("filename", ""), name);
    EXPECT_EQ(again.ReadString("destination", ""), "Транслит");
    EXPECT_EQ(again.ReadString("source", "KOI8-R"), "");
}

// An earlier 8-bit program stored Windows-1251 bytes; the registry keeps them as UTF-16.
TEST_F(Registry, ValuesOfAn8BitProgramReadRight) {
    if (::GetACP() != 1251) GTEST_SKIP() << "the system's 8-bit code page is not Windows-1251";
    const char ansi[] = "C:\\\xD2\xE5\xEA\xF1\xF2\xFB\\\xCE\xF2\xF7\xB8\xF2.txt";  // C:\Тексты\Отчёт.txt
    ASSERT_EQ(::RegSetValueExA(Raw(), "filename", 0, REG_SZ, reinterpret_cast<const BYTE*>(ansi), sizeof ansi - 1),
              ERROR_SUCCESS);
    const RegistryStore store(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(store.ReadString("filename", ""), "C:\\Тексты\\Отчёт.txt");
}

// A key under a volatile one cannot be made lasting, so every write fails to create it.
TEST_F(Registry, AKeyThatCannotBeCreatedFailsEachWrite) {
    HKEY volatileKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                &volatileKey, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(volatileKey);
    const std::wstring below = std::wstring(kKey) + L"\\Velmora";
    RegistryStore store(HKEY_CURRENT_USER, below);
    // With its key absent the store is still built and reads give the fallback; only a write
    // reports the trouble.
    EXPECT_EQ(store.ReadString("source", "KOI8-R"), "KOI8-R");
    try {
        store.WriteString("source", "Windows");
        ADD_FAILURE() << "the write did not fail";
    } catch (const settings::SettingsError& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'source'");
    }
}

// Everyone may read the key and no one change it: its values still show, and each write
// names the value it could not set.
TEST_F(Registry, AReadOnlyKeyIsReadAndEachWriteNamesItsValue) {
    Put(L"source", REG_SZ, L"Windows", sizeof L"Windows");
    ASSERT_TRUE(testing::SetKeyAccess(kKey, testing::kReadOnly));
    RegistryStore store(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(store.ReadString("source", "KOI8-R"), "Windows");
    // One name exists and the other does not, so both replacing a value and adding one are tried.
    for (const char* name : {"source", "filename"}) {
        try {
            store.WriteString(name, "UTF-8");
            ADD_FAILURE() << "the write of " << name << " did not fail";
        } catch (const settings::SettingsError& error) {
            EXPECT_EQ(error.what(), std::string("Failed to set data for '") + name + "'");
        }
    }
    EXPECT_EQ(store.ReadString("source", "KOI8-R"), "Windows");
}

}  // namespace
}  // namespace velmora
