/*
 * Runs the detection over the given paths and prints one tab-separated record per file as soon as
 * its result arrives. DetectFiles hands DetectCommand a callback that joins the line from
 * DetectionLine with the name and ending of the record style; the command's result decides the
 * exit code.
 */
#include "cli/DetectReport.h"

#include "cli/Arguments.h"
#include "cli/ConsoleMessages.h"
#include "cli/QuotedName.h"
#include "commands/DetectCommand.h"

namespace velmora::cli {

std::string LineBreaksText(const LineBreakCounts& counts) {
    // Each comparison adds 0 or 1. With crlf 3, cr 0 and lf 1, kinds is 2 and the text is "mixed
    // CRLF=3 CR=0 LF=1".
    const int kinds = (counts.crlf > 0) + (counts.cr > 0) + (counts.lf > 0);
    if (kinds == 0) return "none";
    if (kinds == 1) return counts.crlf > 0 ? "CRLF" : counts.cr > 0 ? "CR" : "LF";
    std::string text("mixed CRLF=");
    text.append(std::to_string(counts.crlf)).append(" CR=").append(std::to_string(counts.cr));
    return text.append(" LF=").append(std::to_string(counts.lf));
}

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
    // The path comes last and as given: under nullEnds it may hold raw tabs, and the three fields
    // before it can still be split off.
    line.append("\t").append(LineBreaksText(detection.lineBreaks)).append("\t").append(path);
    return line;
}

int DetectFiles(const Options& options, Console& console, FileServices& files) {
    ConsoleMessages messages(console.out, console.err, nullptr, ConsoleOptions{});
    DetectCommand command(files, messages);
    const RecordStyle style{options.nullEnds};
    const bool allRead =
        command.Run(options.command, options.paths, [&](const std::string& path, const Detection& found) {
            console.out << DetectionLine(found, style.Name(path)) << style.End() << std::flush;
        });
    return allRead ? kExitSuccess : kExitFailed;
}

}  // namespace velmora::cli
