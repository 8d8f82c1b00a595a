/*
 * Turns the argument strings into one ParsedArguments: a set of options or a usage message. Run
 * takes arguments one by one from the cursor; paths are collected, and an option goes to
 * ReadOption, which may take one more argument as its value. The helpers there share one
 * convention: true to go on, false to stop with the outcome already stored in parsed_. Rules that
 * join several options are checked by CheckCombination after the last argument, so --lines may
 * come before --to. An information request or an error returns before that check, which is why
 * --help needs no path.
 */
#include "cli/Arguments.h"

#include <algorithm>
#include <string_view>

#include "cli/ChoiceNames.h"

namespace velmora::cli {
namespace {

bool AnyEncoding(Encoding) { return true; }
bool AnyLineMode(LineMode) { return true; }
bool IsSource(Encoding encoding) { return AsSource(encoding).has_value(); }

std::string UnknownName(std::string_view option, std::string_view text, std::string_view validNames) {
    std::string message;
    message.append("неизвестное значение «").append(text).append("» для ").append(option);
    message.append("\nДопустимые значения: ").append(validNames);
    return message;
}

// The value after an option, given as "--option VALUE" or "--option=VALUE".
class ArgumentCursor {
public:
    explicit ArgumentCursor(std::span<const std::string> arguments) : arguments_(arguments) {}
    bool AtEnd() const { return next_ == arguments_.size(); }
    // Needs AtEnd() to be false, as there is no bounds check. The reference points into the
    // caller's storage, so it stays valid while later arguments are taken.
    const std::string& Take() { return arguments_[next_++]; }
    // An inline value wins even when empty: "--from=" yields "", not the next argument. Otherwise
    // the next argument is taken whatever it looks like, so in "--to --quiet" the text "--quiet"
    // becomes the name to look up. Nullopt means that nothing followed the option.
    std::optional<std::string> TakeValue(std::string_view inlineValue, bool hasInlineValue) {
        if (hasInlineValue) return std::string(inlineValue);
        if (AtEnd()) return std::nullopt;
        return Take();
    }

private:
    std::span<const std::string> arguments_;
    std::size_t next_ = 0;
};

class Parser {
public:
    explicit Parser(std::span<const std::string> arguments) : cursor_(arguments) {}

