#include "platform/win32/LiveNames.h"

#include <winternl.h>

#include <string>
#include <vector>

#include "platform/win32/SystemCalls.h"

namespace velmora::win32 {
namespace {

struct LiveName {
    HANDLE folder;
    std::wstring name;
};

std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
}

std::vector<LiveName>& Names() {
    static std::vector<LiveName> names;
    return names;
}

}  // namespace

HeldLiveNames::HeldLiveNames() : lock_(Lock()) {}

void AddLiveName(HANDLE folder, std::wstring_view name) {
    const HeldLiveNames held;
    Names().push_back({folder, std::wstring(name)});
}

void DropLiveName(HANDLE folder, std::wstring_view name) {
    const HeldLiveNames held;
    std::erase_if(Names(), [&](const LiveName& live) { return live.folder == folder && live.name == name; });
}

void DropLiveNames(HANDLE folder) {
    const HeldLiveNames held;
    std::erase_if(Names(), [&](const LiveName& live) { return live.folder == folder; });
}

// The real calls, whatever a test has put in the seam: this runs as the program ends.
void RemoveLiveNames() {
    const HeldLiveNames held;
    SystemCalls& calls = RealSystemCalls();
    for (const LiveName& live : Names()) {
        // A temporary file still being written is open without sharing but deletion:
        // its name goes as the program's handles close.
        const HANDLE file =
            calls.OpenAt(live.folder, live.name, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         FILE_OPEN, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT);
        if (file == INVALID_HANDLE_VALUE) continue;
        calls.MarkDeleted(file);
        calls.Close(file);
    }
    Names().clear();
}

}  // namespace velmora::win32
