#include "RunCli.h"

#include "Arguments.h"
#include "Commands.h"
#include "ConsoleMessages.h"
#include "DetectReport.h"
#include "UsageTexts.h"

namespace velmora::cli {
namespace {

// The option itself is the batch commands' confirmation. The flags on the command line
// answer the backup question before it is asked; without them it is asked on the terminal.
int Recode(const Options& options, Console& console, FileServices& files) {
    BackupState backup;
    const bool canAsk = !options.keepBackup.has_value() && console.inIsTerminal;
    const ConsoleOptions consoleOptions{options.verbose, options.command != CommandKind::kOneFile && console.errIsTerminal,
                                        console.width};
    ConsoleMessages messages(console.out, console.err, canAsk ? &console.in : nullptr, consoleOptions,
                             console.terminal);
    RecodeContext context{files, messages, backup};
    const Choices choices{options.source, options.result, options.lineMode};
    const bool recoded = RunCommandOverPaths(context, options.command, options.paths, choices, options.keepBackup);
    messages.ClearProgress();
    return recoded ? kExitRecoded : kExitFailed;
}

}  // namespace

int RunCli(std::span<const std::string> arguments, Console& console, FileServices& files) {
    const ParsedArguments parsed = ParseArguments(arguments);
    if (!parsed.usageError.empty()) {
        console.err << "velmora-cli: " << parsed.usageError << "\nПодробнее: velmora-cli --help\n" << std::flush;
        return kExitUsage;
    }
    switch (parsed.options.action) {
        case Action::kHelp:
            console.out << HelpText() << std::flush;
            return kExitRecoded;
        case Action::kList:
            console.out << ListText() << std::flush;
            return kExitRecoded;
        case Action::kVersion:
            console.out << VersionText() << std::flush;
            return kExitRecoded;
        case Action::kDetect:
            return DetectFiles(parsed.options, console, files);
        case Action::kRecode:
            break;
    }
    return Recode(parsed.options, console, files);
}

}  // namespace velmora::cli
