#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FileServices.h"
#include "ui/FormControls.h"
#include "ui/MainLogic.h"
#include "ui/Settings.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Desktop.h"

namespace velmora {

// The main window as a native window; what it does is MainLogic's.
class TMain : public MainLogic, public form::MainControls<win32::Win32Kinds> {
public:
    // Creates the window hidden, with its settings from the store at settingsKey.
    TMain(FileServices& files, Desktop& desktop, std::wstring settingsKey = settings::kRegistryKey);
    ~TMain() override;

    HWND Handle() const { return handle_; }
    // Centres and shows the window, the focus in the file field with its text selected.
    void Show();
    // What a message loop does first with each message: the window's keys (Ctrl+O, Tab
    // between its controls, Enter, Esc). True when the message has been handled.
    bool PreTranslate(MSG& message);
    // One step of a message loop: the window's keys first, then the message's own window.
    void Dispatch(MSG& message);

    void SetStatus(std::string_view text) override;

protected:
    std::string TextOf(std::string_view control) const override;
    void SetText(std::string_view control, std::string_view text) override;
    std::optional<std::string_view> FocusedControl() const override;
    void Focus(std::string_view control) override;
    ErrorDialog& Errors() override;
    QuestionDialog& Questions() override;
    std::unique_ptr<settings::Store> OpenSettings() override;
    void AcceptDroppedFiles() override;
    std::optional<std::string> PickFile() override;
    void OpenAddress(std::string_view address) override;
    void CloseWindow() override;
    void ShowException(std::string_view message) override;
    void CallOnWindowThread(const std::function<void()>& call) override;
    void WakeWindow() override;
    void ServeEvents() override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Enter, Esc and the window's shortcuts, which come without a control.
    void OnKeyCommand(WORD command);
    void OnCommand(HWND control, WORD code);
    // The names a drop holds, released once read.
    static std::vector<std::string> DroppedNames(HDROP drop);
    HWND Child(std::string_view control) const;
    bool IsLink(HWND window) const;

    Desktop& desktop_;
    std::wstring settingsKey_;
    HWND handle_ = nullptr;
    HACCEL shortcuts_ = nullptr;
    HWND statusTip_ = nullptr;
    std::string status_;  // whole, as the status line may show it cut
};

extern TMain* Main;

}  // namespace velmora
