// Kills velmora-cli with SIGKILL at random moments of a large file's recoding and of a
// tree run, and checks after each kill that every file holds its old or its new text,
// byte for byte with its mode, and that nothing else of the user's changed. Leftover
// temporary files are allowed and counted.
//
//   velmora_crash_test [--seconds S] [--kills N] [--megabytes M] [--seed R]
// Ends after N kills or S seconds, whichever comes first; exit status 1 if anything was lost.
// The texts and the draws of the kill moments (as fractions of a run) follow from the seed,
// which is printed, so that a failing run can be replayed with --seed.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "tests/robust/WindowsText.h"
#include "tests/support/CliProcess.h"
#include "tests/support/FolderTree.h"
#include "tests/support/TempFolder.h"

namespace velmora::robust {
namespace {

using namespace velmora::testing;

struct Figures {
    int kills = 0;
    int finishedBeforeKill = 0;
    long filesChecked = 0;
    long lost = 0;
    long oldTexts = 0, newTexts = 0;  // of the files the run recodes, how many held which
    long tempFilesLeft = 0;
    int treeKills = 0;
    // Tree kills that left a folder with temporary files, or with old and new texts side by
    // side: the run was stopped inside a folder's batch.
    int treeKillsInBatch = 0;
};

struct Scenario {
    const char* name;
    Tree before;  // what the user had
    Tree after;   // what an uninterrupted run leaves (without backups)
    std::vector<std::string> arguments;
    std::chrono::microseconds runTime{};
};

// Checks one folder after a kill; prints each fault. True when some folder shows a batch
// at work.
bool Check(const Scenario& scenario, const Tree& now, bool backup, Figures& figures) {
    std::map<std::string, std::set<std::string>> states;  // by folder: "old", "new", "temporary"
    for (const auto& [path, old] : scenario.before) {
        ++figures.filesChecked;
        const auto found = now.find(path);
        const Entry& recoded = scenario.after.at(path);
        if (found != now.end() && old != recoded) {
            if (found->second == old) ++figures.oldTexts;
            if (found->second == recoded) ++figures.newTexts;
            states[FolderPart(path)].insert(found->second == old ? "old" : "new");
        }
        if (found == now.end() || (found->second != old && found->second != recoded)) {
            ++figures.lost;
            std::cout << scenario.name << ": " << path
                      << (found == now.end() ? " is missing" : " holds neither its old nor its new text") << '\n';
        }
    }
    for (const auto& [path, entry] : now) {
        if (scenario.before.count(path)) continue;
        if (IsOwnTempName(FileNameOf(path))) {
            ++figures.tempFilesLeft;
            states[FolderPart(path)].insert("temporary");
            continue;
        }
        const bool isBackup = backup && path.ends_with(".bak") &&
                              scenario.before.count(path.substr(0, path.size() - 4)) &&
                              entry.content == scenario.before.at(path.substr(0, path.size() - 4)).content;
        if (!isBackup) {
            ++figures.lost;
            std::cout << scenario.name << ": unexpected " << path << '\n';
        }
    }
    for (const auto& [folder, seen] : states)
        if (seen.count("temporary") || seen.size() == 2) return true;
    return false;
}

Scenario LargeFile(std::mt19937& random, std::size_t megabytes) {
    Scenario s{"large file", {}, {}, {"--from", "cp1251", "--to", "koi8-r", "--lines", "crlf-to-lf", "big.txt"}, {}};
    s.before["big.txt"] = {Entry::Kind::kFile, MakeWindowsText(random, megabytes << 20), 0640};
    s.before["notes.dat"] = {Entry::Kind::kFile, "not to be touched\n", 0600};
    return s;
}

Scenario ThreeLevelTree(std::mt19937& random) {
    Scenario s{"tree", {}, {}, {"--from", "cp1251", "--to", "cp866", "--all-folders", "./a.txt"}, {}};
    std::uniform_int_distribution<std::size_t> size(1, 200000);
    for (const char* folder : {"", "one/", "one/two/", "three/"}) {
        for (int i = 0; i < 8; ++i) {
            const std::string name =
                std::string(folder) + (i == 0 ? std::string("a") : std::string("f").append(std::to_string(i))) + ".txt";
            s.before[name] = {Entry::Kind::kFile, MakeWindowsText(random, size(random)), i % 2 ? 0644u : 0600u};
        }
        s.before[std::string(folder) + "keep.doc"] = {Entry::Kind::kFile, "other file\n", 0644};
    }
    return s;
}

// Learns the result and the duration of an uninterrupted run.
bool Prepare(Scenario& s, const std::string& folder) {
    Restore(folder, s.before);
    std::vector<std::string> arguments = s.arguments;
    arguments.insert(arguments.begin(), "--no-backup");
    const auto start = std::chrono::steady_clock::now();
    CliOptions options;
    options.folder = folder;
    const CliRun run = RunCli(arguments, options);
    s.runTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    if (run.exitCode != 0) {
        std::cout << s.name << ": the uninterrupted run failed: " << run.err;
        return false;
    }
    s.after = Snapshot(folder);
    if (s.after.size() != s.before.size()) {
        std::cout << s.name << ": the uninterrupted run left other files\n";
        return false;
    }
    return true;
}

}  // namespace
}  // namespace velmora::robust

