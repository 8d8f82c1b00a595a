#include "IconvOracle.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "TempFolder.h"

namespace velmora::testing {
namespace {

constexpr unsigned char kNewline = 0x0A;

std::vector<char32_t> RunIconv(const std::string& inputPath, const std::string& iconvName) {
    const std::string command = "iconv -c -f " + iconvName + " -t UTF-32LE '" + inputPath + "' 2>/dev/null";
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) throw std::runtime_error("cannot run iconv");
    std::vector<char32_t> points;
    unsigned char unit[4];
    while (std::fread(unit, 1, sizeof unit, pipe.get()) == sizeof unit)
        points.push_back(static_cast<char32_t>(unit[0] | unit[1] << 8 | unit[2] << 16 | unit[3] << 24));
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
    const std::vector<char32_t> points = RunIconv(folder / "bytes", iconvName);

    ByteMeanings meanings{};
    std::size_t i = 0;
    for (unsigned b = 0; b < 256; ++b) {
        if (b == kNewline) continue;
        if (i < points.size() && points[i] != kNewline) meanings[b] = points[i++];
        if (i >= points.size() || points[i] != kNewline) throw std::runtime_error("iconv output out of step");
        ++i;
    }
    WriteFile(folder / "newline", std::string(1, static_cast<char>(kNewline)));
    const std::vector<char32_t> newline = RunIconv(folder / "newline", iconvName);
    if (newline.size() == 1) meanings[kNewline] = newline[0];
    return meanings;
}

}  // namespace velmora::testing
