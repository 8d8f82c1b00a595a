#pragma once

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "LinkLabel.h"
#include "PlainButton.h"
#include "Commands.h"
#include "FileServices.h"
#include "RecodeFile.h"
#include "SettingsStore.h"
#include "UserMessages.h"

namespace velmora {

// The main window: the file field, the three choices, the commands and the status line.
// It is the engine's way to the user.
class TMain : public QWidget, public UserMessages {
    Q_OBJECT
public:
    explicit TMain(FileServices& files);
    ~TMain() override;

    QLineEdit* EFile;
    QLabel* LFile;
    PlainButton* BOpen;
    QFileDialog* OpenFile;
    QComboBox* CBSource;
    QLabel* LSource;
    QLabel* LResult;
    QLabel* LStrings;
    QComboBox* CBResult;
    QComboBox* CBStrings;
    PlainButton* BStart;
    PlainButton* BAFiles;
    PlainButton* BADirs;
    PlainButton* BQuit;
    QLabel* LStatus;
    QLabel* Label1;
    LinkLabel* Label2;
    LinkLabel* Label3;

    void SetStatus(std::string_view text) override;
    void Display(std::string_view caption, std::string_view kind, std::string_view detail) override;
    int AskYesNo(std::string_view caption, std::string_view text) override;

    // Handlers, wired in the constructor.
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
    // The names of files dropped on the window, in the drop's order.
    void DropFiles(const std::vector<std::string>& names);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateComponents();
    void WireEvents();
    void RunCommand(CommandKind kind);

    FileServices& files_;
    BackupState backup_;
    std::unique_ptr<SettingsStore> store_;
    QString lastOpenedFile_;
    QString lastOpenFilter_;
};

extern TMain* Main;

}  // namespace velmora
