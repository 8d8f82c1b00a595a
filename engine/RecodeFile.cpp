#include "engine/RecodeFile.h"

#include <cstdio>
#include <optional>
#include <random>

#include "engine/BackupCopy.h"
#include "engine/DetectFile.h"
#include "engine/Encodings.h"
#include "engine/FaultDetails.h"
#include "engine/LineModes.h"
#include "engine/Paths.h"
#include "engine/RecodeText.h"
#include "engine/SourceReader.h"
#include "engine/TempWriter.h"
#include "engine/TextPosition.h"
#include "engine/Texts.h"
#include "engine/Utf16Source.h"

namespace velmora {
namespace {

constexpr int kUniqueNameAttempts = 100;
// How often a file is taken anew because another run replaced it meanwhile.
constexpr int kTakeAnewAttempts = 100;

std::string Concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string text;
    text.reserve(a.size() + b.size() + c.size());
    text.append(a).append(b).append(c);
    return text;
}

bool Fail(RecodeContext& context, std::string_view kind, std::string_view detail, int reason = 0) {
    context.messages.DisplayFailure(texts::kErrorCaption, kind, detail, context.files.ReasonText(reason));
    return false;
}

std::string RandomUniquePart() {
    static std::mt19937 generator{std::random_device{}()};
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(generator()));
    return text;
}

// Creates the temporary file beside the source, never over an existing name.
struct TempFile {
    std::string name;
    std::unique_ptr<WritableFile> file;
    int reason = 0;
};
TempFile CreateTempFile(Folder& folder) {
    std::string name = TempFileName("");
    for (int attempt = 0; attempt <= kUniqueNameAttempts; ++attempt) {
        CreatedFile created = folder.CreateExclusive(name);
        if (created.status == CreateStatus::kCreated) return {name, std::move(created.file)};
        if (created.status == CreateStatus::kFailed) return {{}, nullptr, created.reason};
        name = TempFileName(RandomUniquePart());
    }
    return {};
}

// Whether the name holds the file with that id, itself and not through a link.
CallOutcome Names(Folder& folder, std::string_view name, const FileId& id) {
    const NamedId named = folder.IdOf(name);
    if (!named.result) return named.result;
    return named.id == id ? kSucceeded : FailedWith(0);
}

// The checks before a file is begun: the line mode, and that it is none of our own
// temporary files, whose recoding would truncate its own source.
bool Admissible(RecodeContext& context, const std::string& path, std::string_view name, Encoding target,
                LineMode lineMode) {
    if (target == Encoding::kUnicode && !LineModeFitsUnicode(lineMode))
        return Fail(context, texts::kBadInput, texts::kUnicodeLineMode);
    if (IsOwnTempName(FileNameOf(path)) || IsOwnTempName(name))
        return Fail(context, texts::kBadInput, Concat(texts::kOwnTempFile, path));
    return true;
}

// What a file is read in: UTF-16 without a byte order mark in the order it was found in.
struct ReadAs {
    SourceEncoding source;
    bool bigEndian = false;
};

// Whether the file's line breaks are all of the kind the mode writes.
bool BreaksFitMode(const LineBreakCounts& breaks, LineMode mode) {
    switch (mode) {
        case LineMode::kKeepLineBreaks:
            return true;
        case LineMode::kWindowsToMacintosh:
        case LineMode::kUnixToMacintosh:
            return breaks.crlf == 0 && breaks.lf == 0;
        case LineMode::kWindowsToUnix:
        case LineMode::kMacintoshToUnix:
            return breaks.crlf == 0 && breaks.cr == 0;
        case LineMode::kMacintoshToWindows:
        case LineMode::kUnixToWindows:
            break;
    }
    return breaks.cr == 0 && breaks.lf == 0;
}

