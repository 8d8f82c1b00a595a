#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velmora::robust {

struct CliRun {
    int exitCode = -1;      // -1 when the program did not exit by itself
    bool killed = false;    // ended by our SIGKILL
    bool timedOut = false;  // still running at the time limit, then killed
    std::string out, err;
};

struct CliOptions {
    std::string folder = ".";                            // working folder of the program
    std::optional<std::chrono::microseconds> killAfter;  // SIGKILL at this moment
    std::chrono::milliseconds timeLimit = std::chrono::seconds(60);
};

// Runs velmora-cli with the arguments, standard input closed, and waits for its end.
CliRun RunCli(const std::vector<std::string>& arguments, const CliOptions& options = {});

// Starts velmora-cli without waiting; FinishCli waits for it.
struct StartedCli {
    int pid = -1;
    int outFd = -1, errFd = -1;
};
StartedCli StartCli(const std::vector<std::string>& arguments, const std::string& folder);
CliRun FinishCli(const StartedCli& started, const CliOptions& options);

}  // namespace velmora::robust
