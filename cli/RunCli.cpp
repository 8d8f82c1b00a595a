#include "RunCli.h"

#include "Arguments.h"
#include "BatchRuns.h"
#include "ConsoleMessages.h"
#include "RecodeFile.h"
#include "Texts.h"
#include "UsageTexts.h"

namespace velmora::cli {
namespace {

bool RecodePath(RecodeContext& context, const Options& options, const std::string& path) {
    switch (options.command) {
        case Command::kOneFile:
            return RecodeFile(context, path, options.source, options.result, options.lineMode);
        case Command::kFolder:
            return RecodeFolder(context, path, options.source, options.result, options.lineMode);
        case Command::kTree:
            return RecodeTree(context, path, options.source, options.result, options.lineMode);
    }
    return false;
}

// One command over every path, stopping at the first that fails; one backup question
// for all of them. The flags on the command line answer it before it is asked.
int Recode(const Options& options, Console& console, FileServices& files) {
    BackupState backup;
    backup.AskFlag = !options.keepBackup.has_value();
    backup.KeepBackup = options.keepBackup.value_or(true);

    const bool canAsk = backup.AskFlag && console.inIsTerminal;
    const ConsoleOptions consoleOptions{options.verbose, options.command != Command::kOneFile && console.errIsTerminal,
                                        console.width};
    ConsoleMessages messages(console.out, console.err, canAsk ? &console.in : nullptr, consoleOptions);
    RecodeContext context{files, messages, backup};

    for (const std::string& path : options.paths) {
        if (!RecodePath(context, options, path)) {
            messages.ClearProgress();
            return kExitFailed;
        }
    }
    if (options.command == Command::kOneFile) messages.SetStatus(texts::kStatusDone);
    messages.ClearProgress();
    return kExitRecoded;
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
        case Action::kRecode:
            break;
    }
    return Recode(parsed.options, console, files);
}

}  // namespace velmora::cli
