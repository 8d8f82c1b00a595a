#pragma once

#include <map>
#include <string>

#include "FileServices.h"

namespace velmora::testing {

// Wraps real file services and fails chosen calls: the Nth call (1-based) of an
// operation fails, or every call from then on.
class FaultyFileServices : public FileServices {
public:
    enum class Op { kOpen, kCreate, kRead, kWrite, kCommit, kCloseSource, kCloseTemp, kExists, kRemove, kLink, kRename, kReplace, kList };

    explicit FaultyFileServices(FileServices& real) : real_(real) {}

    // The nth call of op fails (and, with sticky, every later one too).
    void FailAt(Op op, int nth, bool sticky = false) { faults_[op] = {nth, sticky}; }
    int Calls(Op op) const;

    OpenedFile OpenForReading(const std::string& path) override;
    CreatedFile CreateExclusive(const std::string& path) override;
    std::string FollowLink(const std::string& path) override { return real_.FollowLink(path); }
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Link(const std::string& existing, const std::string& newPath) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Replace(const std::string& from, const std::string& to) override;
    std::vector<FolderEntry> List(const std::string& folder, std::string_view pattern) override;

    // Counts a call of op and tells whether it is to fail.
    bool ShouldFail(Op op);

private:
    struct Fault {
        int nth = 0;
        bool sticky = false;
    };
    FileServices& real_;
    std::map<Op, Fault> faults_;
    std::map<Op, int> calls_;
};

}  // namespace velmora::testing
