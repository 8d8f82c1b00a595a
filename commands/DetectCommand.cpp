#include "commands/DetectCommand.h"

#include "batch/BatchRuns.h"
#include "engine/DetectFile.h"
#include "engine/RecodeFile.h"
#include "engine/Texts.h"

namespace velmora {
namespace {

// The folder and tree walks end with a status line of files done, which says nothing of
// a command that recodes none.
class WithoutStatus final : public UserMessages {
public:
    explicit WithoutStatus(UserMessages& messages) : messages_(messages) {}
    void SetStatus(std::string_view) override {}
    void FileBegins(std::string_view) override {}
    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override {
        messages_.Display(caption, kind, detail);
    }
    void DisplayFailure(std::string_view caption, std::string_view kind, std::string_view detail,
                        std::string_view reason) override {
        messages_.DisplayFailure(caption, kind, detail, reason);
    }
    Answer AskYesNo(std::string_view caption, std::string_view text) override { return messages_.AskYesNo(caption, text); }

private:
    UserMessages& messages_;
};

std::string_view FailureDetail(DetectStatus status) {
    switch (status) {
        case DetectStatus::kNotRegularFile:
            return texts::kNotRegularFile;
        case DetectStatus::kCannotRead:
            return texts::kCannotRead;
        case DetectStatus::kCannotOpen:
        case DetectStatus::kDetected:
            break;
    }
    return texts::kCannotOpen;
}

}  // namespace

bool DetectCommand::DetectOne(const std::string& path, const Report& report) {
    const FileDetection found = DetectFile(files_, path);
    if (found.status == DetectStatus::kDetected) {
        report(path, found.detection);
        return true;
    }
    messages_.DisplayFailure(texts::kErrorCaption, texts::kIoError, std::string(FailureDetail(found.status)) + path,
                             files_.Describe(found.reason));
    return false;
}

// The walks take a recoding context; its backup question is never asked, for no file is
// recoded.
bool DetectCommand::Run(CommandKind kind, std::span<const std::string> paths, const Report& report) {
    WithoutStatus messages(messages_);
    BackupState neverAsked;
    RecodeContext context{files_, messages, neverAsked};
    bool allRead = true;
    for (const std::string& path : paths) {
        if (kind == CommandKind::kOneFile) {
            allRead = DetectOne(path, report) && allRead;
            continue;
        }
        const auto visit = [&](const std::string& file) {
            allRead = DetectOne(file, report) && allRead;
            return true;
        };
        if (!VisitRunFiles(context, path, kind == CommandKind::kTree, visit)) allRead = false;
    }
    return allRead;
}

}  // namespace velmora
