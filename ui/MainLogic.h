#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "commands/CommandSession.h"
#include "engine/FileServices.h"
#include "engine/UserMessages.h"
#include "ui/Dialogs.h"
#include "ui/FormDescription.h"
#include "ui/RunMessages.h"
#include "ui/Settings.h"

namespace velmora {

// The main window's behaviour, whatever draws it: the handlers of its events, the settings
// it reads and writes, its commands, and the way from the engine to the user. A window
// draws the form's description, passes its controls' events in, and gives what is asked
// for below. A command runs on a thread of its own, one at a time, so that the window
// keeps answering; its dialogs come up on the window's thread.
class MainLogic : public UserMessages {
public:
    explicit MainLogic(FileServices& files);
    ~MainLogic() override;
    MainLogic(const MainLogic&) = delete;
    MainLogic& operator=(const MainLogic&) = delete;

    // Runs the handler of a control's action; an exception it raises is shown in the
    // standard error box and the program goes on.
    void OnAction(form::Action action);
    // The window was created: FormCreate, guarded like a handler.
    void Created();
    // Files dropped on the window, their names in the drop's order; guarded like a handler.
    void Dropped(const std::vector<std::string>& names);
    // Whether the window may close now. While a command is at work it is asked to stop
    // instead (as by Esc), and the window stays to show what was done.
    bool FormCloseQuery();
    // Esc: the command at work, if any, stops after its file at hand.
    void StopRun();
    // Before the window goes: stops the command at work and serves the window's events
    // until it has ended.
    void FinishRun();
    bool Running() const { return worker_.joinable(); }

    // Through the dialogs, with the keyboard focus back on the control that had it.
    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override;
    Answer AskYesNo(std::string_view caption, std::string_view text) override;

    void FormCreate();
    void FormClose();
    void EFileChange();
    void CBSourceChange();
    void CBResultChange();
    void BOpenClick();
    void BStartClick();
    void BAFilesClick();
    void BADirsClick();
    void BQuitClick();
    void Label2Click();
    void Label3Click();
    // Each name shorter than 255 characters is set in turn; the last one stays.
    void DropFiles(const std::vector<std::string>& names);

protected:
    // The text of a field or box of the form, by its name; and the text set by the program.
    // Setting the file field's text to another one reports the change.
    virtual std::string TextOf(std::string_view control) const = 0;
    virtual void SetText(std::string_view control, std::string_view text) = 0;
    // The control that has the keyboard focus, if one of the form's has it; and giving it.
    virtual std::optional<std::string_view> FocusedControl() const = 0;
    virtual void Focus(std::string_view control) = 0;
    virtual ErrorDialog& Errors() = 0;
    virtual QuestionDialog& Questions() = 0;
    virtual std::unique_ptr<settings::Store> OpenSettings() = 0;
    virtual void AcceptDroppedFiles() = 0;
    // The open-file dialog; the chosen path, or nothing when it was cancelled.
    virtual std::optional<std::string> PickFile() = 0;
    // Opens a web or mailto: address with the user's program for it.
    virtual void OpenAddress(std::string_view address) = 0;
    virtual void CloseWindow() = 0;
    // The standard error box: the program's title, a stop icon, the message and OK.
    virtual void ShowException(std::string_view message) = 0;

    // From a command's thread: runs the call on the window's thread, modal dialogs and
    // all, and returns once it has run.
    virtual void CallOnWindowThread(const std::function<void()>& call) = 0;
    // From a command's thread: has the window's thread call TakeRunNews soon; returns at once.
    virtual void WakeWindow() = 0;
    // Serves the window's events, waiting for one when none is there.
    virtual void ServeEvents() = 0;
    // On the window's thread, once woken: the command's latest status, and its end.
    void TakeRunNews();

private:
    // The texts a command reads from the window as it starts.
    struct CommandTexts {
        std::string path, source, result, lineMode;
    };

    template <typename Handler>
    void Guarded(Handler handler);
    void RunCommand(CommandKind kind);
    // The command's thread.
    void Work(CommandKind kind, const CommandTexts& texts);
    void SetFileText(std::string_view text);

    RunMessages runMessages_;
    CommandSession commands_;
    std::unique_ptr<settings::Store> store_;
    bool filling_ = false;
    std::thread worker_;
};

}  // namespace velmora