    ParsedArguments Run() {
        bool optionsEnded = false;
        while (!cursor_.AtEnd()) {
            const std::string& argument = cursor_.Take();
            // A lone "-" is a path, so it is told apart before the options are tried. After "--"
            // even "-q" is a path; the first "--" is dropped, and a second one is kept as a path.
            if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
                parsed_.options.paths.push_back(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (!ReadOption(argument)) {
                return parsed_;
            }
        }
        CheckCombination();
        return parsed_;
    }

private:
    // False when the option ends the parsing (an information request or an error).
    bool ReadOption(const std::string& argument) {
        // Only the first '=' splits: "--from=a=b" gives the value "a=b". Without one, equals is
        // npos and substr takes the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string_view name = std::string_view(argument).substr(0, equals);
        const bool hasInlineValue = equals != std::string::npos;
        const std::string_view inlineValue = hasInlineValue ? std::string_view(argument).substr(equals + 1) : "";
        Options& options = parsed_.options;

        if (name == "--from" || name == "--to" || name == "--lines") {
            const std::optional<std::string> value = cursor_.TakeValue(inlineValue, hasInlineValue);
            if (!value) return Fail(std::string("после ").append(name).append(" нужно имя"));
            if (name == "--from") return ReadSource(*value);
            if (name == "--to") return ReadChoice(name, *value, EncodingChoices(), AnyEncoding, options.target);
            return ReadChoice(name, *value, LineModeChoices(), AnyLineMode, options.lineMode);
        }
        if (hasInlineValue) return Fail(std::string("у ").append(name).append(" не бывает значения"));
        if (name == "--help" || name == "-h") return Finish(Action::kHelp);
        if (name == "--version") return Finish(Action::kVersion);
        if (name == "--list") return Finish(Action::kList);
        if (name == "--detect" || name == "--dry-run" || name == "--restore") {
            const Action action = name == "--detect"    ? Action::kDetect
                                  : name == "--dry-run" ? Action::kDryRun
                                                        : Action::kRestore;
            // kRecode, the default, stands for "none chosen yet". Repeating --detect is accepted,
            // but --detect followed by --dry-run fails.
            if (options.action != Action::kRecode && options.action != action)
                return Fail("--detect, --dry-run и --restore исключают друг друга");
            options.action = action;
        } else if (name == "--quiet" || name == "-q") {
            options.quiet = true;
        } else if (name == "--null" || name == "-z") {
            options.nullEnds = true;
        } else if (name == "--verbose" || name == "-v") {
            options.verbose = true;
        } else if (name == "--keep-going" || name == "-k") {
            options.keepGoing = true;
        } else if (name == "--backup" || name == "--no-backup") {
            const bool keep = name == "--backup";
            // The optional tells "not given" from false, so the same choice may be repeated and
            // only the opposite one fails.
            if (options.keepBackup && *options.keepBackup != keep)
                return Fail("--backup и --no-backup исключают друг друга");
            options.keepBackup = keep;
        } else if (name == "--all-files" || name == "--all-folders") {
            const CommandKind command = name == "--all-files" ? CommandKind::kFolder : CommandKind::kTree;
            if (options.command != CommandKind::kOneFile && options.command != command)
                return Fail("--all-files и --all-folders исключают друг друга");
            options.command = command;
        } else {
            return Fail(std::string("неизвестный параметр ").append(name));
        }
        return true;
    }

    bool ReadSource(const std::string& text) {
        if (text == kDetectedSourceName || EqualIgnoringAsciiCase(text, kDetectedSourceAlias)) {
            parsed_.options.source = kDetectedSource;
            return true;
        }
        const std::optional<Encoding> found = FindChoice(EncodingChoices(), text);
        // An encoding can be known and still not serve as a source: found is then set while
        // AsSource gives nothing. The two failures below rest on that difference: a misspelt name
        // is called unknown, a known one is called a result only.
        if (const auto source = found ? AsSource(*found) : std::nullopt) {
            parsed_.options.source = *source;
            return true;
        }
        const std::string valid = DescribeChoices(EncodingChoices(), IsSource) + "; \"" +
                                  std::string(kDetectedSourceName) + "\" (" + std::string(kDetectedSourceAlias) + ")";
        if (!found) return Fail(UnknownName("--from", text, valid));
        return Fail(std::string("«")
                        .append(text)
                        .append("» может быть только результатом\nДопустимые значения --from: ")
                        .append(valid));
    }

    // The chosen reference is the option's own field and is written only after the name is found,
    // so a failed lookup leaves the earlier value. When an option is repeated, the last one wins.
    template <typename Choice, typename Filter>
    bool ReadChoice(std::string_view option, const std::string& text, const std::vector<NamedChoice<Choice>>& choices,
                    Filter all, Choice& chosen) {
        const std::optional<Choice> found = FindChoice(choices, text);
        if (!found) return Fail(UnknownName(option, text, DescribeChoices(choices, all)));
        chosen = *found;
        return true;
    }

    // The first broken rule in this order is the one reported. Fail's result is not needed, as Run
    // returns parsed_ right after.
    void CheckCombination() {
        const Options& options = parsed_.options;
        if (options.target == Encoding::kUnicode && !LineModeFitsUnicode(options.lineMode)) {
            Fail(std::string("с результатом \"UNICODE\" допустимы только эти значения --lines: ")
                     .append(DescribeChoices(LineModeChoices(), LineModeFitsUnicode)));
        } else if (options.paths.empty()) {
            Fail("не указан ни один файл");
        } else if (options.quiet && options.verbose) {
            Fail("--quiet и --verbose исключают друг друга");
        } else if (std::ranges::count(options.paths, kStandardStreams) > 0 && !StandardStreamsAlone(options)) {
            Fail(
                "\"-\" (стандартный ввод) можно указать только одним путём, без --all-files, --all-folders и "
                "--restore");
        }
    }

    // Two "-" paths are refused too, since the size is then 2. A "-" given after "--" counts the
    // same, because Run stores both alike.
    static bool StandardStreamsAlone(const Options& options) {
        return options.paths.size() == 1 && options.command == CommandKind::kOneFile &&
               options.action != Action::kRestore;
    }

    // Overwrites an action chosen earlier: "--detect --help" ends as kHelp.
    bool Finish(Action action) {
        parsed_.options.action = action;
        return false;
    }

    bool Fail(std::string message) {
        parsed_.usageError = std::move(message);
        return false;
    }

    ArgumentCursor cursor_;
    ParsedArguments parsed_;
};

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string> arguments) { return Parser(arguments).Run(); }

}  // namespace velmora::cli
