#pragma once

#include <windows.h>

#include <array>
#include <streambuf>
#include <string>

namespace velmora::cli {

// Whether the handle is a console window rather than a file or a pipe.
bool IsConsole(HANDLE handle);

// Writes UTF-8 text to a standard handle: on a console as UTF-16 through WriteConsoleW,
// so that Russian text shows whatever the console's code page; elsewhere the bytes as
// they are.
class HandleWriteBuffer final : public std::streambuf {
public:
    explicit HandleWriteBuffer(HANDLE handle);
    ~HandleWriteBuffer() override;

protected:
    int_type overflow(int_type byte) override;
    int sync() override;

private:
    bool Flush();

    HANDLE handle_;
    bool console_;
    std::array<char, 4096> buffer_{};
};

// Reads a standard handle as UTF-8: a console through ReadConsoleW, anything else as bytes.
class HandleReadBuffer final : public std::streambuf {
public:
    explicit HandleReadBuffer(HANDLE handle);

protected:
    int_type underflow() override;

private:
    HANDLE handle_;
    bool console_;
    std::string text_;
};

}  // namespace velmora::cli
