#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/UserMessages.h"

namespace velmora::cli {

struct ConsoleOptions {
    bool verbose = false;       // each "Обработка файла …" on the output as well
    bool showProgress = false;  // a one-line indicator on the error stream
    bool namePaths = false;     // each error begins with the path of the file it is about (else
                                // only those whose detail names no file)
    std::size_t progressWidth = 80;
    bool quiet = false;          // no status texts: only failures are told
    std::size_t totalFiles = 0;  // the files the progress counts up to, when known
};

// The user messages on a terminal: status texts on the output, errors on the error stream,
// questions on the prompt stream (the error stream unless given), answers from the input.
// Without an input every question is taken as left unanswered, like a closed question window.
class ConsoleMessages final : public UserMessages {
public:
    ConsoleMessages(std::ostream& out, std::ostream& err, std::istream* answers, ConsoleOptions options,
                    std::ostream* prompts = nullptr);

    void SetStatus(std::string_view text) override;
    void FileBegins(std::string_view path) override;
    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override;
    // "kind: detail (reason)": the system's reason after the program's own detail.
    void DisplayFailure(std::string_view caption, std::string_view kind, std::string_view detail,
                        std::string_view reason) override;
    Answer AskYesNo(std::string_view caption, std::string_view text) override;

    // Removes the progress indicator, if shown.
    void ClearProgress();

    // Whether every status text reached the output, and if not, the errno of the first
    // write that failed.
    bool OutputFailed() const { return outputFailed_; }
    int OutputFailureReason() const { return outputFailureReason_; }

private:
    void ShowProgress(std::string_view text);
    void WriteStatus(std::string_view text);
    void BeginError(std::string_view detail);
    // The detail with the current file's name quoted as a one-line record writes it.
    std::string WithNameQuoted(std::string_view detail) const;

    std::ostream& out_;
    std::ostream& err_;
    std::istream* answers_;
    std::ostream& prompts_;
    ConsoleOptions options_;
    int filesBegun_ = 0;
    std::string currentPath_;
    bool progressShown_ = false;
    bool outputFailed_ = false;
    int outputFailureReason_ = 0;
};

// Fits the text into the width in characters, keeping its end: a path's end says most.
std::string KeepEndWithin(std::string_view text, std::size_t width);

}  // namespace velmora::cli