// Whether recoding the detected file would write what it holds: ASCII counts as UTF-8
// and as every 8-bit encoding; a byte order mark must be there exactly when the result
// writes one.
bool IsInResultAlready(const FileDetection& found, Encoding target, LineMode lineMode) {
    const Detection& d = found.detection;
    bool same = false;
    switch (d.form) {
        case TextForm::kAscii:
            same = IsEightBit(target) || target == Encoding::kUtf8;
            break;
        case TextForm::kEightBit:
            same = d.sure && AsResult(d.encoding) == target;
            break;
        case TextForm::kUtf8:
            same = target == (found.byteOrderMark ? Encoding::kUtf8Bom : Encoding::kUtf8);
            break;
        case TextForm::kUtf16Le:
            same = target == Encoding::kUnicode && found.byteOrderMark;
            break;
        case TextForm::kUtf16Be:
        case TextForm::kBinary:
        case TextForm::kUnknown:
            break;
    }
    return same && BreaksFitMode(d.lineBreaks, lineMode);
}

// One file's recoding in its folder. path is the user's name for the file, filePath the
// file's own path, which differs when the user named a link.
class FileJob {
public:
    FileJob(RecodeContext& context, WorkFolder& work, std::string_view name, const std::string& path, bool listed)
        : context_(context),
          work_(work),
          name_(name),
          path_(path),
          filePath_(JoinPath(work.path, name)),
          listed_(listed) {}

    FileOutcome Run(SourceChoice source, Encoding target, LineMode lineMode);
    FileOutcome PutInPlace(PendingFile& file);

private:
    // Before a failure is told, the files recoded before it are put in place, and the
    // renames already made in this folder are made durable.
    FileOutcome Fail(std::string_view kind, std::string_view detail, int reason = 0) {
        const bool tell = !work_.settle || work_.settle();
        if (work_.unsynced) SyncFolder(context_, work_);
        if (tell) velmora::Fail(context_, kind, detail, reason);
        return FileOutcome::kFailed;
    }
    FileOutcome Park(TempFile& temp, TempWriter& writer, TakenLock& lock, const FileFacts& facts);
    FileOutcome FailRecoding(TextOutcome outcome, const SourceReader& reader, const TempWriter& writer,
                             const TextFault& fault, ReadableFile& text, SourceEncoding source, Encoding target);
    std::optional<ReadAs> DetectSource(ReadableFile& file, Encoding target, LineMode lineMode, FileOutcome& outcome);
    FileOutcome RecodeIntoSink(SourceReader& reader, ReadableFile& text, SourceEncoding source, Encoding target,
                               LineMode lineMode, const FileFacts& facts);
    FileOutcome Replace(const std::string& tempName, const FileFacts& facts);
    struct SpareBackup {
        std::string name;
        CallOutcome result;
    };
    SpareBackup MakeSpareBackup(const FileFacts& facts);

    RecodeContext& context_;
    WorkFolder& work_;
    std::string name_;
    const std::string& path_;
    std::string filePath_;
    bool listed_;
};

