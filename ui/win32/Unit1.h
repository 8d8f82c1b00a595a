#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "Commands.h"
#include "Desktop.h"
#include "FileServices.h"
#include "RecodeFile.h"
#include "RegistryStore.h"
#include "UserMessages.h"

namespace velmora {

// The main window: the file field, the three choices, the commands and the status line.
// It is the engine's way to the user.
class TMain : public UserMessages {
public:
    // Creates the window hidden, with its settings from the store at settingsKey.
    TMain(FileServices& files, Desktop& desktop, std::wstring settingsKey = L"Software\\Velmora");
    ~TMain() override;
    TMain(const TMain&) = delete;
    TMain& operator=(const TMain&) = delete;

    HWND Handle() const { return handle_; }
    // Centres and shows the window, the focus in the file field with its text selected.
    void Show();

    HWND EFile;
    HWND LFile;
    HWND BOpen;
    HWND CBSource;
    HWND LSource;
    HWND LResult;
    HWND LStrings;
    HWND CBResult;
    HWND CBStrings;
    HWND BStart;
    HWND BAFiles;
    HWND BADirs;
    HWND BQuit;
    HWND LStatus;
    HWND Label1;
    HWND Label2;
    HWND Label3;

    void SetStatus(std::string_view text) override;
    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override;
    int AskYesNo(std::string_view caption, std::string_view text) override;

    void BOpenClick();
    void BQuitClick();
    void Label2Click();
    void Label3Click();
    void FormCreate();
    void FormClose();
    void EFileChange();
    void CBSourceChange();
    void CBResultChange();
    void BStartClick();
    void BAFilesClick();
    void BADirsClick();
    void DropFiles(HDROP drop);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(HWND control, WORD code);
    void CreateComponents();
    // Runs a handler; a settings failure is shown in the standard error box and the program goes on.
    template <typename Handler>
    void Guarded(Handler handler);
    void RunCommand(CommandKind kind);
    void SetFileText(const std::string& text);

    FileServices& files_;
    Desktop& desktop_;
    std::wstring settingsKey_;
    HWND handle_ = nullptr;
    BackupState backup_;
    std::unique_ptr<RegistryStore> store_;
};

extern TMain* Main;

}  // namespace velmora
