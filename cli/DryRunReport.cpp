/*
 * Reports, as one tab-separated record per file, what recoding with the given choices would do.
 * DryRunFiles passes the same Choices to DryRunCommand and to DryRunLine, so a record names the
 * target the command was asked for. Errors go through ConsoleMessages with the file's path in
 * front.
 */
#include "cli/DryRunReport.h"

#include <array>

#include "cli/Arguments.h"
#include "cli/ConsoleMessages.h"
#include "cli/DetectReport.h"
#include "cli/QuotedName.h"
#include "engine/Utf8.h"

namespace velmora::cli {
namespace {

std::string Utf8Of(char32_t character) {
    std::array<std::uint8_t, 4> bytes{};
    const std::size_t length = EncodeUtf8(character, bytes.data());
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

std::string_view VerdictOf(FileOutcome outcome) {
    switch (outcome) {
        case FileOutcome::kRecoded:
        case FileOutcome::kPending:
            return "recode";
        case FileOutcome::kUnchanged:
            return "unchanged";
        case FileOutcome::kSkipped:
        case FileOutcome::kFailed:
        case FileOutcome::kStopped:
            break;
    }
    // A skipped or stopped file also counts as "fail", but only kFailed gets the dashes in
    // DryRunLine.
    return "fail";
}

}  // namespace

std::string DryRunLine(const DryRunFile& file, const Choices& choices, std::string_view path) {
    std::string line(VerdictOf(file.outcome));
    // Three dashes stand for encodings, line breaks and replacements, so the path is the fifth
    // field here as well.
    if (file.outcome == FileOutcome::kFailed) return line.append("\t-\t-\t-\t").append(path);
    line += '\t';
    line += choices.source ? NameOf(*choices.source) : DetectedName(file.detected);
    line.append(" -> ").append(NameOf(choices.target)).append("\t");
    line.append(LineBreaksText(file.detected.lineBreaks)).append(" -> ").append(LineBreaksText(file.after));
    const Substitutions& replaced = file.substitutions;
    line.append("\treplaced=").append(std::to_string(replaced.count));
    if (replaced.count > 0) {
        line.append(" first=").append(std::to_string(replaced.first.line)).append(":");
        line.append(std::to_string(replaced.first.column)).append(" «").append(Utf8Of(replaced.character));
        line.append("»->«").append(replaced.writtenAs).append("»");
    }
    return line.append("\t").append(path);
}

int DryRunFiles(const Options& options, Console& console, FileServices& files) {
    ConsoleMessages messages(console.out, console.err, nullptr, ConsoleOptions{false, false, true});
    DryRunCommand command(files, messages);
    const RecordStyle style{options.nullEnds};
    const Choices choices{options.source, options.target, options.lineMode};
    const bool allWould =
        command.Run(options.command, options.paths, choices, [&](const std::string& path, const DryRunFile& file) {
            console.out << DryRunLine(file, choices, style.Name(path)) << style.End() << std::flush;
        });
    return allWould ? kExitSuccess : kExitFailed;
}

}  // namespace velmora::cli
