/*
 * Holds the reference recoder to worked examples, then uses it to judge the engine on stored
 * inputs. The first test feeds bytes straight to reference::Recode; the second hands each file of
 * the seed and corpus folders to FindDifference, which yields a value only when the two disagree.
 * A failure in the first test therefore makes the verdicts of the second doubtful.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/DifferentialCheck.h"
#include "tests/fuzz/ReferenceRecoder.h"

namespace velmora::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps CR, LF and 1A bytes as they are on platforms whose text mode would alter
    // them.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A literal passed here ends at its first NUL, so expected bytes containing zeros are written as
// lists.
Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The reference is the oracle, so it is held to the rules' own examples first.
struct ReferenceCase {
    const char* name;
    Bytes text;
    int source, result, lineMode;
    Bytes expected;
    int warnings;
};

TEST(ReferenceRecoder, FollowsTheRulesExamples) {
    // Only end marks (1A) at the very end are dropped, even in line mode 0: 61 1A 62 1A gives 61
    // 1A 62. They go before line ends are judged, so in 61 0D 1A the CR counts as a lone one.
    // UNICODE results open with FF FE and put the low byte first.
    const std::vector<ReferenceCase> cases = {
        {"translit Щука from DOS", {0x99, 0xE3, 0xAA, 0xA0}, 0, 5, 0, B("SCuka"), 0},
        {"translit объём from DOS", {0xAE, 0xA1, 0xEA, 0xF1, 0xAC}, 0, 5, 0, B("obiom"), 0},
        {"translit Ёж from DOS", {0xF0, 0xA6}, 0, 5, 0, B("IOj"), 0},
        {"DOS box drawing C4 and DA in translit", {0xC4, 0xDA}, 0, 5, 0, B("D"), 0},
        {"DOS box drawing C4 in UNICODE", {0xC4}, 0, 6, 0, {0xFF, 0xFE, 0x14, 0x04}, 0},
        {"Windows 88 and 98 vanish in UNICODE", {0x88, 0x41, 0x98}, 1, 6, 0, {0xFF, 0xFE, 0x41, 0x00}, 0},
        {"NUL stays NUL", {0x00}, 3, 6, 0, {0xFF, 0xFE, 0x00, 0x00}, 0},
        {"Windows quotes and dashes survive DOS", {0xAB, 0x96, 0xC0}, 1, 0, 0, {0xAB, 0x96, 0x80}, 0},
        {"KOI8-R F0 is П", {0xF0}, 3, 1, 0, {0xCF}, 0},
        {"Macintosh я is DF", {0xFF}, 1, 2, 0, {0xDF}, 0},
        {"7F is looked up and stays", {0x7F}, 0, 3, 0, {0x7F}, 0},
        {"Windows to UNIX", {0x61, 0x0D, 0x0A, 0x62, 0x0D, 0x0A}, 1, 1, 2, {0x61, 0x0A, 0x62, 0x0A}, 0},
        {"lone CR keeps the next byte", {0x61, 0x0D, 0x62}, 1, 1, 1, {0x61, 0x0D, 0x62}, 1},
        {"CR CR LF after a format error", {0x61, 0x0D, 0x0D, 0x0A, 0x62}, 1, 1, 1, {0x61, 0x0D, 0x0D, 0x0A, 0x62}, 1},
        {"trailing lone CR", {0x61, 0x0D}, 1, 1, 1, {0x61, 0x0D}, 1},
        {"LF in a Macintosh text", {0x61, 0x0A, 0x62, 0x0D}, 1, 1, 3, {0x61, 0x0A, 0x62, 0x0D}, 1},
        {"UNIX to Windows in UNICODE", {0x61, 0x0A}, 1, 6, 5, {0xFF, 0xFE, 0x61, 0, 0x0D, 0, 0x0A, 0}, 0},
        {"CR in a UNIX text in UNICODE", {0x61, 0x0D}, 1, 6, 5, {0xFF, 0xFE, 0x61, 0, 0x0D, 0}, 1},
        {"trailing end marks dropped", {0x61, 0x1A, 0x1A}, 1, 1, 0, {0x61}, 0},
        {"inner end mark kept", {0x61, 0x1A, 0x62, 0x1A}, 1, 1, 0, {0x61, 0x1A, 0x62}, 0},
        {"CR before trailing end marks", {0x61, 0x0D, 0x1A}, 1, 1, 2, {0x61, 0x0D}, 1},
    };
    for (const auto& c : cases) {
        const reference::Recoded recoded = reference::Recode(c.text, c.source, c.result, c.lineMode);
        EXPECT_EQ(recoded.bytes, c.expected) << c.name;
        // A lone CR passes through unchanged, so the bytes alone would not show that it was
        // noticed.
        EXPECT_EQ(recoded.formatWarnings, c.warnings) << c.name;
    }
}

// The hand-made seeds and every input the fuzzer saved still find the engine equal to the reference.
TEST(FuzzCorpus, EngineMatchesReference) {
    for (const char* folder : {VELMORA_FUZZ_SEEDS, VELMORA_FUZZ_CORPUS}) {
        // Counted for each folder, so that a full one cannot hide an empty one.
        std::size_t replayed = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const auto difference = FindDifference(ReadAll(entry.path()));
            // The message is built only on failure, so the dereference happens only when there is
            // a difference to show.
            EXPECT_FALSE(difference) << entry.path().filename() << ": " << *difference;
            ++replayed;
        }
        EXPECT_GT(replayed, 0u) << "nothing to replay in " << folder;
    }
}

}  // namespace
}  // namespace velmora::fuzz
