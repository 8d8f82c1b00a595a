#include "tests/support/IconvOracle.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "tests/support/TempFolder.h"

namespace velmora::testing {
namespace {

constexpr unsigned char kNewline = 0x0A;

// iconv -c leaves out what it cannot convert and then exits with 1, so only a strict run checks the status.
std::string RunIconv(const std::string& options, const std::string& inputPath, bool strict) {
    const std::string command = "iconv " + options + " '" + inputPath + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string output;
    char chunk[4096];
    for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, count);
    if (::pclose(pipe) != 0 && strict) throw std::runtime_error("failed: " + command);
    return output;
}

std::vector<char32_t> DecodeLeniently(const std::string& inputPath, const std::string& iconvName) {
    const std::string output = RunIconv("-c -f " + iconvName + " -t UTF-32LE", inputPath, false);
    std::vector<char32_t> points;
    for (std::size_t i = 0; i + 4 <= output.size(); i += 4) {
        const auto byte = [&](std::size_t k) {
            return static_cast<char32_t>(static_cast<unsigned char>(output[i + k]));
        };
        points.push_back(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
    }
    return points;
}

}  // namespace

// One iconv run: every byte followed by a newline, so a byte iconv drops (-c) leaves a
// lone newline and the meanings cannot slip out of step. The newline byte itself is
// left out of that run and decoded alone.
ByteMeanings DecodeEveryByte(const std::string& iconvName) {
    TempFolder folder;
    std::string input;
    for (unsigned b = 0; b < 256; ++b) {
        if (b == kNewline) continue;
        input += static_cast<char>(b);
        input += static_cast<char>(kNewline);
    }
    WriteFile(folder / "bytes", input);
    const std::vector<char32_t> points = DecodeLeniently(folder / "bytes", iconvName);

    ByteMeanings meanings{};
    std::size_t i = 0;
    for (unsigned b = 0; b < 256; ++b) {
        if (b == kNewline) continue;
        if (i < points.size() && points[i] != kNewline) meanings[b] = points[i++];
        if (i >= points.size() || points[i] != kNewline) throw std::runtime_error("iconv output out of step");
        ++i;
    }
    WriteFile(folder / "newline", std::string(1, static_cast<char>(kNewline)));
    const std::vector<char32_t> newline = DecodeLeniently(folder / "newline", iconvName);
    if (newline.size() == 1) meanings[kNewline] = newline[0];
    return meanings;
}

std::string Convert(const std::string& text, const std::string& from, const std::string& to) {
    TempFolder folder;
    WriteFile(folder / "text", text);
    return RunIconv("-f " + from + " -t " + to, folder / "text", true);
}

}  // namespace velmora::testing
