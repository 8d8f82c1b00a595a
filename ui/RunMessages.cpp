/*
 * Carries a running command's messages over to the window's thread in two ways. Status texts are
 * left in a one-place slot and the window is woken to fetch them, while dialogs are run there
 * through callOnWindow_ and hold the command until they return. The mutex guards the slot and the
 * woken and ended flags, and is released before any call to the window. Begin must come before the
 * command's thread starts.
 */
#include "ui/RunMessages.h"

#include "commands/ProgressText.h"

namespace velmora {

RunMessages::RunMessages(UserMessages& window, CallOnWindow callOnWindow, std::function<void()> wake)
    : window_(window), callOnWindow_(std::move(callOnWindow)), wake_(std::move(wake)) {}

void RunMessages::Begin(bool countFiles) {
    const std::lock_guard lock(mutex_);
    countFiles_ = countFiles;
    begun_ = 0;
    ended_ = false;
}

bool RunMessages::TakeNews() {
    std::unique_lock lock(mutex_);
    // Cleared under the same lock that reads ended_: news arriving later causes a fresh wake, so
    // none is missed.
    woken_ = false;
    const bool ended = ended_;
    lock.unlock();
    ShowWaitingStatus();
    return ended;
}

void RunMessages::ShowWaitingStatus() {
    std::unique_lock lock(mutex_);
    std::optional<std::string> status = std::move(status_);
    // A moved-from optional still holds a value, so without the reset an emptied text would be
    // shown next time.
    status_.reset();
    lock.unlock();
    if (status) window_.SetStatus(*status);
}

// Returns with the lock released. Three texts set before the window answers cause one wake, and
// the third is shown.
void RunMessages::WakeOnce(std::unique_lock<std::mutex>& lock) {
    const bool wake = !woken_;
    woken_ = true;
    lock.unlock();
    if (wake) wake_();
}

void RunMessages::SetStatus(std::string_view text) {
    std::unique_lock lock(mutex_);
    status_ = std::string(text);
    WakeOnce(lock);
}

void RunMessages::FileBegins(std::string_view path) {
    // No lock is needed: once Begin has set the counter, only the command's thread touches it.
    ++begun_;
    const std::string text = ProcessingStatus(path);
    SetStatus(countFiles_ ? ProgressLine(begun_, 0, text) : text);
}

void RunMessages::Ended() {
    std::unique_lock lock(mutex_);
    ended_ = true;
    WakeOnce(lock);
}

void RunMessages::CallWithStatus(const std::function<void()>& call) {
    // Capturing by reference relies on callOnWindow_ returning only after the call has run.
    callOnWindow_([&] {
        ShowWaitingStatus();
        call();
    });
}

void RunMessages::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    CallWithStatus([&] { window_.Display(caption, kind, detail); });
}

void RunMessages::DisplayFailure(std::string_view caption, std::string_view kind, std::string_view detail,
                                 std::string_view reason) {
    CallWithStatus([&] { window_.DisplayFailure(caption, kind, detail, reason); });
}

Answer RunMessages::AskYesNo(std::string_view caption, std::string_view text) {
    Answer answer = Answer::kClosed;
    CallWithStatus([&] { answer = window_.AskYesNo(caption, text); });
    return answer;
}

}  // namespace velmora
