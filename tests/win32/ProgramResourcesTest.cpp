/*
 * Opens the two built programs as files, without running them, and checks the version and the
 * manifest embedded in each. Both tests loop over the same relative paths, which Beside turns into
 * full paths next to the test program. The version test copies the version block into a buffer and
 * queries it there; the manifest test loads the program as data and searches the manifest's bytes.
 * A failed ASSERT ends its test at once, so a program later in the list is then not looked at.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/win32/WideText.h"

namespace velmora {
namespace {

// The built programs, found from the test program's own folder.
std::wstring Beside(const char* relative) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    std::wstring path = self.substr(0, self.find_last_of(L'\\') + 1) + win32::WideFromUtf8(relative);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

const char* const kPrograms[] = {VELMORA_GUI_FROM_TESTS, VELMORA_CLI_FROM_TESTS};

std::string StringValue(const std::string& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\041904B0\\" + std::wstring(name);
    // The value found points into block and is copied out by the conversion, so block must live
    // only through this call. An absent or empty value gives "(none)", which then shows in the
    // failed comparison.
    if (!::VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return "(none)";
    return win32::Utf8FromWide(static_cast<const wchar_t*>(value));
}

// Both programs carry the project's one version, as numbers and as text.
TEST(ProgramResources, EachProgramCarriesTheProjectsVersion) {
    for (const char* program : kPrograms) {
        SCOPED_TRACE(program);
        const std::wstring path = Beside(program);
        const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
        ASSERT_GT(size, 0u);
        std::string block(size, '\0');
        ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
        void* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", &fixed, &length));
        const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
        // Each 32-bit half holds two numbers: 0x00010002 and 0x00030000 give "1.2.3". The lowest
        // word is left out, so the expected version has three parts.
        const std::string numbers = std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
                                    std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
                                    std::to_string(HIWORD(info->dwFileVersionLS));
        EXPECT_EQ(numbers, VELMORA_VERSION);
        EXPECT_EQ(info->dwProductVersionMS, info->dwFileVersionMS);
        EXPECT_EQ(StringValue(block, L"FileVersion"), VELMORA_VERSION);
        EXPECT_EQ(StringValue(block, L"ProductVersion"), VELMORA_VERSION);
        EXPECT_EQ(StringValue(block, L"ProductName"), "Velmora");
    }
}

// Both programs ask for their own scaling on every screen and for the controls' visual styles.
TEST(ProgramResources, EachProgramHasItsManifest) {
    for (const char* program : kPrograms) {
        SCOPED_TRACE(program);
        const HMODULE module = ::LoadLibraryExW(Beside(program).c_str(), nullptr,
                                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);
        const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
        ASSERT_NE(found, nullptr);
        const auto* data = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
        // The size comes from the resource itself, since its bytes need not end in a zero.
        const std::string manifest(data, ::SizeofResource(module, found));
        for (const char* part :
             {"PerMonitorV2", "Microsoft.Windows.Common-Controls", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
            EXPECT_NE(manifest.find(part), std::string::npos) << part;
        ::FreeLibrary(module);
    }
}

}  // namespace
}  // namespace velmora
