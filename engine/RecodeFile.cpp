#include "RecodeFile.h"

#include <cstdio>
#include <random>

#include "CodeTables.h"
#include "DetectFile.h"
#include "LineBreaks.h"
#include "Paths.h"
#include "RecodeText.h"
#include "SourceReader.h"
#include "TempWriter.h"
#include "Texts.h"

namespace velmora {
namespace {

constexpr int kUniqueNameAttempts = 100;

std::string Concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string text;
    text.reserve(a.size() + b.size() + c.size());
    text.append(a).append(b).append(c);
    return text;
}

bool Fail(RecodeContext& context, std::string_view kind, std::string_view detail) {
    context.messages.Display(texts::kErrorCaption, kind, detail);
    return false;
}

std::string RandomUniquePart() {
    static std::mt19937 generator{std::random_device{}()};
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(generator()));
    return text;
}

// Creates the temporary file beside the source, never over an existing file.
struct TempFile {
    std::string path;
    std::unique_ptr<WritableFile> file;
};
TempFile CreateTempFile(FileServices& files, const std::string& folder) {
    std::string path = JoinPath(folder, TempFileName(""));
    for (int attempt = 0; attempt <= kUniqueNameAttempts; ++attempt) {
        CreatedFile created = files.CreateExclusive(path);
        if (created.status == CreateStatus::kCreated) return {path, std::move(created.file)};
        if (created.status == CreateStatus::kFailed) break;
        path = JoinPath(folder, TempFileName(RandomUniquePart()));
    }
    return {};
}

bool ReportTextFailure(RecodeContext& context, TextOutcome outcome, const std::string& path) {
    switch (outcome) {
        case TextOutcome::kMarkWriteFailed:
            return Fail(context, texts::kIoError, texts::kCannotWriteMark);
        case TextOutcome::kReadFailed:
            return Fail(context, texts::kIoError, Concat(texts::kCannotRead, path));
        case TextOutcome::kLineBreakWriteFailed:
            return Fail(context, texts::kIoError, texts::kCannotWriteLineBreak);
        case TextOutcome::kCharacterWriteFailed:
            return Fail(context, texts::kIoError, Concat(texts::kCannotWriteCharacter, path));
        case TextOutcome::kDone:
            break;
    }
    return true;
}

// Puts the temporary file in the source's place so that the name always holds the old
// or the new text: the backup is a second name of the source (or the source renamed
// where hard links are missing), then one atomic rename over the source. target is the
// file the user's path names (behind a link); messages name the user's path.
bool ReplaceSource(RecodeContext& context, const std::string& path, const std::string& target,
                   const std::string& tempPath) {
    FileServices& files = context.files;
    if (!context.backup.KeepBackup) {
        if (!files.Replace(tempPath, target))
            return Fail(context, texts::kIoError, Concat(texts::kCannotDeleteSource, path, texts::kCannotDeleteSourceTail));
        return true;
    }
    const std::string backupPath = Concat(target, kBackupSuffix);
    if (files.Exists(backupPath) && !files.Remove(backupPath))
        return Fail(context, texts::kIoError, Concat(texts::kCannotDeleteOldBackup, backupPath));
    if (!files.Link(target, backupPath) && !files.Rename(target, backupPath))
        return Fail(context, texts::kIoError, Concat(texts::kCannotRenameToBackup, path, texts::kCannotRenameToBackupTail));
    if (!files.Replace(tempPath, target)) return Fail(context, texts::kIoError, Concat(texts::kCannotRenameTemp, path));
    return true;
}

