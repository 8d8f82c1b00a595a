/*
 * Recodes UTF-8 text along two paths. The fast one, RecodeBuffered, converts whole runs from the
 * reader's buffer straight into the writer's room and stops before whatever it cannot handle. The
 * slow one, CharacterStep, then takes one character byte by byte across buffer ends, calls the
 * line-break converter and reports faults. Both use one CharacterEncoder and one LineMode
 * variable, so a mode changed during a slow step holds for the next fast run. The first character
 * goes the slow way, since only that path drops a byte order mark.
 */
#include "engine/UnicodeText.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/CharacterTables.h"
#include "engine/CodeTables.h"
#include "engine/LineBreaks.h"
#include "engine/OutputRule.h"
#include "engine/Utf8.h"

namespace velmora {
namespace {

enum class TargetKind { kEightBit, kTranslit, kUtf16Le, kUtf8 };

// UTF-8 is the fallback, so a new Encoding value that is not 8-bit is written as UTF-8 until it
// gets a test here.
TargetKind KindOf(Encoding target) {
    if (IsEightBit(target)) return TargetKind::kEightBit;
    if (target == Encoding::kTranslit) return TargetKind::kTranslit;
    if (target == Encoding::kUnicode) return TargetKind::kUtf16Le;
    return TargetKind::kUtf8;
}

// Negative, so it cannot be mistaken for a number of bytes written, not even zero.
constexpr int kNoPlace = -1;
// Takes the place of an entry's count; Encode tests for it before it uses the count as a length.
constexpr std::uint8_t kNoPlaceCount = 0xFF;  // in a transliteration table
// Both a UTF-8 sequence and a UTF-16 surrogate pair can fill four bytes. The reserve in RecodeRun
// and the buffers of CharacterStep rest on this bound.
constexpr std::size_t kLongestCharacter = 4;

// The transliteration of a Windows-1251 byte, or nothing for a byte that is neither ASCII
// nor a character of the code table (those leave in Windows-1251, as from an 8-bit source).
OutputTable TranslitOfUnicode() {
    OutputTable table = BuildOutputTable(SourceEncoding::kWindows, Encoding::kTranslit);
    std::array<bool, 256> placed{};
    for (std::size_t b = 0; b < 0x80; ++b) placed[b] = true;
    // A row without a Windows-1251 byte marks entry 0, which the ASCII loop has already marked, so
    // it changes nothing.
    for (const CodeTableRow& row : CodeTable) placed[row[IndexOf(SourceEncoding::kWindows)]] = true;
    for (std::size_t b = 0; b < table.size(); ++b) {
        if (!placed[b]) table[b] = OutputBytes{kNoPlaceCount};
    }
    return table;
}

// Writes characters in the result. The transliteration, like every result of an 8-bit
// source, goes through Windows-1251.
class CharacterEncoder {
public:
    // An 8-bit target uses its own tables; the other kinds get those of Windows-1251, which only
    // the transliteration reads. Members are initialised in declaration order, so kind_ must stay
    // declared before bytes_ and pairs_. The dereference relies on AsSource giving a value for
    // each target that IsEightBit accepts.
    explicit CharacterEncoder(Encoding target)
        : kind_(KindOf(target)),
          bytes_(BytesOf(kind_ == TargetKind::kEightBit ? *AsSource(target) : SourceEncoding::kWindows)),
          pairs_(BytesOfPairs(kind_ == TargetKind::kEightBit ? *AsSource(target) : SourceEncoding::kWindows)),
          translit_(TranslitOfUnicode()) {}

    TargetKind Kind() const { return kind_; }
    const ByteTable16& Pairs() const { return pairs_; }

