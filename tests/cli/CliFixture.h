#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "PosixFileServices.h"
#include "RunCli.h"
#include "TempFolder.h"

namespace velmora::cli::testing {

// One in-process run of the command line with its three streams captured.
struct CliRun {
    int status = -1;
    std::string out, err;
};

inline CliRun RunWith(const std::vector<std::string>& arguments, std::string typed = "", bool terminal = false) {
    std::istringstream in(std::move(typed));
    std::ostringstream out, err;
    Console console{in, out, err, terminal, terminal, 80};
    PosixFileServices files;
    CliRun run;
    run.status = RunCli(arguments, console, files);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// What the system's iconv makes of the file, or "" if it failed.
inline std::string Iconv(const std::string& path, const std::string& from, const std::string& to) {
    const std::string output = path + ".iconv";
    const std::string command = "iconv -f " + from + " -t " + to + " '" + path + "' > '" + output + "'";
    if (std::system(command.c_str()) != 0) return "";
    return velmora::testing::ReadFile(output);
}

}  // namespace velmora::cli::testing
