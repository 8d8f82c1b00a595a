/*
 * Runs the command line inside the test process on string streams but with real file services, so
 * tests can read its status and both outputs while files on disk do change.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/RunCli.h"
#include "platform/NativeFileServices.h"
#include "tests/support/TempFolder.h"

namespace velmora::cli::testing {

// One in-process run of the command line with its three streams captured.
struct CliRun {
    int status = -1;
    std::string out, err;
};

inline CliRun RunWith(const std::vector<std::string>& arguments, std::string typed = "", bool terminal = false) {
    // With the default empty text the first read meets the end of input.
    std::istringstream in(std::move(typed));
    std::ostringstream out, err;
    Console console{in, out, err, terminal, terminal, 80};
    NativeFileServices files;
    CliRun run;
    run.status = RunCli(arguments, console, files);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace velmora::cli::testing
