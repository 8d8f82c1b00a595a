/*
 * Gives the tests one include with short names for the shared helpers, and adds the steps they
 * repeat. Args joins a conversion with a test's own options, RunIn runs the program on the result,
 * and RecodedToKoi8 gives the bytes to expect.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Paths.h"
#include "tests/fuzz/ReferenceRecoder.h"
#include "tests/robust/WindowsText.h"
#include "tests/support/CliProcess.h"
#include "tests/support/FolderTree.h"
#include "tests/support/TempFolder.h"

namespace velmora::robust {

using velmora::testing::CliOptions;
using velmora::testing::CliRun;
using velmora::testing::Entry;
using velmora::testing::ReadFile;
using velmora::testing::RunCli;
using velmora::testing::Snapshot;
using velmora::testing::TempFolder;
using velmora::testing::Tree;
using velmora::testing::WriteFile;

// Windows to KOI8-R, lines kept: the conversion most of these tests run.
inline const std::vector<std::string> kToKoi8 = {"--from", "cp1251", "--to", "koi8-r"};

// The bytes come from the reference recoder rather than the program under test, so the two can
// disagree.
inline std::string RecodedToKoi8(const std::string& text) {
    const auto bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto recoded = reference::Recode({bytes, text.size()}, 1, 3, 0).bytes;
    return {recoded.begin(), recoded.end()};
}

inline std::vector<std::string> Args(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

inline CliRun RunIn(const std::string& folder, const std::vector<std::string>& arguments) {
    CliOptions options;
    options.folder = folder;
    // A run that hangs is killed after this long and comes back with timedOut set.
    options.timeLimit = std::chrono::seconds(20);
    return RunCli(arguments, options);
}

}  // namespace velmora::robust