    // Writes up to kLongestCharacter bytes to out; the count, or kNoPlace.
    template <TargetKind Target>
    int Encode(char32_t c, std::uint8_t* out) const {
        if constexpr (Target == TargetKind::kUtf8) {
            return static_cast<int>(EncodeUtf8(c, out));
        } else if constexpr (Target == TargetKind::kUtf16Le) {
            if (c < 0x10000) return PutUnits(out, static_cast<char16_t>(c));
            // Characters above U+FFFF become a surrogate pair. U+1F600 gives v = 0xF600, whose
            // upper ten bits are 0x3D and lower ten 0x200, hence D83D DE00.
            const char32_t v = c - 0x10000;
            PutUnits(out, static_cast<char16_t>(0xD800 + (v >> 10)));
            return 2 + PutUnits(out + 2, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            std::uint8_t byte = static_cast<std::uint8_t>(c);
            // ASCII bypasses the table, so U+0000 is written as byte 0 and not taken for an empty
            // entry.
            if (c >= 0x80) {
                // The range test comes first because the table is indexed by 16-bit values; a zero
                // entry means that the target has no byte for the character.
                if (c > 0xFFFF || bytes_[c] == 0) return kNoPlace;
                byte = bytes_[c];
            }
            if constexpr (Target == TargetKind::kEightBit) {
                out[0] = byte;
                return 1;
            } else {
                const OutputBytes& spelled = translit_[byte];
                if (spelled.count == kNoPlaceCount) return kNoPlace;
                // Both bytes are stored even when the count is smaller, so out needs room for two;
                // callers go by the count and ignore the rest.
                out[0] = spelled.bytes[0];
                out[1] = spelled.bytes[1];
                return spelled.count;
            }
        }
    }

    // Chooses the kind at run time for CharacterStep. RecodeRun calls the template directly and so
    // has no switch for each character.
    int Encode(char32_t c, std::uint8_t* out) const {
        switch (kind_) {
            case TargetKind::kEightBit:
                return Encode<TargetKind::kEightBit>(c, out);
            case TargetKind::kTranslit:
                return Encode<TargetKind::kTranslit>(c, out);
            case TargetKind::kUtf16Le:
                return Encode<TargetKind::kUtf16Le>(c, out);
            case TargetKind::kUtf8:
                break;
        }
        return Encode<TargetKind::kUtf8>(c, out);
    }

private:
    // Splits the unit by shifts, so the low byte comes first whatever the host's byte order:
    // 0x0416 becomes 16 04.
    static int PutUnits(std::uint8_t* out, char16_t unit) {
        out[0] = static_cast<std::uint8_t>(unit & 0xFF);
        out[1] = static_cast<std::uint8_t>(unit >> 8);
        return 2;
    }

    TargetKind kind_;
    // Bound to what BytesOf returns and not copied, so the tables must outlive the encoder; the
    // same goes for pairs_.
    const ByteTable16& bytes_;
    const ByteTable16& pairs_;
    OutputTable translit_;
};

// Eight ASCII bytes at once, as the result writes them.
template <TargetKind Target>
std::size_t CopyAscii(const std::uint8_t* in, std::uint8_t* out) {
    if constexpr (Target == TargetKind::kUtf16Le) {
        for (int i = 0; i < 8; ++i) {
            out[2 * i] = in[i];
            out[2 * i + 1] = 0;
        }
        return 16;
    } else {
        // Relies on ASCII being the same in the result, the transliteration included: a single
        // ASCII byte goes through Encode, and both ways have to agree.
        std::memcpy(out, in, 8);
        return 8;
    }
}

// Recodes whole characters of in into out, up to the first that the slow path must see:
// a sequence cut by the end of in, bytes that are no UTF-8, a character without a place.
// Returns the bytes of in consumed; written tells how many of out were filled.
template <TargetKind Target>
std::size_t RecodeRun(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, const CharacterEncoder& encoder,
                      std::size_t& written) {
    // The largest step between two checks of the room: 16 bytes from CopyAscii in UTF-16,
    // otherwise 8, which also covers a four-byte character. Where the output is no longer than
    // this reserve, stop equals its start, nothing is consumed and the slow path takes over.
    constexpr std::size_t kAsciiRoom = Target == TargetKind::kUtf16Le ? 16 : 8;
    const std::uint8_t* p = in.data();
    const std::uint8_t* const end = p + in.size();
    std::uint8_t* o = out.data();
    std::uint8_t* const outEnd = o + out.size();
    // Reserve room for the shortest stretch of outputs written before the next check.
    const std::uint8_t* const stop =
        outEnd - std::min<std::ptrdiff_t>(outEnd - o, std::max(kLongestCharacter, kAsciiRoom));
    const ByteTable16& pairs = encoder.Pairs();
    while (p < end && o < stop) {
        const std::uint8_t lead = *p;
        if (lead < 0x80) {
            std::uint64_t word;
            // The mask tests the top bit of eight bytes at once, and memcpy loads them without any
            // need for alignment. With fewer than eight left, or a non-ASCII byte among them, the
            // loop goes on by single bytes.
            if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ull) == 0)) {
                o += CopyAscii<Target>(p, o);
                p += 8;
            } else {
                o += encoder.Encode<Target>(lead, o);
                ++p;
            }
            continue;
        }
        if constexpr (Target == TargetKind::kEightBit) {
            // All of Cyrillic: one lookup of the two bytes; anything else takes the long way.
            const std::uint8_t* const wordStart = p;
            const auto pair = [&pairs](const std::uint8_t* at) {
                // The first byte is the high half of the index: U+0416 is D0 96 and is looked up
                // at 0xD096. The loop tries whatever two bytes come next, ASCII included, so the
                // table has to hold 0 for all that is not a two-byte character with a place.
                return pairs[static_cast<std::size_t>(at[0] << 8 | at[1])];
            };
            while (end - p >= 2 && o < stop) {
                const std::uint8_t byte = pair(p);
                if (byte == 0) break;
                *o++ = byte;
                p += 2;
            }
            // After any progress the main loop checks input and room again; without it, the lead
            // byte still has to be decoded below.
            if (p != wordStart) continue;
        }
        char32_t c = 0;
        std::size_t length = 2;
        // Two-byte sequences are decoded in place: D0 96 gives 0x10 << 6 | 0x16 = 0x416. Leads C0
        // and C1 are left out because they could only begin overlong forms.
        if (lead >= 0xC2 && lead <= 0xDF && end - p >= 2 && IsContinuationByte(p[1])) {
            c = (lead & 0x1Fu) << 6 | (p[1] & 0x3Fu);
        } else {
            const DecodedCharacter decoded = DecodeUtf8({p, static_cast<std::size_t>(end - p)});
            // Stops with p still on the first byte of the sequence, so that the slow path reads it
            // whole, across the buffer's end if need be, and decides whether it is a fault.
            if (decoded.length == 0) break;
            c = decoded.character;
            length = decoded.length;
        }
        const int n = encoder.Encode<Target>(c, o);
        // Encode has written nothing in this case, and the character stays unconsumed for
        // CharacterStep to report with its offset.
        if (n == kNoPlace) break;
        o += n;
        p += length;
    }
    written = static_cast<std::size_t>(o - out.data());
    return static_cast<std::size_t>(p - in.data());
}

