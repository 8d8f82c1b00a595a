#include "ui/MainLogic.h"

#include <exception>

#include "commands/FirstChoices.h"
#include "ui/About.h"
#include "ui/Forms.h"
#include "ui/Utf8Sequences.h"

namespace velmora {

MainLogic::MainLogic(FileServices& files)
    : runMessages_(
          *this, [this](const std::function<void()>& call) { CallOnWindowThread(call); }, [this] { WakeWindow(); }),
      commands_(files, runMessages_) {}

// The window has finished its run by now; this only keeps a thread from outliving it.
MainLogic::~MainLogic() {
    if (worker_.joinable()) worker_.join();
}

template <typename Handler>
void MainLogic::Guarded(Handler handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error.what());
    }
}

// While FormCreate fills the fields, their change events are its own doing.
void MainLogic::OnAction(form::Action action) {
    using form::Action;
    if (filling_) return;
    Guarded([this, action] {
        switch (action) {
            case Action::kNone:
                break;
            case Action::kFileChanged:
                EFileChange();
                break;
            case Action::kSourceChanged:
                CBSourceChange();
                break;
            case Action::kResultChanged:
                CBResultChange();
                break;
            case Action::kOpen:
                BOpenClick();
                break;
            case Action::kStart:
                BStartClick();
                break;
            case Action::kAllFiles:
                BAFilesClick();
                break;
            case Action::kAllFolders:
                BADirsClick();
                break;
            case Action::kQuit:
                BQuitClick();
                break;
            case Action::kHomePage:
                Label2Click();
                break;
            case Action::kEmail:
                Label3Click();
                break;
        }
    });
}

void MainLogic::Created() {
    Guarded([this] { FormCreate(); });
}

void MainLogic::Dropped(const std::vector<std::string>& names) {
    Guarded([this, &names] { DropFiles(names); });
}

void MainLogic::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    const std::optional<std::string_view> focused = FocusedControl();
    Errors().Display(caption, kind, detail);
    if (focused) Focus(*focused);
}

Answer MainLogic::AskYesNo(std::string_view caption, std::string_view text) {
    const std::optional<std::string_view> focused = FocusedControl();
    const Answer answer = Questions().AskYesNo(caption, text);
    if (focused) Focus(*focused);
    return answer;
}

// A value that cannot be read ends the filling there, and the fields after it keep their
// empty text. The restored file name is written back only once every field is filled, so a
// store that cannot be written still shows what it holds.
void MainLogic::FormCreate() {
    AcceptDroppedFiles();
    store_ = OpenSettings();
    const std::string file = store_->ReadString(settings::kFile, "");
    filling_ = true;
    SetText(form::kEFile, file);
    filling_ = false;
    SetText(form::kCBSource, store_->ReadString(settings::kSource, NameOf(kFirstSource)));
    SetText(form::kCBResult, store_->ReadString(settings::kResult, NameOf(kFirstResult)));
    SetText(form::kCBStrings, NameOf(kFirstLineMode));
    if (!file.empty()) EFileChange();
}

void MainLogic::FormClose() { store_.reset(); }

void MainLogic::EFileChange() {
    if (store_) store_->WriteString(settings::kFile, TextOf(form::kEFile));
}

void MainLogic::CBSourceChange() {
    if (store_) store_->WriteString(settings::kSource, TextOf(form::kCBSource));
}

void MainLogic::CBResultChange() {
    if (store_) store_->WriteString(settings::kResult, TextOf(form::kCBResult));
}

// Setting the text the field already holds is no change, so nothing is written then.
void MainLogic::SetFileText(std::string_view text) {
    if (TextOf(form::kEFile) != text) SetText(form::kEFile, text);
}

// A cancelled dialog leaves the field as it was. While a command is at work the dialog
// does not open: the command's own dialogs would come up over it.
void MainLogic::BOpenClick() {
    if (Running()) return;
    if (const std::optional<std::string> chosen = PickFile()) SetFileText(*chosen);
}

// A button pressed while a command is at work starts nothing.
void MainLogic::RunCommand(CommandKind kind) {
    if (Running()) return;
    CommandTexts texts{TextOf(form::kEFile), TextOf(form::kCBSource), TextOf(form::kCBResult),
                       TextOf(form::kCBStrings)};
    commands_.ForgetStop();
    runMessages_.Begin(kind != CommandKind::kOneFile);
    worker_ = std::thread([this, kind, texts = std::move(texts)] { Work(kind, texts); });
}

// An exception is shown as a handler's would be.
void MainLogic::Work(CommandKind kind, const CommandTexts& texts) {
    try {
        commands_.Run(kind, texts.path, BoxTexts{texts.source, texts.result, texts.lineMode});
    } catch (const std::exception& error) {
        const std::string message = error.what();
        CallOnWindowThread([this, &message] { ShowException(message); });
    }
    runMessages_.Ended();
}

void MainLogic::TakeRunNews() {
    if (!runMessages_.TakeNews() || !Running()) return;
    worker_.join();
}

bool MainLogic::FormCloseQuery() {
    if (!Running()) return true;
    StopRun();
    return false;
}

void MainLogic::StopRun() {
    if (Running()) commands_.Stop();
}

void MainLogic::FinishRun() {
    StopRun();
    while (Running()) ServeEvents();
}

void MainLogic::BStartClick() { RunCommand(CommandKind::kOneFile); }

void MainLogic::BAFilesClick() { RunCommand(CommandKind::kFolder); }

void MainLogic::BADirsClick() { RunCommand(CommandKind::kTree); }

void MainLogic::BQuitClick() { CloseWindow(); }

void MainLogic::Label2Click() { OpenAddress(about::kHomePage); }

void MainLogic::Label3Click() { OpenAddress(std::string("mailto:") + about::kEmail); }

void MainLogic::DropFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (CharacterCount(name) < static_cast<std::size_t>(form::kDroppedNameLimit)) SetFileText(name);
    }
}

}  // namespace velmora