int main(int argc, char** argv) {
    using namespace velmora::robust;
    int seconds = 150, maxKills = 600;
    std::size_t megabytes = 16;
    std::uint32_t seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (flag == "--seconds")
            seconds = value;
        else if (flag == "--kills")
            maxKills = value;
        else if (flag == "--megabytes")
            megabytes = static_cast<std::size_t>(value);
        else if (flag == "--seed")
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    std::cout << "seed: " << seed << std::endl;
    std::mt19937 random(seed);
    TempFolder scratch;
    std::vector<Scenario> scenarios = {LargeFile(random, megabytes), ThreeLevelTree(random)};
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        const std::string folder = scratch / ("prepare" + std::to_string(i));
        if (!Prepare(scenarios[i], folder)) return 1;
        std::cout << scenarios[i].name << ": an uninterrupted run takes " << scenarios[i].runTime.count() / 1000
                  << " ms\n";
    }

    Figures figures;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (int round = 0; figures.kills < maxKills && std::chrono::steady_clock::now() < deadline; ++round) {
        const Scenario& s = scenarios[static_cast<std::size_t>(round) % scenarios.size()];
        const bool backup = round / 2 % 2 == 1;
        const std::string folder = scratch / ("round" + std::to_string(round));
        Restore(folder, s.before);
        std::vector<std::string> arguments = s.arguments;
        arguments.insert(arguments.begin(), backup ? "--backup" : "--no-backup");
        std::uniform_int_distribution<long> moment(0, s.runTime.count() * 11 / 10);
        CliOptions options;
        options.folder = folder;
        options.killAfter = std::chrono::microseconds(moment(random));
        const CliRun run = RunCli(arguments, options);
        if (run.killed)
            ++figures.kills;
        else
            ++figures.finishedBeforeKill;
        const bool inBatch = Check(s, Snapshot(folder), backup, figures);
        if (run.killed && &s == &scenarios[1]) {
            ++figures.treeKills;
            if (inBatch) ++figures.treeKillsInBatch;
        }
        std::filesystem::remove_all(folder);
    }
    std::cout << "kills: " << figures.kills << " (runs that finished first: " << figures.finishedBeforeKill << ")\n"
              << "files checked: " << figures.filesChecked
              << " (recoded files found with the old text: " << figures.oldTexts
              << ", with the new: " << figures.newTexts << ")\n"
              << "leftover temporary files: " << figures.tempFilesLeft << "\n"
              << "tree kills inside a folder's batch: " << figures.treeKillsInBatch << " of " << figures.treeKills
              << "\n"
              << "lost: " << figures.lost << "\n";
    if (figures.lost == 0) return 0;
    std::cout << "replay: velmora_crash_test --seconds " << seconds << " --kills " << maxKills << " --megabytes "
              << megabytes << " --seed " << seed << "\n";
    return 1;
}
