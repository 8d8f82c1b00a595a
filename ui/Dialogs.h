#pragma once

#include <string_view>

#include "engine/UserMessages.h"
#include "ui/FormDescription.h"

namespace velmora {

// The error dialog as the main window uses it: shows one error or warning with a beep and
// returns once it is acknowledged.
class ErrorDialog {
public:
    virtual ~ErrorDialog() = default;
    virtual void Display(std::string_view caption, std::string_view kind, std::string_view detail) = 0;
};

// The question dialog: asks with a beep; closing its window otherwise is no answer.
class QuestionDialog {
public:
    virtual ~QuestionDialog() = default;
    virtual Answer AskYesNo(std::string_view caption, std::string_view text) = 0;
};

// The question's answer from how its dialog ended.
constexpr Answer AnswerOf(form::DialogResult ended) {
    if (ended == form::DialogResult::kYes) return Answer::kYes;
    if (ended == form::DialogResult::kNo) return Answer::kNo;
    return Answer::kClosed;
}

}  // namespace velmora
