/*
 * Carries out one command line and turns its outcome into an exit status. RunCli parses the
 * arguments, expands patterns where the shell did not, answers help, list and version itself and
 * hands the rest to RunAction, or to RunOnStandardInput when the only path is "-". The input held
 * in memory then takes the place of the file services, so detection and dry run need no code of
 * their own for it. Output is checked once the work is done: text that could not be written turns
 * success into failure.
 */
#include "cli/RunCli.h"

#include <cerrno>

#include "cli/Arguments.h"
#include "cli/ConsoleMessages.h"
#include "cli/DetectReport.h"
#include "cli/DryRunReport.h"
#include "cli/StandardInput.h"
#include "cli/UsageTexts.h"
#include "cli/WildcardPaths.h"
#include "commands/Commands.h"
#include "commands/RestoreCommand.h"
#include "commands/RunFileCount.h"

namespace velmora::cli {
namespace {

constexpr std::string_view kCannotWriteOutput = "velmora-cli: не получается вывести текст на стандартный вывод";
constexpr std::string_view kNoMatch = "velmora-cli: нет файлов по образцу ";

// The closing line of a command that went on past failures.
std::string CountsText(const FileCounts& counts) {
    std::string text("Перекодировано файлов: ");
    text.append(std::to_string(counts.recoded)).append(", оставлено как было: ");
    text.append(std::to_string(counts.unchanged)).append(", с ошибками: ").append(std::to_string(counts.failed));
    return text;
}

// As other tools do, a command whose output could not be written says so and fails.
int ReportOutputFailure(Console& console, FileServices& files, int reason, int status) {
    console.err << kCannotWriteOutput;
    // The reason is told only when there are words for it; with an empty text the message stands
    // without brackets.
    if (const std::string text = files.ReasonText(reason); !text.empty()) console.err << " (" << text << ')';
    console.err << '\n' << std::flush;
    // A failure the command already had keeps its own status; only success is turned into
    // kExitFailed.
    return status == kExitSuccess ? kExitFailed : status;
}

int Print(Console& console, FileServices& files, const std::string& text) {
    // A stream tells that it failed but not why, so the reason is taken from errno; clearing it
    // first keeps an old value from an unrelated call out of the message.
    errno = 0;
    if (console.out << text << std::flush) return kExitSuccess;
    return ReportOutputFailure(console, files, errno, kExitSuccess);
}

// The option itself is the batch commands' confirmation. The flags on the command line
// answer the backup question before it is asked; without them it is asked on the terminal.
int Recode(const Options& options, Console& console, FileServices& files) {
    BackupState backup;
    // A question needs both an unanswered backup choice and a terminal to answer on; otherwise the
    // messages get no input stream to ask with.
    const bool canAsk = !options.keepBackup.has_value() && console.inIsTerminal;
    const bool showProgress = options.command != CommandKind::kOneFile && console.errIsTerminal && !options.quiet;
    // The files are counted ahead only when a progress line will show the total; otherwise it
    // stays 0 and no time goes into counting.
    const std::size_t total = showProgress ? CountRunFiles(files, options.command, options.paths) : 0;
    const ConsoleOptions consoleOptions{options.verbose, showProgress,  options.keepGoing,
                                        console.width,   options.quiet, total};
    ConsoleMessages messages(console.out, console.err, canAsk ? &console.in : nullptr, consoleOptions,
                             console.terminal);
    RecodeContext context{files, messages, backup};
    context.keepGoing = options.keepGoing;
    const Choices choices{options.source, options.target, options.lineMode};
    const bool allDone = RunCommandOverPaths(context, options.command, options.paths, choices, options.keepBackup);
    // The counts are complete only once the run is over. The closing line is given even when
    // nothing failed.
    if (options.keepGoing) messages.SetStatus(CountsText(context.counts));
    messages.ClearProgress();
    const int status = allDone ? kExitSuccess : kExitFailed;
    if (messages.OutputFailed()) return ReportOutputFailure(console, files, messages.OutputFailureReason(), status);
    return status;
}

int Restore(const Options& options, Console& console, FileServices& files) {
    // Restoring asks nothing, hence no input stream; the messages are set to show no progress and
    // to keep going, whatever the command line says of --keep-going.
    ConsoleMessages messages(console.out, console.err, nullptr,
                             ConsoleOptions{options.verbose, false, true, console.width, options.quiet});
    const bool allDone = RestoreCommand(files, messages).Run(options.command, options.paths);
    const int status = allDone ? kExitSuccess : kExitFailed;
    if (messages.OutputFailed()) return ReportOutputFailure(console, files, messages.OutputFailureReason(), status);
    return status;
}

// Standard input to standard output: the text is held whole, so that nothing is written
// unless all of it could be recoded. No status texts: the output is the text.
int Filter(const Options& options, Console& console, FileServices& files, const std::vector<std::uint8_t>& input) {
    BackupState backup;
    ConsoleMessages messages(console.out, console.err, nullptr, ConsoleOptions{false, false, false, 80, true});
    // The recoding opens the held bytes where it would open a file, and the sink below takes the
    // result; both have to live until the text is written out.
    StandardInputFiles held(input, files);
    HeldText output;
    RecodeContext context{held, messages, backup};
    context.sink = &output;
    if (!RecodeFile(context, std::string(kStandardStreams), options.source, options.target, options.lineMode))
        return kExitFailed;
    // When the input was counted as unchanged, its own bytes are passed on, so that the reader of
    // standard output still gets the whole text.
    const std::vector<std::uint8_t>& text = context.counts.unchanged > 0 ? input : output.text;
    errno = 0;
    if (console.out.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()))
            .flush())
        return kExitSuccess;
    return ReportOutputFailure(console, files, errno, kExitSuccess);
}