FileOutcome FileJob::Run(SourceChoice source, Encoding target, LineMode lineMode) {
    Folder& folder = work_.folder;
    OpenedFile sourceFile;
    TakenLock lock;
    for (int attempt = 0;; ++attempt) {
        sourceFile = folder.OpenForReading(name_);
        if (sourceFile.status == OpenStatus::kNotRegularFile) {
            // A listed name that has become a link or anything else since the listing.
            if (listed_) return FileOutcome::kSkipped;
            return Fail(texts::kIoError, Concat(texts::kNotRegularFile, path_));
        }
        if (sourceFile.status != OpenStatus::kOpened)
            return Fail(texts::kIoError, Concat(texts::kCannotOpen, path_), sourceFile.reason);
        // Before the lock: a file this run still holds, pending in its batch, would never be let go.
        if (context_.recoded.contains(sourceFile.file->Facts().id)) return FileOutcome::kSkipped;
        // Another run of this program may be at work on the file, and once it lets go the
        // name holds the file it put there: that one is then taken, as if this run came
        // after it. A run that waited holding its batch's files could wait for ever on one
        // that waits for one of them, so the batch is put in place before any wait.
        const bool holding = work_.pending && !work_.pending->empty();
        lock = sourceFile.file->Lock(holding ? LockWait::kNoWait : LockWait::kWait);
        if (lock.busy) {
            if (!work_.settle()) return FileOutcome::kStopped;
            lock = sourceFile.file->Lock(LockWait::kWait);
        }
        if (!lock.lock) return Fail(texts::kIoError, Concat(texts::kCannotOpen, path_), lock.reason);
        const CallOutcome same = Names(folder, name_, sourceFile.file->Facts().id);
        if (same) break;
        if (same.reason != 0 || attempt == kTakeAnewAttempts)
            return Fail(texts::kIoError, Concat(texts::kCannotOpen, path_), same.reason);
        (void)sourceFile.file->Close();
    }
    const FileFacts facts = sourceFile.file->Facts();
    ReadAs readAs{source.value_or(SourceEncoding::kWindows)};
    if (!source) {
        FileOutcome outcome = FileOutcome::kFailed;
        const std::optional<ReadAs> detected = DetectSource(*sourceFile.file, target, lineMode, outcome);
        if (!detected) {
            (void)sourceFile.file->Close();
            if (outcome == FileOutcome::kUnchanged) context_.recoded.insert(facts.id);
            return outcome;
        }
        readAs = *detected;
    }
    // A Unicode source reaches the recoding as UTF-8.
    std::optional<Utf16Source> utf16;
    if (readAs.source == SourceEncoding::kUtf16) utf16.emplace(*sourceFile.file, readAs.bigEndian, context_.bufferSize);
    ReadableFile& text = utf16 ? static_cast<ReadableFile&>(*utf16) : *sourceFile.file;
    SourceReader reader(text, context_.bufferSize);
    if (context_.sink != nullptr) return RecodeIntoSink(reader, text, readAs.source, target, lineMode, facts);

    TempFile temp = CreateTempFile(folder);
    if (!temp.file) {
        (void)reader.Close();
        return Fail(texts::kIoError, texts::kCannotOpenTemp, temp.reason);
    }
    TempWriter writer(*temp.file, context_.bufferSize);

    TextFault fault;
    TextOutcome outcome = RecodeText(reader, writer, readAs.source, target, lineMode, context_.messages, fault);
    // A read that failed at the end test ended the text early: it is a failed read all the same.
    if (outcome == TextOutcome::kDone && reader.ReadFailed()) outcome = TextOutcome::kReadFailed;
    if (outcome != TextOutcome::kDone) {
        (void)temp.file->Close();
        // Nothing in the temporary file is not still in the source; it would only fill the disk.
        (void)folder.RemoveFile(temp.name);
        const FileOutcome failed = FailRecoding(outcome, reader, writer, fault, text, readAs.source, target);
        (void)reader.Close();
        return failed;
    }

    const CallOutcome sourceClosed = reader.Close();
    if (work_.pending && sourceClosed) return Park(temp, writer, lock, facts);
    const CallOutcome tempClosed = writer.Close(facts);
    if (!sourceClosed || !tempClosed) {
        (void)folder.RemoveFile(temp.name);
        return Fail(texts::kIoError, texts::kCannotClose, sourceClosed ? tempClosed.reason : sourceClosed.reason);
    }
    const FileId tempId = temp.file->Id();

    if (context_.backup.AskFlag) AskBackup(context_.messages, context_.backup);
    const FileOutcome replaced = Replace(temp.name, facts);
    if (replaced == FileOutcome::kRecoded) {
        context_.recoded.insert(facts.id);
        context_.recoded.insert(tempId);
    }
    return replaced;
}

FileOutcome FileJob::PutInPlace(PendingFile& file) {
    // The backup of a file before it in the batch may have taken the name since it was read.
    if (const CallOutcome same = Names(work_.folder, name_, file.facts.id); !same) {
        Discard(work_, file);
        if (same.reason == 0) return FileOutcome::kSkipped;
        return Fail(texts::kIoError, Concat(texts::kCannotOpen, path_), same.reason);
    }
    return Replace(file.tempName, file.facts);
}

