/*
 * Writes a file name so that it fits on one line, using shell quoting only where a control
 * character or an apostrophe calls for it.
 */
#include "cli/QuotedName.h"

#include <algorithm>
#include <cstdio>

namespace velmora::cli {
namespace {

// The cast matters where char is signed: bytes of UTF-8 letters would be negative there and pass
// as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

std::string Escaped(char c) {
    switch (c) {
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default:
            break;
    }
    char octal[5];
    std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return octal;
}

}  // namespace

std::string QuotedName(std::string_view name) {
    if (std::ranges::none_of(name, [](char c) { return IsControl(c) || c == '\''; })) return std::string(name);
    enum class Part { kNone, kQuoted, kEscaped } part = Part::kNone;
    std::string text;
    // Closes the open part and opens the wanted one. Neighbouring characters of one kind share a
    // part, so two tabs give $'\t\t'.
    const auto enter = [&](Part wanted) {
        if (part == wanted) return;
        if (part != Part::kNone) text += '\'';
        if (wanted == Part::kQuoted) text += '\'';
        if (wanted == Part::kEscaped) text += "$'";
        part = wanted;
    };
    for (const char c : name) {
        if (c == '\'') {
            // A single-quoted shell string cannot hold an apostrophe, so it is written between the
            // parts.
            enter(Part::kNone);
            text += "\\'";
        } else if (IsControl(c)) {
            enter(Part::kEscaped);
            text += Escaped(c);
        } else {
            enter(Part::kQuoted);
            text += c;
        }
    }
    enter(Part::kNone);
    return text;
}

}  // namespace velmora::cli