int RunAction(const Options& options, Console& console, FileServices& files) {
    switch (options.action) {
        case Action::kDetect:
            return DetectFiles(options, console, files);
        case Action::kDryRun:
            return DryRunFiles(options, console, files);
        case Action::kRestore:
            return Restore(options, console, files);
        // Recoding is what is left here: RunCli has answered help, list and version before.
        default:
            return Recode(options, console, files);
    }
}

// "-" names standard input; what a file's command tells of a file it tells of the input.
int RunOnStandardInput(const Options& options, Console& console, FileServices& files) {
    const SpooledInput input = ReadWhole(console.in);
    // A failed read is named rather than the length. The limit is told in MiB by shifting it back:
    // 67108864 >> 20 gives 64.
    if (input.failed || input.tooLong) {
        console.err << "velmora-cli: "
                    << (input.failed ? "не получается прочитать стандартный ввод"
                                     : "стандартный ввод длиннее " + std::to_string(kInputLimit >> 20) + " МиБ")
                    << '\n'
                    << std::flush;
        return kExitFailed;
    }
    // Recoding has to put its result on standard output, which Filter does; the other actions run
    // as for files, with the held input in place of the disk.
    if (options.action == Action::kRecode) return Filter(options, console, files, input.bytes);
    StandardInputFiles held(input.bytes, files);
    return RunAction(options, console, held);
}

// The batch commands take their pattern as it is; a pattern of the one-file command that
// names nothing stops the command before any file is touched.
bool ExpandPatterns(Options& options, Console& console, FileServices& files) {
    if (!console.expandsWildcards || options.command != CommandKind::kOneFile) return true;
    ExpandedPaths expanded = ExpandWildcards(options.paths, files);
    for (const std::string& pattern : expanded.unmatched) console.err << kNoMatch << pattern << '\n';
    console.err << std::flush;
    options.paths = std::move(expanded.paths);
    // Moving the paths out leaves the unmatched patterns untouched, so they can still decide the
    // result.
    return expanded.unmatched.empty();
}

}  // namespace

int RunCli(std::span<const std::string> arguments, Console& console, FileServices& files) {
    ParsedArguments parsed = ParseArguments(arguments);
    if (!parsed.usageError.empty()) {
        console.err << "velmora-cli: " << parsed.usageError << "\nПодробнее: velmora-cli --help\n" << std::flush;
        return kExitUsage;
    }
    if (!ExpandPatterns(parsed.options, console, files)) return kExitFailed;
    switch (parsed.options.action) {
        case Action::kHelp:
            return Print(console, files, HelpText());
        case Action::kList:
            return Print(console, files, ListText());
        case Action::kVersion:
            return Print(console, files, VersionText());
        default:
            break;
    }
    // A "-" beside other paths does not take this way. It holds no wildcard, so the expansion
    // above passes it through unchanged.
    if (parsed.options.paths.size() == 1 && parsed.options.paths.front() == kStandardStreams)
        return RunOnStandardInput(parsed.options, console, files);
    return RunAction(parsed.options, console, files);
}

}  // namespace velmora::cli
