#include "Unit1.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUrl>
#include <span>

#include "About.h"
#include "ByteText.h"
#include "CodeTables.h"
#include "DroppedNames.h"
#include "FormParts.h"
#include "HandlerGuard.h"
#include "LineBreaks.h"
#include "Unit2.h"
#include "Unit3.h"

namespace velmora {

TMain* Main = nullptr;

namespace {

constexpr std::size_t kDroppedNameLimit = 255;

const QString kFileValue = QStringLiteral("filename");
const QString kSourceValue = QStringLiteral("source");
const QString kResultValue = QStringLiteral("destination");

// The box items are the engine's names, so that every item is a text the engine knows.
QStringList ItemsOf(std::span<const std::string_view> names) {
    QStringList items;
    for (const std::string_view name : names) items << TextFromBytes(name);
    return items;
}

std::string BoxText(const QComboBox* box) { return box->currentText().toStdString(); }

// Selects the item the text names, so that the arrow keys go on from it.
void SetBoxText(QComboBox* box, const QString& text) {
    const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(item);
    if (item < 0) box->setEditText(text);
}

QString HomePageShown() {
    const QUrl page(QString::fromUtf8(about::kHomePage));
    return page.host() + page.path();
}

}  // namespace

TMain::TMain(FileServices& files) : files_(files) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QString::fromUtf8(about::kApplicationTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(FormFont());
    setFixedSize(422, 220);
    move(ScreenCentreFor(size()));
    CreateComponents();
    WireEvents();
    try {
        FormCreate();
    } catch (const std::exception& error) {
        ShowException(nullptr, error);
    }
    EFile->setFocus();
    EFile->selectAll();
}

TMain::~TMain() = default;

void TMain::CreateComponents() {
    EFile = new QLineEdit(this);
    EFile->setObjectName(QStringLiteral("EFile"));
    EFile->setGeometry(80, 16, 249, 21);
    const auto right = Qt::AlignRight | Qt::AlignTop;
    LFile = MakeLabel(this, "LFile", QStringLiteral("Файл :"), QRect(10, 21, 65, 13), right);
    BOpen = MakeButton(this, "BOpen", QStringLiteral("Открыть"), QRect(336, 15, 78, 23));
    OpenFile = new QFileDialog(this);
    OpenFile->setObjectName(QStringLiteral("OpenFile"));
    OpenFile->setFileMode(QFileDialog::ExistingFile);
    OpenFile->setAcceptMode(QFileDialog::AcceptOpen);
    OpenFile->setNameFilters({QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("Файлы RTF (*.rtf)"),
                              QStringLiteral("Файлы HTML (*.html *.htm *.css)"), QStringLiteral("Все файлы (*)")});
    CBSource = MakeComboBox(this, "CBSource", ItemsOf(kSourceBoxItems), QRect(80, 48, 177, 21));
    LSource = MakeLabel(this, "LSource", QStringLiteral("Кодировка :"), QRect(10, 53, 65, 13), right);
    LResult = MakeLabel(this, "LResult", QStringLiteral("Результат :"), QRect(10, 85, 65, 13), right);
    LStrings = MakeLabel(this, "LStrings", QStringLiteral("Строки :"), QRect(10, 117, 65, 13), right);
    CBResult = MakeComboBox(this, "CBResult", ItemsOf(EncodingNames), QRect(80, 80, 177, 21));
    CBStrings = MakeComboBox(this, "CBStrings", ItemsOf(LineModeNames), QRect(80, 112, 177, 21));
    BStart = MakeButton(this, "BStart", QStringLiteral("Пуск"), QRect(13, 184, 90, 25));
    BAFiles = MakeButton(this, "BAFiles", QStringLiteral("Все файлы"), QRect(115, 184, 90, 25));
    BADirs = MakeButton(this, "BADirs", QStringLiteral("Все каталоги"), QRect(217, 184, 90, 25));
    BQuit = MakeButton(this, "BQuit", QStringLiteral("Выход"), QRect(319, 184, 90, 25));
    LStatus = MakeLabel(this, "LStatus", QStringLiteral("Обработано файлов: 0"), QRect(14, 152, 401, 21));
    const auto centred = Qt::AlignHCenter | Qt::AlignTop;
    Label1 = MakeLabel(this, "Label1", QString::fromUtf8(about::kCredit), QRect(269, 64, 145, 17), centred);
    Label2 = new LinkLabel(HomePageShown(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(centred);
    Label2->setGeometry(269, 98, 145, 23);
    Label3 = new LinkLabel(QString::fromUtf8(about::kEmail), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(centred);
    Label3->setGeometry(269, 116, 145, 16);

    QWidget* order[] = {EFile, BOpen, CBSource, CBResult, CBStrings, BStart, BAFiles, BADirs, BQuit};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TMain::WireEvents() {
    connect(BOpen, &QPushButton::clicked, this, Guarded(this, [this] { BOpenClick(); }));
    connect(BQuit, &QPushButton::clicked, this, Guarded(this, [this] { BQuitClick(); }));
    connect(Label2, &LinkLabel::clicked, this, Guarded(this, [this] { Label2Click(); }));
    connect(Label3, &LinkLabel::clicked, this, Guarded(this, [this] { Label3Click(); }));
    connect(EFile, &QLineEdit::textChanged, this, Guarded(this, [this] { EFileChange(); }));
    // The boxes count only the user's own changes: a selection or an edit of the text.
    connect(CBSource, &QComboBox::activated, this, Guarded(this, [this] { CBSourceChange(); }));
    connect(CBSource->lineEdit(), &QLineEdit::textEdited, this, Guarded(this, [this] { CBSourceChange(); }));
    connect(CBResult, &QComboBox::activated, this, Guarded(this, [this] { CBResultChange(); }));
    connect(CBResult->lineEdit(), &QLineEdit::textEdited, this, Guarded(this, [this] { CBResultChange(); }));
    connect(BStart, &QPushButton::clicked, this, Guarded(this, [this] { BStartClick(); }));
    connect(BAFiles, &QPushButton::clicked, this, Guarded(this, [this] { BAFilesClick(); }));
    connect(BADirs, &QPushButton::clicked, this, Guarded(this, [this] { BADirsClick(); }));
}

void TMain::SetStatus(std::string_view text) {
    LStatus->setText(TextFromBytes(text));
    repaint();
}

void TMain::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    Error->Display(caption, kind, detail);
}

int TMain::AskYesNo(std::string_view caption, std::string_view text) { return YesNo->AskYesNo(caption, text); }

void TMain::FormCreate() {
    setAcceptDrops(true);
    store_ = std::make_unique<SettingsStore>();
    // The restored name is written back, and a failure there ends FormCreate like any other.
    {
        const QSignalBlocker quiet(EFile);
        EFile->setText(store_->ReadString(kFileValue, QString()));
    }
    if (!EFile->text().isEmpty()) EFileChange();
    SetBoxText(CBSource, store_->ReadString(kSourceValue, TextFromBytes(NameOf(Encoding::kKoi8r))));
    SetBoxText(CBResult, store_->ReadString(kResultValue, TextFromBytes(NameOf(Encoding::kWindows))));
    SetBoxText(CBStrings, TextFromBytes(NameOf(LineMode::kKeepLineBreaks)));
}

void TMain::FormClose() { store_.reset(); }

void TMain::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TMain::BQuitClick() { close(); }

void TMain::EFileChange() {
    if (store_) store_->WriteString(kFileValue, EFile->text());
}

void TMain::CBSourceChange() {
    if (store_) store_->WriteString(kSourceValue, CBSource->currentText());
}

void TMain::CBResultChange() {
    if (store_) store_->WriteString(kResultValue, CBResult->currentText());
}

// A cancelled dialog leaves the field as it was.
void TMain::BOpenClick() {
    if (!lastOpenFilter_.isEmpty()) OpenFile->selectNameFilter(lastOpenFilter_);
    if (!lastOpenedFile_.isEmpty()) OpenFile->selectFile(lastOpenedFile_);
    if (OpenFile->exec() != QDialog::Accepted || OpenFile->selectedFiles().isEmpty()) return;
    lastOpenedFile_ = OpenFile->selectedFiles().constFirst();
    lastOpenFilter_ = OpenFile->selectedNameFilter();
    EFile->setText(lastOpenedFile_);
}

void TMain::RunCommand(CommandKind kind) {
    RecodeContext context{files_, *this, backup_};
    const std::string source = BoxText(CBSource);
    const std::string result = BoxText(CBResult);
    const std::string lineMode = BoxText(CBStrings);
    RunWindowCommand(context, kind, BytesFromText(EFile->text()), BoxTexts{source, result, lineMode});
}

void TMain::BStartClick() { RunCommand(CommandKind::kOneFile); }

void TMain::BAFilesClick() { RunCommand(CommandKind::kFolder); }

void TMain::BADirsClick() { RunCommand(CommandKind::kTree); }

void TMain::Label2Click() { QDesktopServices::openUrl(QUrl(QString::fromUtf8(about::kHomePage))); }

void TMain::Label3Click() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(about::kEmail)));
}

// Names are measured in characters; a byte outside UTF-8 counts as one.
void TMain::DropFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const QString text = TextFromBytes(name);
        if (static_cast<std::size_t>(text.toUcs4().size()) < kDroppedNameLimit) EFile->setText(text);
    }
}

void TMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMain::dropEvent(QDropEvent* event) {
    DropFiles(DroppedNames(event->mimeData()->urls()));
    event->acceptProposedAction();
}

}  // namespace velmora