// The source the file is read in, through the same file services as its recoding;
// nullopt after the error dialog when the file cannot be read or is not one we recode.
std::optional<SourceEncoding> DetectSource(RecodeContext& context, const std::string& path) {
    const FileDetection found = DetectFile(context.files, path, context.bufferSize);
    switch (found.status) {
        case DetectStatus::kNotRegularFile:
            Fail(context, texts::kIoError, Concat(texts::kNotRegularFile, path));
            return std::nullopt;
        case DetectStatus::kCannotOpen:
            Fail(context, texts::kIoError, Concat(texts::kCannotOpen, path));
            return std::nullopt;
        case DetectStatus::kCannotRead:
            Fail(context, texts::kIoError, Concat(texts::kCannotRead, path));
            return std::nullopt;
        case DetectStatus::kDetected:
            break;
    }
    const Detection& d = found.detection;
    switch (d.form) {
        case TextForm::kAscii:
            return SourceEncoding::kWindows;  // every source gives the same characters
        case TextForm::kEightBit:
            if (d.sure) return d.encoding;
            Fail(context, texts::kBadInput, UnsureSourceDetail(path, d.encoding, d.runnerUp));
            return std::nullopt;
        case TextForm::kUtf8:
        case TextForm::kUtf16Le:
        case TextForm::kUtf16Be:
            break;
    }
    Fail(context, texts::kBadInput, Concat(Concat(texts::kUnicodeSourceHead, path, texts::kUnicodeSourceMiddle),
                                           DetectedName(d), texts::kUnicodeSourceTail));
    return std::nullopt;
}

}  // namespace

std::string UnsureSourceDetail(std::string_view path, SourceEncoding best, SourceEncoding runnerUp) {
    std::string detail(texts::kUnsureSourceHead);
    detail.append(path).append(texts::kUnsureSourceMiddle).append(NameOf(best)).append(texts::kUnsureSourceOr);
    detail.append(NameOf(runnerUp)).append(texts::kUnsureSourceTail);
    return detail;
}

void AskBackup(UserMessages& messages, BackupState& backup) {
    backup.KeepBackup = messages.AskYesNo(texts::kQuestionCaption, texts::kBackupQuestion) != kAnswerNo;
    backup.AskFlag = false;
}

bool RecodeFile(RecodeContext& context, const std::string& path, SourceChoice source, Encoding result,
                LineMode lineMode) {
    if (path.empty()) return Fail(context, texts::kBadInput, texts::kNoFileName);
    if (result == Encoding::kUnicode && !LineModeFitsUnicode(lineMode))
        return Fail(context, texts::kBadInput, texts::kUnicodeLineMode);
    // A link is followed: its target is recoded where it lies and the link stays a link.
    const std::string target = context.files.FollowLink(path);
    // Recoding one of our own temporary files would truncate its own source.
    if (IsOwnTempName(FileNameOf(path)) || IsOwnTempName(FileNameOf(target)))
        return Fail(context, texts::kBadInput, Concat(texts::kOwnTempFile, path));

    context.messages.FileBegins(path);
    if (!source) {
        source = DetectSource(context, path);
        if (!source) return false;
    }

    OpenedFile sourceFile = context.files.OpenForReading(path);
    if (sourceFile.status == OpenStatus::kNotRegularFile)
        return Fail(context, texts::kIoError, Concat(texts::kNotRegularFile, path));
    if (sourceFile.status != OpenStatus::kOpened) return Fail(context, texts::kIoError, Concat(texts::kCannotOpen, path));
    SourceReader reader(*sourceFile.file, context.bufferSize);

    TempFile temp = CreateTempFile(context.files, FolderPart(target));
    if (!temp.file) {
        reader.Close();
        return Fail(context, texts::kIoError, texts::kCannotOpenTemp);
    }
    TempWriter writer(*temp.file, context.bufferSize);

    const TextOutcome outcome = RecodeText(reader, writer, *source, result, lineMode, context.messages);
    if (outcome != TextOutcome::kDone) {
        reader.Close();
        temp.file->Close();
        return ReportTextFailure(context, outcome, path);
    }

    const bool sourceClosed = reader.Close();
    const bool tempClosed = writer.Close(sourceFile.file->Permissions());
    if (!sourceClosed || !tempClosed) return Fail(context, texts::kIoError, texts::kCannotClose);

    if (context.backup.AskFlag) AskBackup(context.messages, context.backup);
    return ReplaceSource(context, path, target, temp.path);
}

}  // namespace velmora
