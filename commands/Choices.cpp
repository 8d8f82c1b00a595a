/*
 * Turns the three box texts into typed choices, checking source, result and line mode in that
 * order and stopping at the first refusal, so one call shows at most one dialog. The two refusal
 * helpers only build and show the message; ReadChoices itself returns the empty result.
 */
#include "commands/Choices.h"

#include <string>

#include "engine/Texts.h"

namespace velmora {
namespace {

using texts::kLineModeBox;
using texts::kResultBox;
using texts::kSourceBox;

void RefuseUnknown(UserMessages& messages, std::string_view box, std::string_view text) {
    std::string detail(texts::kBoxHead);
    detail.append(box).append(texts::kUnknownValue).append(text).append(texts::kBoxValueTail);
    messages.Display(texts::kErrorCaption, texts::kBadInput, detail);
}

void RefuseResultOnlySource(UserMessages& messages, std::string_view text) {
    std::string detail(texts::kBoxHead);
    detail.append(kSourceBox).append(texts::kBoxValue).append(text).append(texts::kResultOnlyTail);
    messages.Display(texts::kErrorCaption, texts::kBadInput, detail);
}

}  // namespace

std::optional<Choices> ReadChoices(std::string_view sourceText, std::string_view resultText,
                                   std::string_view lineModeText, UserMessages& messages) {
    const auto source = EncodingIndex(sourceText);
    const bool detected = sourceText == kDetectedSourceName;
    if (!source && !detected) {
        RefuseUnknown(messages, kSourceBox, sourceText);
        return std::nullopt;
    }
    // The detected name is tested first, so *source is read only when EncodingIndex gave a value;
    // the check above has returned when neither held.
    const SourceChoice readable = detected ? kDetectedSource : AsSource(*source);
    // An encoding can be known and still not be readable as a source: AsSource then gives an empty
    // choice. Detection skips this test, since an empty source is how the commands recognise it.
    if (!detected && !readable) {
        RefuseResultOnlySource(messages, sourceText);
        return std::nullopt;
    }
    const auto target = EncodingIndex(resultText);
    if (!target) {
        RefuseUnknown(messages, kResultBox, resultText);
        return std::nullopt;
    }
    const auto lineMode = LineModeIndex(lineModeText);
    if (!lineMode) {
        RefuseUnknown(messages, kLineModeBox, lineModeText);
        return std::nullopt;
    }
    return Choices{readable, *target, *lineMode};
}

}  // namespace velmora
