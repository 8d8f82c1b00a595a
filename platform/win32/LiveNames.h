#pragma once

#include <windows.h>

#include <mutex>
#include <string_view>

namespace velmora::win32 {

// The names this program has made that hold nothing the user would miss: temporary files
// and the spare names of backups, while they are at work. A console's stop event removes
// them, so that a stop leaves no litter.

// Keeps the name in the folder (an open handle) until it is dropped.
void AddLiveName(HANDLE folder, std::wstring_view name);
// The name is the user's now, or gone, or left on purpose.
void DropLiveName(HANDLE folder, std::wstring_view name);
// Every name kept in the folder, before its handle is closed.
void DropLiveNames(HANDLE folder);

// Removes every live name, after any step at work on one has ended.
void RemoveLiveNames();

// While it lives, no live name is made, given up or removed by another thread. A stop
// event arrives on a thread of its own, so this is what keeps a rename whole.
class HeldLiveNames {
public:
    HeldLiveNames();

private:
    std::unique_lock<std::recursive_mutex> lock_;
};

}  // namespace velmora::win32
