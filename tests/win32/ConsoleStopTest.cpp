/*
 * Runs the command line program on a console of its own, stops it with Ctrl+C while it waits at a
 * question, and checks its exit status, its message and the files it leaves. The order is strict:
 * wait for the temporary file, join the console, send the event, wait for the end, and read the
 * screen before leaving the console again.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/WideText.h"
#include "tests/support/DialogTexts.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using testing::FolderNames;
using testing::ReadFile;
using testing::WriteFile;
using Names = std::vector<std::string>;

constexpr std::string_view kKoi8Privet = "\xF0\xD2\xC9\xD7\xC5\xD4\n";

// Cuts the test's own path after the last backslash and appends the configured relative path, so
// the result does not depend on the current directory.
std::wstring CliPath() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    path.resize(path.find_last_of(L'\\') + 1);
    return path + win32::WideFromUtf8(VELMORA_CLI_FROM_TESTS);
}

// The text on the console's screen, rows joined, trailing blanks dropped.
std::string ScreenText() {
    // CONOUT$ names the screen of the console the process is attached to now, even where its
    // standard output is redirected.
    const HANDLE screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(screen, &info);
    // One character per cell, so 80 columns by 25 rows need 2000. Rows follow each other without a
    // break, which keeps a wrapped message searchable.
    std::wstring text(static_cast<std::size_t>(info.dwSize.X) * static_cast<std::size_t>(info.dwSize.Y), L' ');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(text.size()), {0, 0}, &read);
    ::CloseHandle(screen);
    text.resize(read);
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return win32::Utf8FromWide(text);
}

bool Exists(const std::string& path) {
    return ::GetFileAttributesW(win32::WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Stopped at the backup question, when the whole new text waits in the temporary file:
// velmora-cli runs on a console of its own, which the test joins to press Ctrl+C there.
TEST(ConsoleStop, CtrlCLeavesNoTemporaryFileAndSaysSo) {
    testing::TempFolder folder;
    const std::string path = folder / "a.txt";
    WriteFile(path, kKoi8Privet);
    // Both paths are quoted because they may contain spaces. The string is not const, as
    // CreateProcessW may write into its command line buffer.
    std::wstring command = L"\"" + CliPath() + L"\" \"" + win32::WideFromUtf8(path) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr,
                                 &startup, &process));
    // Polls for at most 600 times 50 ms, about 30 seconds.
    for (int wait = 0; wait < 600 && !Exists(folder / testing::kTemp); ++wait) ::Sleep(50);
    EXPECT_EQ(FolderNames(folder.path()), (Names{testing::kTemp, "a.txt"}));

    ::FreeConsole();
    // A process can be attached to one console at a time, so the test had to give up its own
    // first.
    ASSERT_TRUE(::AttachConsole(process.dwProcessId));
    ::SetConsoleCtrlHandler(nullptr, TRUE);  // the test itself is not stopped
    // Group 0 addresses all processes on the console, the test included, which is why it ignores
    // Ctrl+C from the line above.
    EXPECT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    const DWORD waited = ::WaitForSingleObject(process.hProcess, 30000);
    // Ends a program that did not react, so that none is left running; the check of the wait
    // result below still fails.
    if (waited != WAIT_OBJECT_0) ::TerminateProcess(process.hProcess, 1);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    // Read while still attached: the test's attachment keeps the console alive after the program
    // has ended.
    const std::string screen = ScreenText();
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    ::FreeConsole();
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    EXPECT_EQ(waited, WAIT_OBJECT_0);
    // The status Windows gives a process ended by the default Ctrl+C handling.
    EXPECT_EQ(status, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    EXPECT_NE(screen.find("velmora-cli: прервано нажатием Ctrl+C"), std::string::npos) << screen;
    EXPECT_EQ(FolderNames(folder.path()), Names{"a.txt"});
    EXPECT_EQ(ReadFile(path), kKoi8Privet);
}

}  // namespace
}  // namespace velmora
