#include "commands/DetectCommand.h"

#include <vector>

#include "batch/RunFiles.h"
#include "engine/DetectFile.h"
#include "engine/Paths.h"
#include "engine/Texts.h"

namespace velmora {
namespace {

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

bool DetectCommand::Tell(const FileDetection& found, const std::string& path, const Report& report) {
    if (found.status == DetectStatus::kDetected) {
        report(path, found.detection);
        return true;
    }
    messages_.DisplayFailure(texts::kErrorCaption, texts::kIoError, std::string(FailureDetail(found.status)) + path,
                             files_.ReasonText(found.reason));
    return false;
}

// A folder or tree command walks the files its run would recode, each taken by its name in
// its folder as the run takes it; a file that cannot be read does not stop it.
bool DetectCommand::Run(CommandKind kind, std::span<const std::string> paths, const Report& report) {
    bool allRead = true;
    const auto detectEach = [&](Folder& folder, const std::string& folderPath, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            allRead = Tell(DetectFileIn(folder, name), JoinPath(folderPath, name), report) && allRead;
        return true;
    };
    for (const std::string& path : paths) {
        if (kind == CommandKind::kOneFile) {
            allRead = Tell(DetectFile(files_, path), path, report) && allRead;
        } else if (!WalkRunFiles(files_, messages_, path, kind == CommandKind::kTree, detectEach).complete) {
            allRead = false;
        }
    }
    return allRead;
}

}  // namespace velmora
