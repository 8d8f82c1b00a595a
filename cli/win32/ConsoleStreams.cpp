/*
 * Puts standard handles behind C++ streams, with UTF-8 on the program's side. What is written
 * collects in a fixed buffer until it is full or flushed; Flush then converts it for a console or
 * passes the bytes on to a file or pipe. Reading works the other way round, refilling one string a
 * block at a time. Whether the handle is a console is settled once, in the constructor.
 */
#include "cli/win32/ConsoleStreams.h"

#include <cstdint>

#include "engine/Utf8.h"
#include "platform/win32/WideText.h"

namespace velmora::cli {
namespace {

// The length of the text without an unfinished UTF-8 sequence at its end.
std::size_t WholeCharacters(const char* text, std::size_t size) {
    // Steps back over the continuation bytes to the lead byte and compares the length it announces
    // with what is there. With E2 82 at the end, the lead E2 needs three bytes and two are
    // present, so both are left out.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
    std::size_t start = size;
    while (start > 0 && size - start < 4 && IsContinuationByte(bytes[start - 1])) --start;
    if (start == 0) return size;
    const std::size_t needed = Utf8SequenceLength(bytes[start - 1]);
    return size - (start - 1) < needed ? start - 1 : size;
}

bool WriteAll(HANDLE handle, const char* bytes, std::size_t size) {
    while (size > 0) {
        DWORD written = 0;
        // A write that succeeds with nothing written counts as a failure; otherwise the loop would
        // never end.
        if (!::WriteFile(handle, bytes, static_cast<DWORD>(size), &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

bool WriteConsoleText(HANDLE handle, std::string_view text) {
    const std::wstring wide = win32::WideFromUtf8(text);
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        if (!::WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written, nullptr))
            return false;
        done += written;
    }
    return true;
}

}  // namespace

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console handle, which makes it the test.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

HandleWriteBuffer::HandleWriteBuffer(HANDLE handle) : handle_(handle), console_(IsConsole(handle)) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

HandleWriteBuffer::~HandleWriteBuffer() { Flush(); }

HandleWriteBuffer::int_type HandleWriteBuffer::overflow(int_type byte) {
    // Room is made before the byte is stored, since it has no place in the full buffer. Called
    // with eof, this only flushes.
    if (!Flush()) return traits_type::eof();
    if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
    *pptr() = traits_type::to_char_type(byte);
    pbump(1);
    return byte;
}

int HandleWriteBuffer::sync() { return Flush() ? 0 : -1; }

// A character cut by the buffer's end waits for the rest of its bytes on a console.
bool HandleWriteBuffer::Flush() {
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t ready = console_ ? WholeCharacters(pbase(), size) : size;
    const bool written =
        console_ ? WriteConsoleText(handle_, std::string_view(pbase(), ready)) : WriteAll(handle_, pbase(), ready);
    const std::size_t rest = size - ready;
    // The cut character's bytes move to the front of the same buffer. Copying upwards is right
    // even if the ranges overlap, as the source never lies before the target.
    for (std::size_t i = 0; i < rest; ++i) buffer_[i] = pbase()[ready + i];
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // setp puts the write position back to the start, so it has to be moved past the kept bytes
    // afterwards.
    pbump(static_cast<int>(rest));
    return written;
}

HandleReadBuffer::HandleReadBuffer(HANDLE handle) : handle_(handle), console_(IsConsole(handle)) {}

HandleReadBuffer::int_type HandleReadBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    DWORD count = 0;
    if (console_) {
        wchar_t wide[512];
        if (!::ReadConsoleW(handle_, wide, 512, &count, nullptr) || count == 0) return traits_type::eof();
        text_ = win32::Utf8FromWide(std::wstring_view(wide, count));
    } else {
        text_.resize(4096);
        if (!::ReadFile(handle_, text_.data(), static_cast<DWORD>(text_.size()), &count, nullptr) || count == 0)
            return traits_type::eof();
        text_.resize(count);
    }
    // Set only after text_ has its final content, because a change of the string may move its
    // storage.
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(*gptr());
}

}  // namespace velmora::cli
