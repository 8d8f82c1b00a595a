/*
 * Puts the main window on screen with Qt and connects it to MainLogic. The constructor builds the
 * controls from the form description, and their signals all lead to OnAction with the control's
 * action. In the other direction, controls are looked up by object name, and texts cross as byte
 * strings converted on the way in and out. Work from another thread reaches the window through
 * CallOnWindowThread, which waits for it, or WakeWindow, which does not.
 */
#include "ui/qt/Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>

#include "ui/About.h"
#include "ui/Forms.h"
#include "ui/qt/ByteText.h"
#include "ui/qt/DroppedNames.h"
#include "ui/qt/ErrorBox.h"
#include "ui/qt/SettingsStore.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/Unit3.h"

namespace velmora {

TMain* Main = nullptr;

namespace {

// "Все файлы (*)": no patterns, every file.
QStringList NameFilters() {
    QStringList filters;
    for (const form::FileFilter& filter : form::kOpenFileFilters) {
        QStringList patterns;
        for (const std::string_view pattern : filter.patterns) patterns << TextFromBytes(pattern);
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        filters << TextFromBytes(filter.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

// Selects the item the text names, so that the arrow keys go on from it.
void SetBoxText(QComboBox* box, const QString& text) {
    const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With no match the index is -1, which also clears the edit text; that is why the text is set
    // afterwards and not before.
    box->setCurrentIndex(item);
    if (item < 0) box->setEditText(text);
}

}  // namespace

TMain::TMain(FileServices& files) : MainLogic(files) {
    const form::Form& description = form::MainForm();
    setObjectName(TextFromBytes(description.name));
    setWindowTitle(QString::fromUtf8(about::kApplicationTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(FormFont());
    setFixedSize(description.clientWidth, description.clientHeight);
    move(ScreenCentreFor(size()));
    // Has to precede BindChildren, which finds the controls by the object names given to them
    // here.
    WireActions(BuildControls(this, description));
    BindChildren(this, *this);
    // One dialog serves the whole run; as a child of the window it is deleted with it.
    OpenFile = new QFileDialog(this);
    OpenFile->setObjectName(QStringLiteral("OpenFile"));
    OpenFile->setFileMode(QFileDialog::ExistingFile);
    OpenFile->setAcceptMode(QFileDialog::AcceptOpen);
    OpenFile->setNameFilters(NameFilters());
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
            [this] { OnAction(form::Action::kOpen); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { StopRun(); });
    // Called only now that the controls are wired and bound, so they can be read and filled from
    // here on.
    Created();
    EFile->setFocus();
    EFile->selectAll();
}

TMain::~TMain() = default;

// The boxes count only the user's own changes: a selection or an edit of the text.
void TMain::WireActions(const std::vector<BuiltControl>& controls) {
    for (const auto& [control, widget] : controls) {
        const form::Action action = control->action;
        if (action == form::Action::kNone) continue;
        const auto handle = [this, action] { OnAction(action); };
        switch (control->kind) {
            case form::Kind::kEdit:
                // Unlike the boxes' signals, textChanged also fires when SetText changes the
                // field, so filling it from code runs its action too.
                connect(static_cast<QLineEdit*>(widget), &QLineEdit::textChanged, this, handle);
                break;
            case form::Kind::kComboBox: {
                auto* box = static_cast<QComboBox*>(widget);
                connect(box, &QComboBox::activated, this, handle);
                // Choosing an item sets the text from code, which textEdited ignores, so one
                // choice does not run the action twice.
                connect(box->lineEdit(), &QLineEdit::textEdited, this, handle);
                break;
            }
            case form::Kind::kButton:
                connect(static_cast<PlainButton*>(widget), &QPushButton::clicked, this, handle);
                break;
            case form::Kind::kLink:
                connect(static_cast<LinkLabel*>(widget), &LinkLabel::clicked, this, handle);
                break;
            case form::Kind::kLabel:
                break;
        }
    }
}

QWidget* TMain::Child(std::string_view control) const {
    // Gives null when no child bears the name; the callers below then do nothing or return an
    // empty text.
    return findChild<QWidget*>(QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size())));
}

std::string TMain::TextOf(std::string_view control) const {
    QWidget* widget = Child(control);
    if (auto* box = qobject_cast<QComboBox*>(widget)) return BytesFromText(box->currentText());
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return BytesFromText(field->text());
    // Labels, buttons and unknown names have no text to read here.
    return {};
}

void TMain::SetText(std::string_view control, std::string_view text) {
    QWidget* widget = Child(control);
    if (auto* box = qobject_cast<QComboBox*>(widget)) SetBoxText(box, TextFromBytes(text));
    if (auto* field = qobject_cast<QLineEdit*>(widget)) field->setText(TextFromBytes(text));
}

// A box's own line edit stands for the box.
std::optional<std::string_view> TMain::FocusedControl() const {
    // Climbs from the focused widget towards the window until an object name matches a control of
    // the form. Focus inside a combo box is on its line edit, so the match comes one step up, at
    // the box.
    for (QWidget* widget = focusWidget(); widget != nullptr && widget != this; widget = widget->parentWidget()) {
        if (const form::Control* control = form::Find(form::MainForm(), BytesFromText(widget->objectName())))
            return control->name;
    }
    return std::nullopt;
}

void TMain::Focus(std::string_view control) {
    if (QWidget* widget = Child(control)) widget->setFocus();
}

// Error must be set before this is called, and Forms creates the main window before the error
// dialog.
ErrorDialog& TMain::Errors() { return *Error; }

QuestionDialog& TMain::Questions() { return *YesNo; }

std::unique_ptr<settings::Store> TMain::OpenSettings() { return std::make_unique<SettingsStore>(); }

void TMain::AcceptDroppedFiles() { setAcceptDrops(true); }

// The dialog starts with the file and the filter of its last successful use in this run.
std::optional<std::string> TMain::PickFile() {
    if (!lastOpenFilter_.isEmpty()) OpenFile->selectNameFilter(lastOpenFilter_);
    if (!lastOpenedFile_.isEmpty()) OpenFile->selectFile(lastOpenedFile_);
    // Cancelling returns before the two assignments below, so the last accepted file and filter
    // stay remembered.
    if (OpenFile->exec() != QDialog::Accepted || OpenFile->selectedFiles().isEmpty()) return std::nullopt;
    lastOpenedFile_ = OpenFile->selectedFiles().constFirst();
    lastOpenFilter_ = OpenFile->selectedNameFilter();
    return BytesFromText(lastOpenedFile_);
}

void TMain::OpenAddress(std::string_view address) { QDesktopServices::openUrl(QUrl(TextFromBytes(address))); }

void TMain::CloseWindow() { close(); }

// A window that is not visible is no use as a parent, so the box then stands on its own.
void TMain::ShowException(std::string_view message) { ShowErrorBox(isVisible() ? this : nullptr, message); }

// A text too long for the line loses its middle, and the whole of it is the line's tooltip.
void TMain::SetStatus(std::string_view text) {
    const QString whole = TextFromBytes(text);
    const QString shown = LStatus->fontMetrics().elidedText(whole, Qt::ElideMiddle, LStatus->contentsRect().width());
    LStatus->setText(shown);
    // A text that fits clears the tooltip, or the one from an earlier, longer status would remain.
    LStatus->setToolTip(shown == whole ? QString() : whole);
}

void TMain::CallOnWindowThread(const std::function<void()>& call) {
    // The caller sleeps until the window's thread has run the call, which is why capturing it by
    // reference is sound. Calling this from the window's own thread would deadlock, and that
    // thread must be serving events for the call to return.
    QMetaObject::invokeMethod(
        this, [&call] { call(); }, Qt::BlockingQueuedConnection);
}

void TMain::WakeWindow() {
    // Returns at once; TakeRunNews runs later on the window's thread, and the posted event also
    // ends a wait in ServeEvents.
    QMetaObject::invokeMethod(
        this, [this] { TakeRunNews(); }, Qt::QueuedConnection);
}

// Sleeps until at least one event arrives, so a loop that waits for a condition needs an event,
// such as WakeWindow's, when it changes.
void TMain::ServeEvents() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void TMain::closeEvent(QCloseEvent* event) {
    // CloseWindow comes through here as well, since close() sends this event; a refusal keeps the
    // window open and skips FormClose.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMain::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the enter was accepted. Web links pass this test too, but
    // DroppedNames leaves them out, so Dropped can get an empty list.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMain::dropEvent(QDropEvent* event) {
    Dropped(DroppedNames(event->mimeData()->urls()));
    event->acceptProposedAction();
}

}  // namespace velmora
