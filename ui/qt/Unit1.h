/*
 * Joins a Qt widget to MainLogic. The logic calls down through the overrides, naming controls by
 * text, to read and set them, open dialogs and pick files; Qt's close and drag events enter
 * through the event handlers. The control members come from MainControls with Qt's widget types
 * filled in.
 */
#pragma once

#include <QFileDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FileServices.h"
#include "ui/FormControls.h"
#include "ui/MainLogic.h"
#include "ui/qt/FormParts.h"

namespace velmora {

// The main window as Qt draws it; what it does is MainLogic's.
class TMain : public QWidget, public MainLogic, public form::MainControls<QtKinds> {
    Q_OBJECT
public:
    explicit TMain(FileServices& files);
    ~TMain() override;

    QFileDialog* OpenFile;

    void SetStatus(std::string_view text) override;

protected:
    std::string TextOf(std::string_view control) const override;
    void SetText(std::string_view control, std::string_view text) override;
    // The view does not own its characters, so the name it refers to must outlive the call.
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

    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void WireActions(const std::vector<BuiltControl>& controls);
    QWidget* Child(std::string_view control) const;

    QString lastOpenedFile_;
    QString lastOpenFilter_;
};

// main() uses this pointer without a check as soon as it has built Forms, so it must be set by
// then.
extern TMain* Main;

}  // namespace velmora