// Leaves the written temporary file, the lock still held, to be flushed with its batch.
FileOutcome FileJob::Park(TempFile& temp, TempWriter& writer, TakenLock& lock, const FileFacts& facts) {
    if (const CallOutcome completed = writer.Complete(facts); !completed) {
        (void)temp.file->Close();
        (void)work_.folder.RemoveFile(temp.name);
        return Fail(texts::kIoError, texts::kCannotClose, completed.reason);
    }
    if (context_.backup.AskFlag) AskBackup(context_.messages, context_.backup);
    context_.recoded.insert(facts.id);
    context_.recoded.insert(temp.file->Id());
    work_.pending->push_back({name_, path_, temp.name, facts, std::move(temp.file), std::move(lock), writer.Written()});
    return FileOutcome::kPending;
}

// The encoding the opened file is read in, from its own bytes, which are then read again
// for the recoding. nullopt when the file is refused, or when it is in the result already
// with the line breaks the mode writes (outcome kUnchanged: it is left as it is).
std::optional<ReadAs> FileJob::DetectSource(ReadableFile& file, Encoding target, LineMode lineMode,
                                            FileOutcome& outcome) {
    const FileDetection found = DetectOpenedFile(file, context_.bufferSize);
    if (found.status != DetectStatus::kDetected) {
        Fail(texts::kIoError, Concat(texts::kCannotRead, path_), found.reason);
        return std::nullopt;
    }
    if (IsInResultAlready(found, target, lineMode)) {
        outcome = FileOutcome::kUnchanged;
        return std::nullopt;
    }
    if (const CallOutcome rewound = file.Rewind(); !rewound) {
        Fail(texts::kIoError, Concat(texts::kCannotRead, path_), rewound.reason);
        return std::nullopt;
    }
    const Detection& d = found.detection;
    switch (d.form) {
        case TextForm::kAscii:
            return ReadAs{SourceEncoding::kWindows};  // every 8-bit source gives the same characters
        case TextForm::kEightBit:
            if (d.sure) return ReadAs{d.encoding};
            Fail(texts::kBadInput, UnsureSourceDetail(path_, d.encoding, d.runnerUp));
            return std::nullopt;
        case TextForm::kBinary:
            Fail(texts::kBadInput, Concat(texts::kNotLikeTextHead, path_, texts::kNotLikeTextTail));
            return std::nullopt;
        case TextForm::kUnknown:
            Fail(texts::kBadInput, Concat(texts::kNotLikeTextHead, path_, texts::kNotLikeRussianTextTail));
            return std::nullopt;
        case TextForm::kUtf8:
            return ReadAs{SourceEncoding::kUtf8};
        case TextForm::kUtf16Le:
            return ReadAs{SourceEncoding::kUtf16};
        case TextForm::kUtf16Be:
            return ReadAs{SourceEncoding::kUtf16, true};
    }
    return std::nullopt;
}

FileOutcome FileJob::FailRecoding(TextOutcome outcome, const SourceReader& reader, const TempWriter& writer,
                                  const TextFault& fault, ReadableFile& text, SourceEncoding source, Encoding target) {
    switch (outcome) {
        case TextOutcome::kNotText:
        case TextOutcome::kNoPlace: {
            const std::optional<TextPosition> at = LocateInUtf8(text, fault.offset, context_.bufferSize);
            if (outcome == TextOutcome::kNoPlace)
                return Fail(texts::kBadInput, NoPlaceDetail(fault.character, at, path_, target));
            return Fail(texts::kBadInput, NotTextDetail(fault.character, at, path_, source));
        }
        case TextOutcome::kMarkWriteFailed:
            return Fail(texts::kIoError, texts::kCannotWriteMark, writer.FailureReason());
        case TextOutcome::kReadFailed:
            return Fail(texts::kIoError, Concat(texts::kCannotRead, path_), reader.FailureReason());
        case TextOutcome::kLineBreakWriteFailed:
            return Fail(texts::kIoError, texts::kCannotWriteLineBreak, writer.FailureReason());
        case TextOutcome::kCharacterWriteFailed:
            return Fail(texts::kIoError, Concat(texts::kCannotWriteCharacter, path_), writer.FailureReason());
        case TextOutcome::kDone:
            break;
    }
    return FileOutcome::kRecoded;
}

