/*
 * Writes status texts, errors, questions and a one-row progress indicator to a console. FileBegins
 * stores the current path, which errors use for their prefix and for quoting until the next file
 * begins. The indicator leaves the cursor on its row, so SetStatus, the error methods and AskYesNo
 * call ClearProgress before they write. The first failed status write is remembered for the caller
 * to query.
 */
#include "cli/ConsoleMessages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#include "cli/QuotedName.h"
#include "commands/MessageLines.h"
#include "commands/ProgressText.h"
#include "engine/Texts.h"
#include "engine/Utf8.h"

namespace velmora::cli {
namespace {

constexpr std::string_view kClearLine = "\r\x1b[K";
constexpr std::string_view kEllipsis = "…";
constexpr std::string_view kAnswerHint = " (y/n) ";
constexpr std::string_view kAnswerAgain = "Ответьте y (да) или n (нет): ";

constexpr std::array<std::string_view, 8> kYes = {"y", "yes", "Y", "YES", "д", "да", "Д", "ДА"};
constexpr std::array<std::string_view, 8> kNo = {"n", "no", "N", "NO", "н", "нет", "Н", "НЕТ"};

bool IsUtf8Continuation(char c) { return IsContinuationByte(static_cast<std::uint8_t>(c)); }

// Counts code points, not bytes or columns: "да" is four bytes and gives 2.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

// Reading a line leaves the '\r' of a CRLF ending in place, hence its presence in the set.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The file job's details that name no file: the window shows them alone, the console
// with the file's path before them.
constexpr std::array<std::string_view, 4> kDetailsWithoutPath = {texts::kCannotOpenTemp, texts::kCannotWriteMark,
                                                                 texts::kCannotWriteLineBreak, texts::kCannotClose};

template <std::size_t N>
bool OneOf(std::string_view answer, const std::array<std::string_view, N>& words) {
    return std::find(words.begin(), words.end(), answer) != words.end();
}

}  // namespace

std::string KeepEndWithin(std::string_view text, std::size_t width) {
    if (CharacterCount(text) <= width) return std::string(text);
    if (width == 0) return {};
    std::size_t start = text.size();
    // Steps back over whole characters, leaving one place for the ellipsis: "abcdef" with width 3
    // keeps two and gives "…ef". Width 1 leaves the ellipsis alone.
    for (std::size_t kept = 0; kept + 1 < width && start > 0;) {
        --start;
        if (!IsUtf8Continuation(text[start])) ++kept;
    }
    while (start < text.size() && IsUtf8Continuation(text[start])) ++start;
    return std::string(kEllipsis) + std::string(text.substr(start));
}

ConsoleMessages::ConsoleMessages(std::ostream& out, std::ostream& err, std::istream* answers, ConsoleOptions options,
                                 std::ostream* prompts)
    : out_(out), err_(err), answers_(answers), prompts_(prompts != nullptr ? *prompts : err), options_(options) {}

void ConsoleMessages::SetStatus(std::string_view text) {
    ClearProgress();
    if (!options_.quiet) WriteStatus(text);
}

void ConsoleMessages::FileBegins(std::string_view path) {
    ++filesBegun_;
    currentPath_ = path;
    const std::string text = ProcessingStatus(QuotedName(path));
    if (options_.verbose) SetStatus(text);
    if (options_.showProgress && !options_.quiet) ShowProgress(text);
}

// The reason is taken at once: later calls of the system would overwrite errno.
void ConsoleMessages::WriteStatus(std::string_view text) {
    // A failed write that sets no errno then reports 0 instead of a stale reason. Only the first
    // failure is stored: the stream stays failed afterwards, so later attempts would no longer
    // tell the cause.
    errno = 0;
    if (out_ << text << '\n' << std::flush || outputFailed_) return;
    outputFailed_ = true;
    outputFailureReason_ = errno;
}

void ConsoleMessages::BeginError(std::string_view detail) {
    ClearProgress();
    if (!currentPath_.empty() && (options_.namePaths || OneOf(detail, kDetailsWithoutPath)))
        err_ << QuotedName(currentPath_) << ": ";
}

std::string ConsoleMessages::WithNameQuoted(std::string_view detail) const {
    std::string text(detail);
    const std::string quoted = QuotedName(currentPath_);
    // An empty path must stop here: find would match it at once, again and again, and the loop
    // would never end.
    if (currentPath_.empty() || quoted == currentPath_) return text;
    for (std::size_t at = text.find(currentPath_); at != std::string::npos; at = text.find(currentPath_, at)) {
        text.replace(at, currentPath_.size(), quoted);
        // Skips the text just inserted, which can hold the name again: the name ' is quoted as \',
        // and searching inside it would never finish.
        at += quoted.size();
    }
    return text;
}

void ConsoleMessages::Display(std::string_view, std::string_view kind, std::string_view detail) {
    BeginError(detail);
    err_ << kind << ": " << WithNameQuoted(detail) << '\n' << std::flush;
}

void ConsoleMessages::DisplayFailure(std::string_view, std::string_view kind, std::string_view detail,
                                     std::string_view reason) {
    BeginError(detail);
    err_ << kind << ": " << WithNameQuoted(detail);
    if (!reason.empty()) err_ << " (" << reason << ')';
    err_ << '\n' << std::flush;
}

Answer ConsoleMessages::AskYesNo(std::string_view, std::string_view text) {
    if (answers_ == nullptr) return Answer::kClosed;
    ClearProgress();
    prompts_ << WithLineBreaks(text, "\n") << kAnswerHint << std::flush;
    for (std::string line; std::getline(*answers_, line);) {
        const std::string_view answer = Trimmed(line);
        if (OneOf(answer, kYes)) return Answer::kYes;
        if (OneOf(answer, kNo)) return Answer::kNo;
        prompts_ << kAnswerAgain << std::flush;
    }
    // The input ended without a valid answer; the line break closes the prompt's row for whatever
    // is written next.
    prompts_ << '\n' << std::flush;
    return Answer::kClosed;
}

void ConsoleMessages::ClearProgress() {
    // With no indicator on show nothing is written, so an error stream without progress gets no
    // escape codes from here.
    if (!progressShown_) return;
    err_ << kClearLine << std::flush;
    progressShown_ = false;
}

void ConsoleMessages::ShowProgress(std::string_view text) {
    const std::string line = ProgressLine(static_cast<std::size_t>(filesBegun_), options_.totalFiles, text);
    // One column stays free, since filling the row could wrap the cursor to the next one, where
    // kClearLine no longer reaches the text. A width of 80 gives 79; 0 and 1 both give 1.
    const std::size_t width = options_.progressWidth > 1 ? options_.progressWidth - 1 : 1;
    err_ << kClearLine << KeepEndWithin(line, width) << std::flush;
    progressShown_ = true;
}

}  // namespace velmora::cli
