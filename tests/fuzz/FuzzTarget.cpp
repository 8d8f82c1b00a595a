/*
 * Hands each fuzz input to FindDifference and aborts on a difference, which libFuzzer then reports
 * as a crash.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/DifferentialCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto difference = velmora::fuzz::FindDifference({data, size})) {
        std::fprintf(stderr, "DIFFERENCE: %s\n", difference->c_str());
        std::abort();
    }
    return 0;
}