// The same recoding into the context's sink; no backup is asked for and nothing is replaced.
FileOutcome FileJob::RecodeIntoSink(SourceReader& reader, ReadableFile& text, SourceEncoding source, Encoding target,
                                    LineMode lineMode, const FileFacts& facts) {
    TempWriter writer(*context_.sink, context_.bufferSize);
    TextFault fault;
    TextOutcome outcome = RecodeText(reader, writer, source, target, lineMode, context_.messages, fault);
    if (outcome == TextOutcome::kDone && reader.ReadFailed()) outcome = TextOutcome::kReadFailed;
    if (outcome != TextOutcome::kDone) {
        const FileOutcome failed = FailRecoding(outcome, reader, writer, fault, text, source, target);
        (void)reader.Close();
        return failed;
    }
    const CallOutcome sourceClosed = reader.Close();
    const CallOutcome written = writer.Close(facts);
    if (!sourceClosed || !written)
        return Fail(texts::kIoError, texts::kCannotClose, sourceClosed ? written.reason : sourceClosed.reason);
    context_.recoded.insert(facts.id);
    return FileOutcome::kRecoded;
}

// Puts the temporary file in the source's place so that the name always holds the old or
// the new text: the backup is a second name of the source, or a copy of it where no link
// can be made, and then one atomic rename puts the new text under the name.
FileOutcome FileJob::Replace(const std::string& tempName, const FileFacts& facts) {
    Folder& folder = work_.folder;
    if (!context_.backup.KeepBackup) {
        if (const CallOutcome replaced = folder.Replace(tempName, name_); !replaced)
            return Fail(texts::kIoError, Concat(texts::kCannotDeleteSource, path_, texts::kCannotDeleteSourceTail),
                        replaced.reason);
        work_.unsynced = true;
        return FileOutcome::kRecoded;
    }
    const auto failBackup = [&](std::string_view detail, int reason) {
        // No name has changed: the temporary file holds nothing the source does not.
        (void)folder.RemoveFile(tempName);
        return Fail(texts::kIoError, detail, reason);
    };
    const std::string renameDetail = Concat(texts::kCannotRenameToBackup, path_, texts::kCannotRenameToBackupTail);
    const SpareBackup spare = MakeSpareBackup(facts);
    if (!spare.result) return failBackup(renameDetail, spare.result.reason);
    work_.unsynced = true;
    // The backup takes its name in one rename, so an older backup is never gone before the
    // new one stands in its place, even while another run works on the same file.
    const std::string backupName = Concat(name_, kBackupSuffix);
    const CallOutcome placed = folder.Replace(spare.name, backupName);
    // A rename between two names of one file leaves both.
    (void)folder.RemoveFile(spare.name);
    if (!placed) {
        // A folder under the backup name is no old copy to delete: the source cannot take that name.
        if (folder.OpenSubFolder(backupName).status == FolderStatus::kOpened)
            return failBackup(renameDetail, placed.reason);
        return failBackup(Concat(texts::kCannotDeleteOldBackup, filePath_, kBackupSuffix), placed.reason);
    }
    if (const CallOutcome replaced = folder.Replace(tempName, name_); !replaced)
        return Fail(texts::kIoError, Concat(texts::kCannotRenameTemp, path_), replaced.reason);
    return FileOutcome::kRecoded;
}

// A second name of the source under a fresh temporary name, or a copy of it there.
FileJob::SpareBackup FileJob::MakeSpareBackup(const FileFacts& facts) {
    Folder& folder = work_.folder;
    const std::string linkName = TempFileName(RandomUniquePart());
    if (folder.Link(name_, linkName)) {
        // The name may hold another file, or a link, since the source was opened: only the
        // file that was read may become its backup.
        const CallOutcome same = Names(folder, linkName, facts.id);
        if (same) return {linkName, kSucceeded};
        (void)folder.RemoveFile(linkName);
        return {{}, same};
    }
    TempFile copy = CreateTempFile(folder);
    if (!copy.file) return {{}, FailedWith(copy.reason)};
    CallOutcome result = CopyInto(folder, name_, *copy.file, facts, context_.bufferSize);
    const CallOutcome closed = copy.file->Close();
    if (result) result = closed;
    if (!result) {
        (void)folder.RemoveFile(copy.name);
        return {{}, result};
    }
    context_.recoded.insert(copy.file->Id());
    return {copy.name, kSucceeded};
}

}  // namespace