// Switches once for a whole run, which keeps the choice of the target out of the inner loop.
std::size_t RecodeRunOf(TargetKind kind, std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                        const CharacterEncoder& encoder, std::size_t& written) {
    switch (kind) {
        case TargetKind::kEightBit:
            return RecodeRun<TargetKind::kEightBit>(in, out, encoder, written);
        case TargetKind::kTranslit:
            return RecodeRun<TargetKind::kTranslit>(in, out, encoder, written);
        case TargetKind::kUtf16Le:
            return RecodeRun<TargetKind::kUtf16Le>(in, out, encoder, written);
        case TargetKind::kUtf8:
            break;
    }
    return RecodeRun<TargetKind::kUtf8>(in, out, encoder, written);
}

// Recodes buffered characters, with the CR LF pairs of a Windows source, up to what the
// slow path must see. Returns how many input bytes it consumed.
std::size_t RecodeBuffered(std::span<const std::uint8_t> in, TempWriter& writer, const CharacterEncoder& encoder,
                           Encoding target, LineMode mode) {
    const std::span<std::uint8_t> room = writer.Room();
    std::size_t done = 0;
    std::size_t out = 0;
    for (;;) {
        const std::span<const std::uint8_t> run = in.subspan(done, BulkLength(in.subspan(done), mode));
        std::size_t written = 0;
        const std::size_t consumed = RecodeRunOf(encoder.Kind(), run, room.subspan(out), encoder, written);
        done += consumed;
        out += written;
        // A shortened run means that the output is full or a character needs the slow path, so the
        // line break beyond it is not reached yet. An empty run is not shortened, and a break at
        // its front is still tried.
        if (consumed < run.size()) break;
        const std::uint8_t lineBreak = WindowsLineBreak(in.subspan(done), mode, target);
        // With the room full, the CR LF is left unconsumed as a whole, so the slow path never
        // meets half of it.
        if (lineBreak == 0 || out == room.size()) break;
        room[out++] = lineBreak;
        done += 2;
    }
    // Reports to the writer what was filled directly in its room. The input side is left to the
    // caller, which consumes the returned count.
    writer.Advance(out);
    return done;
}

// Reads and writes one character byte by byte, across buffers: the first character of
// the text (a byte order mark there is no text), line breaks, and whatever stopped a run.
class CharacterStep {
public:
    CharacterStep(SourceReader& reader, TempWriter& writer, const CharacterEncoder& encoder, Encoding target,
                  LineMode& mode, UserMessages& messages, TextFault& fault)
        : reader_(reader),
          writer_(writer),
          encoder_(encoder),
          target_(target),
          mode_(mode),
          messages_(messages),
          fault_(fault) {}

