#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/UserMessages.h"

namespace velmora::testing {

// Records every message and answers questions from a script (closed when it runs out).
class RecordingMessages : public UserMessages {
public:
    struct Dialog {
        std::string caption, kind, detail;
        bool operator==(const Dialog&) const = default;
    };
    struct Question {
        std::string caption, text;
        bool operator==(const Question&) const = default;
    };

    void SetStatus(std::string_view text) override { statuses.emplace_back(text); }
    void FileBegins(std::string_view path) override {
        UserMessages::FileBegins(path);
        if (onFileBegins) onFileBegins(path);
    }
    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override {
        dialogs.push_back({std::string(caption), std::string(kind), std::string(detail)});
        reasons.emplace_back();
    }
    void DisplayFailure(std::string_view caption, std::string_view kind, std::string_view detail,
                        std::string_view reason) override {
        Display(caption, kind, detail);
        reasons.back() = reason;
    }
    Answer AskYesNo(std::string_view caption, std::string_view text) override {
        questions.push_back({std::string(caption), std::string(text)});
        if (answers.empty()) return Answer::kClosed;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Runs as each file begins, to change the disk under a run.
    std::function<void(std::string_view path)> onFileBegins;
    std::deque<Answer> answers;
    std::vector<std::string> statuses;
    std::vector<Dialog> dialogs;
    std::vector<std::string> reasons;  // the system's reason given with each dialog, or ""
    std::vector<Question> questions;
};

}  // namespace velmora::testing
