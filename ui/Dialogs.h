#pragma once

#include <string_view>

namespace velmora {

// The error dialog as the main window uses it: shows one error or warning with a beep and
// returns once it is acknowledged.
class ErrorDialog {
public:
    virtual ~ErrorDialog() = default;
    virtual void Display(std::string_view caption, std::string_view kind, std::string_view detail) = 0;
};

// The question dialog: asks with a beep; kAnswerYes, kAnswerNo, or kAnswerClosed for a
// window closed otherwise.
class QuestionDialog {
public:
    virtual ~QuestionDialog() = default;
    virtual int AskYesNo(std::string_view caption, std::string_view text) = 0;
};

}  // namespace velmora
