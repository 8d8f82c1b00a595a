#include "FaultyFileServices.h"

namespace velmora::testing {
namespace {

using Op = FaultyFileServices::Op;

class FaultyReadable : public ReadableFile {
public:
    FaultyReadable(std::unique_ptr<ReadableFile> real, FaultyFileServices& faults)
        : real_(std::move(real)), faults_(faults) {}
    std::ptrdiff_t Read(std::span<std::uint8_t> buffer) override {
        return faults_.ShouldFail(Op::kRead) ? -1 : real_->Read(buffer);
    }
    unsigned Permissions() const override { return real_->Permissions(); }
    bool Close() override {
        const bool closed = real_->Close();
        return !faults_.ShouldFail(Op::kCloseSource) && closed;
    }

private:
    std::unique_ptr<ReadableFile> real_;
    FaultyFileServices& faults_;
};

class FaultyWritable : public WritableFile {
public:
    FaultyWritable(std::unique_ptr<WritableFile> real, FaultyFileServices& faults)
        : real_(std::move(real)), faults_(faults) {}
    bool Write(std::span<const std::uint8_t> bytes) override {
        return !faults_.ShouldFail(Op::kWrite) && real_->Write(bytes);
    }
    bool Commit(unsigned permissions) override {
        return !faults_.ShouldFail(Op::kCommit) && real_->Commit(permissions);
    }
    bool Close() override {
        const bool closed = real_->Close();
        return !faults_.ShouldFail(Op::kCloseTemp) && closed;
    }

private:
    std::unique_ptr<WritableFile> real_;
    FaultyFileServices& faults_;
};

}  // namespace

int FaultyFileServices::Calls(Op op) const {
    const auto it = calls_.find(op);
    return it == calls_.end() ? 0 : it->second;
}

bool FaultyFileServices::ShouldFail(Op op) {
    const int call = ++calls_[op];
    const auto it = faults_.find(op);
    if (it == faults_.end()) return false;
    return call == it->second.nth || (it->second.sticky && call > it->second.nth);
}

OpenedFile FaultyFileServices::OpenForReading(const std::string& path) {
    if (ShouldFail(Op::kOpen)) return {};
    OpenedFile opened = real_.OpenForReading(path);
    if (opened.file) opened.file = std::make_unique<FaultyReadable>(std::move(opened.file), *this);
    return opened;
}

CreatedFile FaultyFileServices::CreateExclusive(const std::string& path) {
    if (ShouldFail(Op::kCreate)) return {};
    CreatedFile created = real_.CreateExclusive(path);
    if (created.file) created.file = std::make_unique<FaultyWritable>(std::move(created.file), *this);
    return created;
}

bool FaultyFileServices::Exists(const std::string& path) { return !ShouldFail(Op::kExists) && real_.Exists(path); }
bool FaultyFileServices::Remove(const std::string& path) { return !ShouldFail(Op::kRemove) && real_.Remove(path); }
bool FaultyFileServices::Link(const std::string& existing, const std::string& newPath) {
    return !ShouldFail(Op::kLink) && real_.Link(existing, newPath);
}
bool FaultyFileServices::Rename(const std::string& from, const std::string& to) {
    return !ShouldFail(Op::kRename) && real_.Rename(from, to);
}
bool FaultyFileServices::Replace(const std::string& from, const std::string& to) {
    return !ShouldFail(Op::kReplace) && real_.Replace(from, to);
}
std::vector<FolderEntry> FaultyFileServices::List(const std::string& folder, std::string_view pattern) {
    if (ShouldFail(Op::kList)) return {};
    return real_.List(folder, pattern);
}

}  // namespace velmora::testing
