#pragma once

#include <string>
#include <string_view>

#include "engine/Texts.h"

namespace velmora {

// The answers to the yes/no question; kClosed when it was put away unanswered.
enum class Answer { kYes, kNo, kClosed };

// The status line's text while a file is being recoded.
inline std::string ProcessingStatus(std::string_view path) {
    std::string text(texts::kStatusProcessing);
    text += path;
    return text;
}

// The only way the engine and the batch runs reach the user.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    // Shows the text on the status line.
    virtual void SetStatus(std::string_view text) = 0;
    // A file's recoding begins; the status line says so unless the front end tells it otherwise.
    virtual void FileBegins(std::string_view path) { SetStatus(ProcessingStatus(path)); }
    // Shows one error or warning and returns once it is acknowledged.
    virtual void Display(std::string_view caption, std::string_view kind, std::string_view detail) = 0;
    // A failure with the system's reason in words (empty when it gave none). A front end
    // that does not show reasons keeps the three texts exactly as Display shows them.
    virtual void DisplayFailure(std::string_view caption, std::string_view kind, std::string_view detail,
                                [[maybe_unused]] std::string_view reason) {
        Display(caption, kind, detail);
    }
    virtual Answer AskYesNo(std::string_view caption, std::string_view text) = 0;
};

}  // namespace velmora
