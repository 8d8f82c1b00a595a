#pragma once

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/FileServices.h"

namespace velmora::testing {

// Wraps real file services and fails chosen calls: the Nth call (1-based) of an
// operation fails, or every call from then on, with the given reason.
class FaultyFileServices : public FileServices {
public:
    enum class Op {
        kOpenFolder,
        kOpenSubFolder,
        kOpen,
        kCreate,
        kRead,
        kRewind,
        kWrite,
        kCommit,
        kCloseSource,
        kCloseTemp,
        kRemove,
        kLink,
        kReplace,
        kSync,
        kList,
    };

    explicit FaultyFileServices(FileServices& real) : real_(real) {}

    // The nth call of op fails (and, with sticky, every later one too).
    void FailAt(Op op, int nth, bool sticky = false, int reason = EIO) { faults_[op] = {nth, sticky, reason}; }
    int Calls(Op op) const;

    OpenedFolder OpenFolder(const std::string& path) override;
    ResolvedPath FollowLink(const std::string& path) override { return real_.FollowLink(path); }
    std::string ReasonText(int reason) override { return real_.ReasonText(reason); }
    std::unique_ptr<Flusher> MakeFlusher() override;
    std::size_t FilesToKeepOpen() override { return real_.FilesToKeepOpen(); }

    // Rearranges the entries of every listing, when set.
    std::function<void(std::vector<FolderEntry>&)> arrangeListing;
    // Runs before the nth call of op is made, on the thread that makes it: a test can hold
    // a run there, or see where it runs.
    std::function<void(Op op, int nth)> beforeCall;

    // Counts a call of op; the reason it is to fail with, or 0.
    int ShouldFail(Op op);
    // Wraps a real folder so that its calls can fail too.
    OpenedFolder Wrap(OpenedFolder opened);

private:
    struct Fault {
        int nth = 0;
        bool sticky = false;
        int reason = EIO;
    };
    FileServices& real_;
    std::map<Op, Fault> faults_;
    std::map<Op, int> calls_;
};

}  // namespace velmora::testing