    // kDone after one character, or at the end of the text (ended is then set).
    TextOutcome Run(bool& ended) {
        // Taken before the first read, so that a fault points to where the character begins and
        // not to the byte that broke it.
        const std::uint64_t offset = reader_.Offset();
        std::array<std::uint8_t, kLongestCharacter> bytes{};
        switch (reader_.Read(bytes[0])) {
            case ReadResult::kFailed:
                return TextOutcome::kReadFailed;
            case ReadResult::kEndOfText:
                ended = true;
                return TextOutcome::kDone;
            case ReadResult::kByte:
                break;
        }
        if (bytes[0] == kCR || bytes[0] == kLF) return ConvertBreak(bytes[0]);
        const std::size_t length = Utf8SequenceLength(bytes[0]);
        if (length == 0) return NotText(offset, 0);
        for (std::size_t i = 1; i < length; ++i) {
            const ReadResult read = reader_.Read(bytes[i]);
            if (read == ReadResult::kFailed) return TextOutcome::kReadFailed;
            // The offending byte has already been read, but need not be put back, because
            // RecodeUtf8Text ends at any fault.
            if (read == ReadResult::kEndOfText || !IsContinuationByte(bytes[i])) return NotText(offset, 0);
        }
        // Surrogates pass the decoder here so that a lone one, such as D800 in the form ED A0 80,
        // is reported by its value; other bad bytes are reported with 0.
        const DecodedCharacter decoded = DecodeUtf8AllowingSurrogates({bytes.data(), length});
        if (decoded.length == 0) return NotText(offset, 0);
        if (IsSurrogate(decoded.character)) return NotText(offset, decoded.character);
        // Only at offset 0 is this a mark to drop; further on U+FEFF is encoded like any other
        // character.
        if (offset == 0 && decoded.character == kByteOrderMark) return TextOutcome::kDone;

        std::array<std::uint8_t, kLongestCharacter> out{};
        const int n = encoder_.Encode(decoded.character, out.data());
        if (n == kNoPlace) {
            fault_ = {offset, decoded.character};
            return TextOutcome::kNoPlace;
        }
        bool ok = true;
        // Put stands before ok, so it is called for each byte and an earlier failure is still
        // remembered.
        for (int i = 0; i < n; ++i) ok = writer_.Put(out[static_cast<std::size_t>(i)]) && ok;
        return ok ? TextOutcome::kDone : TextOutcome::kCharacterWriteFailed;
    }

private:
    TextOutcome ConvertBreak(std::uint8_t c) {
        // Break failures get outcomes of their own, so that the caller can tell them from a
        // character that could not be written.
        switch (ConvertLineBreak(c, mode_, target_, reader_, writer_, messages_)) {
            case LineBreakOutcome::kWritten:
                return TextOutcome::kDone;
            case LineBreakOutcome::kWriteFailed:
                return TextOutcome::kLineBreakWriteFailed;
            case LineBreakOutcome::kReadFailed:
                break;
        }
        return TextOutcome::kReadFailed;
    }

    TextOutcome NotText(std::uint64_t offset, char32_t surrogate) {
        fault_ = {offset, surrogate};
        return TextOutcome::kNotText;
    }

    SourceReader& reader_;
    TempWriter& writer_;
    const CharacterEncoder& encoder_;
    Encoding target_;
    LineMode& mode_;
    UserMessages& messages_;
    TextFault& fault_;
};

}  // namespace

TextOutcome RecodeUtf8Text(SourceReader& reader, TempWriter& writer, Encoding target, LineMode lineMode,
                           UserMessages& messages, TextFault& fault) {
    const CharacterEncoder encoder(target);
    // A local copy that step refers to, so it must outlive step, and the caller's mode stays as it
    // was.
    LineMode mode = lineMode;
    CharacterStep step(reader, writer, encoder, target, mode, messages, fault);
    bool ended = false;
    bool first = true;
    while (!ended) {
        if (!first && !reader.AtEnd()) {
            if (const auto in = reader.Buffered(); !in.empty()) {
                const std::size_t done = RecodeBuffered(in, writer, encoder, target, mode);
                reader.Consume(done);
                // Progress leads to another look at the buffers; without it one character takes
                // the slow path. Each turn thus consumes input, reaches the end or returns a
                // failure, and the loop cannot stall.
                if (done > 0) continue;
            }
        }
        first = false;
        if (const TextOutcome outcome = step.Run(ended); outcome != TextOutcome::kDone) return outcome;
    }
    return TextOutcome::kDone;
}

}  // namespace velmora
