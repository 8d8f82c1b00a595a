#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/UserMessages.h"

namespace velmora {

// The window's messages as a command at work on a thread of its own gives them. Each
// dialog comes up on the window's thread, modal, while the command waits for its answer.
// Status texts wait for the window to take them, only the latest kept, so that a run
// never waits for the screen.
class RunMessages final : public UserMessages {
public:
    // Runs the call on the window's thread and returns once it has run there.
    using CallOnWindow = std::function<void(const std::function<void()>&)>;

    // window: the window's own messages, called on its thread only. wake has the window's
    // thread call TakeNews soon and returns at once.
    RunMessages(UserMessages& window, CallOnWindow callOnWindow, std::function<void()> wake);

    // On the window's thread, before a command starts: whether its files are counted on
    // the status line ("[12] Обработка файла …").
    void Begin(bool countFiles);
    // On the window's thread: shows the latest status text, if one waits; true once the
    // command has ended.
    bool TakeNews();

    // On the command's thread.
    void SetStatus(std::string_view text) override;
    void FileBegins(std::string_view path) override;
    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override;
    void DisplayFailure(std::string_view caption, std::string_view kind, std::string_view detail,
                        std::string_view reason) override;
    Answer AskYesNo(std::string_view caption, std::string_view text) override;
    void Ended();

private:
    // Wakes the window unless it is woken already; with the lock held.
    void WakeOnce(std::unique_lock<std::mutex>& lock);
    // A dialog: the status that waits comes first, so that it shows what led to it.
    void CallWithStatus(const std::function<void()>& call);
    void ShowWaitingStatus();

    UserMessages& window_;
    CallOnWindow callOnWindow_;
    std::function<void()> wake_;
    std::mutex mutex_;
    std::optional<std::string> status_;
    bool woken_ = false;
    bool ended_ = false;
    bool countFiles_ = false;
    std::size_t begun_ = 0;
};

}  // namespace velmora
