/*
 * Tells what a recoding would do by running it with a sink in place of an output file. The sink
 * counts the line breaks of the converted text while the context's counts or the listed-file call
 * give the outcome. For each file that is neither skipped nor failed, the tell step then reads it
 * again for its detection and substitutions, and passes everything to the report.
 */
#include "commands/DryRunCommand.h"

#include <vector>

#include "batch/RunFiles.h"
#include "engine/DetectFile.h"
#include "engine/Paths.h"

namespace velmora {
namespace {

// Counts the line breaks of the text it is given and keeps nothing of it.
class BreakCountingSink final : public WritableFile {
public:
    explicit BreakCountingSink(Encoding target) : unitSize_(target == Encoding::kUnicode ? 2 : 1) {}

    // Text may arrive in pieces of any length: at_ carries the byte's parity and pendingLow_ the
    // low byte from one call to the next, so a UTF-16 unit split between calls is still joined.
    // The low byte comes first: 0D 00 0A 00 gives the units 13 and 10, one CR LF.
    CallOutcome Write(std::span<const std::uint8_t> bytes) override {
        for (const std::uint8_t byte : bytes) {
            // A UTF-16 unit is a break only with a zero high byte.
            const bool low = unitSize_ == 1 || at_++ % 2 == 0;
            if (!low) {
                // Bytes 0A 04 are the letter U+040A, not a line feed, so a unit with a nonzero
                // high byte is passed on as 0xFFFF, which matches no break.
                if (byte != 0)
                    Unit(0xFFFF);
                else
                    Unit(pendingLow_);
                continue;
            }
            if (unitSize_ == 1)
                Unit(byte);
            else
                pendingLow_ = byte;
        }
        return kSucceeded;
    }
    CallOutcome Settle(const FileFacts&) override { return kSucceeded; }
    CallOutcome Flush() override { return kSucceeded; }
    FileId Id() const override { return {}; }
    CallOutcome Close() override {
        // A CR at the very end has no later unit to settle it, so it is counted here; clearing the
        // flag keeps a second Close from counting it again.
        if (afterCr_) ++counts_.cr;
        afterCr_ = false;
        return kSucceeded;
    }

    // Hands over one file's counts and readies the sink for the next. pendingLow_ needs no reset:
    // with at_ back at 0, the next UTF-16 byte is a low one and overwrites it.
    LineBreakCounts Take() {
        const LineBreakCounts counts = counts_;
        counts_ = {};
        at_ = 0;
        afterCr_ = false;
        return counts;
    }

private:
    // A CR is counted only once the next unit shows whether it begins a CR LF. CR CR LF gives one
    // cr and one crlf: the second CR settles the first, and the LF settles the second.
    void Unit(unsigned unit) {
        if (unit == '\n') {
            if (afterCr_)
                ++counts_.crlf;
            else
                ++counts_.lf;
        } else if (afterCr_) {
            ++counts_.cr;
        }
        afterCr_ = unit == '\r';
    }

    std::size_t unitSize_;
    std::uint64_t at_ = 0;
    std::uint8_t pendingLow_ = 0;
    bool afterCr_ = false;
    LineBreakCounts counts_;
};

// The source the recoding reads a detected text in; an unsure or unknown one is refused.
std::optional<SourceEncoding> ReadAs(const Detection& d) {
    switch (d.form) {
        case TextForm::kAscii:
            return SourceEncoding::kWindows;
        case TextForm::kEightBit:
            if (d.sure) return d.encoding;
            break;
        case TextForm::kUtf8:
            return SourceEncoding::kUtf8;
        case TextForm::kUtf16Le:
        case TextForm::kUtf16Be:
            return SourceEncoding::kUtf16;
        case TextForm::kBinary:
        case TextForm::kUnknown:
            break;
    }
    return std::nullopt;
}

}  // namespace

bool DryRunCommand::Run(CommandKind kind, std::span<const std::string> paths, const Choices& choices,
                        const Report& report) {
    BackupState backup;
    BreakCountingSink sink(choices.target);
    RecodeContext context{files_, messages_, backup};
    context.keepGoing = true;
    context.sink = &sink;
    bool allWould = true;
    // The file is read again by name, after the recoding told what a run does with it.
    const auto tell = [&](FileOutcome outcome, const std::string& path, const auto& detect, const auto& open) {
        DryRunFile file;
        file.outcome = outcome;
        // Taken before the skip test, so that counts from a skipped file cannot run into the next
        // one's.
        file.after = sink.Take();
        if (outcome == FileOutcome::kSkipped) return;
        allWould = outcome != FileOutcome::kFailed && allWould;
        if (outcome != FileOutcome::kFailed) {
            const FileDetection found = detect();
            file.detected = found.detection;
            file.readAs = choices.source ? choices.source : ReadAs(found.detection);
            // A file left as it is has itself as the result, so the breaks detection found in it
            // replace whatever the sink saw.
            if (outcome == FileOutcome::kUnchanged) file.after = found.detection.lineBreaks;
            if (OpenedFile opened = open();
                outcome == FileOutcome::kRecoded && file.readAs && IsEightBit(*file.readAs) && opened.file) {
                (void)FindSubstitutions(*opened.file, *file.readAs, choices.target, file.substitutions);
                (void)opened.file->Close();
            }
        }
        report(path, file);
    };
    const auto eachListed = [&](Folder& folder, const std::string& folderPath, const std::vector<std::string>& names) {
        WorkFolder work{folder, folderPath};
        for (const std::string& name : names) {
            const FileOutcome outcome =
                RecodeListedFile(context, work, name, choices.source, choices.target, choices.lineMode);
            tell(
                outcome, JoinPath(folderPath, name), [&] { return DetectFileIn(folder, name); },
                [&] { return folder.OpenForReading(name); });
        }
        return true;
    };
    for (const std::string& path : paths) {
        if (kind != CommandKind::kOneFile) {
            // An incomplete walk makes the answer false even when every file it did reach would be
            // recoded.
            if (!WalkRunFiles(files_, messages_, path, kind == CommandKind::kTree, eachListed).complete)
                allWould = false;
            continue;
        }
        // The counts add up over all paths, so the outcome of this one is read from which count
        // grew. With failed at 2 before and 3 after, it is kFailed; when none of the three grew,
        // kSkipped. Failure is tested first and so outweighs the others.
        const FileCounts before = context.counts;
        RecodeFile(context, path, choices.source, choices.target, choices.lineMode);
        const FileOutcome outcome = context.counts.failed > before.failed         ? FileOutcome::kFailed
                                    : context.counts.unchanged > before.unchanged ? FileOutcome::kUnchanged
                                    : context.counts.recoded > before.recoded     ? FileOutcome::kRecoded
                                                                                  : FileOutcome::kSkipped;
        // Resolves a link first, then opens the file by its name in its folder. A step that fails
        // gives an empty OpenedFile, and the report goes out without substitutions.
        const auto open = [&]() -> OpenedFile {
            const ResolvedPath resolved = files_.FollowLink(path);
            if (!resolved.result) return {};
            OpenedFolder folder = files_.OpenFolder(FolderPart(resolved.path));
            if (folder.status != FolderStatus::kOpened) return {};
            return folder.folder->OpenForReading(FileNameOf(resolved.path));
        };
        tell(
            outcome, path, [&] { return DetectFile(files_, path); }, open);
    }
    return allWould;
}

}  // namespace velmora