std::string UnsureSourceDetail(std::string_view path, SourceEncoding best, SourceEncoding runnerUp) {
    std::string detail(texts::kUnsureSourceHead);
    detail.append(path).append(texts::kUnsureSourceMiddle).append(NameOf(best)).append(texts::kUnsureSourceOr);
    detail.append(NameOf(runnerUp)).append(texts::kUnsureSourceTail);
    return detail;
}

void AskBackup(UserMessages& messages, BackupState& backup) {
    backup.KeepBackup = messages.AskYesNo(texts::kQuestionCaption, texts::kBackupQuestion) != Answer::kNo;
    backup.AskFlag = false;
}

namespace {

FileOutcome Tally(RecodeContext& context, FileOutcome outcome) {
    switch (outcome) {
        case FileOutcome::kRecoded:
            ++context.counts.recoded;
            break;
        case FileOutcome::kUnchanged:
            ++context.counts.unchanged;
            break;
        case FileOutcome::kFailed:
            ++context.counts.failed;
            break;
        case FileOutcome::kSkipped:
        case FileOutcome::kPending:  // counted once in place
        case FileOutcome::kStopped:
            break;
    }
    return outcome;
}

FileOutcome RecodeNamedFile(RecodeContext& context, const std::string& path, SourceChoice source, Encoding target,
                            LineMode lineMode) {
    const auto failed = [&](std::string_view kind, std::string_view detail, int reason = 0) {
        Fail(context, kind, detail, reason);
        return FileOutcome::kFailed;
    };
    if (path.empty()) return failed(texts::kBadInput, texts::kNoFileName);
    // A link is followed: its target is recoded where it lies and the link stays a link.
    const ResolvedPath resolved = context.files.FollowLink(path);
    if (!Admissible(context, path, FileNameOf(resolved.path), target, lineMode)) return FileOutcome::kFailed;
    context.messages.FileBegins(path);
    if (!resolved.result) return failed(texts::kIoError, Concat(texts::kCannotOpen, path), resolved.result.reason);

    const std::string folderPath = FolderPart(resolved.path);
    OpenedFolder folder = context.files.OpenFolder(folderPath);
    if (folder.status != FolderStatus::kOpened)
        return failed(texts::kIoError, Concat(texts::kCannotOpen, path), folder.reason);
    WorkFolder work{*folder.folder, folderPath};
    const FileOutcome outcome =
        FileJob(context, work, FileNameOf(resolved.path), path, false).Run(source, target, lineMode);
    if (outcome == FileOutcome::kFailed || !SyncFolder(context, work)) return FileOutcome::kFailed;
    return outcome;
}

}  // namespace

bool RecodeFile(RecodeContext& context, const std::string& path, SourceChoice source, Encoding target,
                LineMode lineMode) {
    return Tally(context, RecodeNamedFile(context, path, source, target, lineMode)) != FileOutcome::kFailed;
}

FileOutcome RecodeListedFile(RecodeContext& context, WorkFolder& work, std::string_view name, SourceChoice source,
                             Encoding target, LineMode lineMode) {
    const std::string path = JoinPath(work.path, name);
    if (!Admissible(context, path, name, target, lineMode)) return Tally(context, FileOutcome::kFailed);
    context.messages.FileBegins(path);
    return Tally(context, FileJob(context, work, name, path, true).Run(source, target, lineMode));
}

FileOutcome PutInPlace(RecodeContext& context, WorkFolder& work, PendingFile& file) {
    return Tally(context, FileJob(context, work, file.name, file.path, true).PutInPlace(file));
}

void Discard(WorkFolder& work, PendingFile& file) {
    (void)file.temp->Close();
    (void)work.folder.RemoveFile(file.tempName);
}

bool SyncFolder(RecodeContext& context, WorkFolder& work) {
    if (!work.unsynced) return true;
    work.unsynced = false;
    if (const CallOutcome synced = work.folder.Sync(); !synced)
        return Fail(context, texts::kIoError, Concat(texts::kCannotSyncFolder, work.path.empty() ? "." : work.path),
                    synced.reason);
    return true;
}

}  // namespace velmora
