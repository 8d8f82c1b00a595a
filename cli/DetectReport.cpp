#include "DetectReport.h"

#include "Arguments.h"
#include "BatchRuns.h"
#include "ConsoleMessages.h"
#include "DetectFile.h"
#include "Texts.h"

namespace velmora::cli {
namespace {

std::string LineBreaksText(const LineBreakCounts& counts) {
    const int kinds = (counts.crlf > 0) + (counts.cr > 0) + (counts.lf > 0);
    if (kinds == 0) return "none";
    if (kinds == 1) return counts.crlf > 0 ? "CRLF" : counts.cr > 0 ? "CR" : "LF";
    std::string text("mixed CRLF=");
    text.append(std::to_string(counts.crlf)).append(" CR=").append(std::to_string(counts.cr));
    return text.append(" LF=").append(std::to_string(counts.lf));
}

// Errors go to the console; the status lines of a batch listing are left out of the report.
class ErrorsOnly final : public UserMessages {
public:
    explicit ErrorsOnly(UserMessages& console) : console_(console) {}
    void SetStatus(std::string_view) override {}
    void FileBegins(std::string_view) override {}
    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override {
        console_.Display(caption, kind, detail);
    }
    void DisplayFailure(std::string_view caption, std::string_view kind, std::string_view detail,
                        std::string_view reason) override {
        console_.DisplayFailure(caption, kind, detail, reason);
    }
    int AskYesNo(std::string_view caption, std::string_view text) override { return console_.AskYesNo(caption, text); }

private:
    UserMessages& console_;
};

// Reports one file; false when it could not be read.
bool ReportFile(const std::string& path, Console& console, FileServices& files, UserMessages& messages) {
    const FileDetection found = DetectFile(files, path);
    std::string detail;
    switch (found.status) {
        case DetectStatus::kDetected:
            console.out << DetectionLine(found.detection, path) << '\n' << std::flush;
            return true;
        case DetectStatus::kNotRegularFile:
            detail.append(texts::kNotRegularFile);
            break;
        case DetectStatus::kCannotOpen:
            detail.append(texts::kCannotOpen);
            break;
        case DetectStatus::kCannotRead:
            detail.append(texts::kCannotRead);
            break;
    }
    messages.DisplayFailure(texts::kErrorCaption, texts::kIoError, detail.append(path), files.Describe(found.reason));
    return false;
}

}  // namespace

std::string DetectionLine(const Detection& detection, std::string_view path) {
    std::string line(DetectedName(detection));
    line += '\t';
    if (detection.sure) {
        line += "sure";
    } else {
        // Unknown text has no runner-up: its best guess is named.
        line.append("unsure:").append(
            NameOf(detection.form == TextForm::kUnknown ? detection.encoding : detection.runnerUp));
    }
    line.append("\t").append(LineBreaksText(detection.lineBreaks)).append("\t").append(path);
    return line;
}

int DetectFiles(const Options& options, Console& console, FileServices& files) {
    ConsoleMessages consoleMessages(console.out, console.err, nullptr, ConsoleOptions{});
    ErrorsOnly messages(consoleMessages);
    BackupState backup;
    RecodeContext context{files, messages, backup};
    bool allRead = true;
    const auto report = [&](const std::string& path) {
        allRead = ReportFile(path, console, files, messages) && allRead;
        return true;
    };
    for (const std::string& path : options.paths) {
        if (options.command == CommandKind::kOneFile) {
            report(path);
        } else if (!VisitRunFiles(context, path, options.command == CommandKind::kTree, report)) {
            allRead = false;
        }
    }
    return allRead ? kExitRecoded : kExitFailed;
}

}  // namespace velmora::cli
