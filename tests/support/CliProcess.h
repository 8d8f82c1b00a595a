#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::testing {

struct CliRun {
    int exitCode = -1;      // -1 when the program did not exit by itself
    bool killed = false;    // ended by our SIGKILL
    bool timedOut = false;  // still running at the time limit, then killed
    int signal = 0;         // the signal that ended it, if one did
    std::string out, err;
    std::string shown;  // what its terminal showed, CR LF line ends made LF
};

// Where the program's standard output goes: into CliRun::out, to a path opened for
// writing (/dev/full, say), or nowhere, the stream closed.
enum class Output { kCaptured, kPath, kClosed };

// A terminal of the program's own as its standard input, on which answer is typed once
// question shows, or the signal is sent to the program instead.
struct Terminal {
    std::string question, answer;
    int signal = 0;
};

struct CliOptions {
    std::string folder = ".";                                      // working folder of the program
    std::vector<std::pair<std::string, std::string>> environment;  // set on top of ours
    Output output = Output::kCaptured;
    std::string outputPath;                              // with Output::kPath
    std::optional<Terminal> terminal;                    // else standard input is /dev/null
    bool errorOnTerminal = false;                        // with a terminal: standard error shows there too
    std::optional<std::string> input;                    // standard input: a pipe that gives this text
    std::optional<std::chrono::microseconds> killAfter;  // SIGKILL at this moment
    std::optional<int> openFiles;                        // the limit of its open descriptors
    std::chrono::milliseconds timeLimit = std::chrono::seconds(60);
};

// Runs velmora-cli with the arguments, its standard error in CliRun::err, and waits for its end.
CliRun RunCli(const std::vector<std::string>& arguments, const CliOptions& options = {});

// Starts velmora-cli without waiting; FinishCli, given the same options, waits for it.
struct StartedCli {
    int pid = -1;
    int outFd = -1, errFd = -1, terminalFd = -1;
};
StartedCli StartCli(const std::vector<std::string>& arguments, const CliOptions& options);
CliRun FinishCli(const StartedCli& started, const CliOptions& options);

}  // namespace velmora::testing
