/*
 * Writes one Russian text into a folder tree in eight forms, beside an ASCII file, random bytes
 * and a .dat file, and runs the command line on it twice with the same arguments. The expected
 * tree is the snapshot taken before the first run with the contents of the texts replaced, so
 * whatever else the snapshot records must stay as it was. Write times are collected between the
 * two runs, which shows that the second one leaves the files alone instead of writing equal bytes
 * again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/CliProcess.h"
#include "tests/support/FolderTree.h"
#include "tests/support/IconvOracle.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace velmora::testing;

constexpr const char* kText =
    "Архив старых текстов: письма, заметки и списки дел.\r\n"
    "Каждый файл записан в своей кодировке, и никто уже не помнит, в какой именно.\r\n"
    "Съешь же ещё этих мягких французских булок, да выпей чаю.\r\n";

// When each file of the folder was last written, by path relative to it.
std::map<std::string, std::pair<long, long>> WriteTimes(const std::string& folder) {
    std::map<std::string, std::pair<long, long>> times;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        // The nanoseconds are kept because a rewrite within the same second would not show in the
        // seconds alone.
        times[std::filesystem::relative(entry.path(), folder)] = {info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    }
    return times;
}

// Bytes no text file holds, the same in every run.
std::string Data() {
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 3000; ++i) {
        // The unsigned 32-bit state wraps around on overflow, which is well defined, so the
        // sequence does not depend on the machine. The shift by 23 leaves nine bits and the cast
        // keeps the lower eight of them.
        state = state * 1103515245 + 12345;
        bytes += static_cast<char>(state >> 23);
    }
    return bytes;
}

// An archive of old files whose encodings nobody wrote down, brought into UTF-8 in one
// unattended run; a second run finds nothing to do.
TEST(Archive, EveryTextFileEndsInUtf8AndASecondRunChangesNothing) {
    TempFolder folder;
    const std::string root = folder / "archive";
    std::filesystem::create_directories(root + "/sub/deep");
    const std::map<std::string, std::string> texts = {
        {"a.txt", Convert(kText, "UTF-8", "CP866")},
        {"b.txt", Convert(kText, "UTF-8", "CP1251")},
        {"sub/c.txt", Convert(kText, "UTF-8", "MAC-CYRILLIC")},
        {"sub/d.txt", Convert(kText, "UTF-8", "KOI8-R")},
        {"sub/deep/e.txt", Convert(kText, "UTF-8", "ISO-8859-5")},
        {"f.txt", kText},
        {"sub/g.txt", "\xEF\xBB\xBF" + std::string(kText)},
        {"sub/deep/h.txt", "\xFF\xFE" + Convert(kText, "UTF-8", "UTF-16LE")},
    };
    for (const auto& [name, bytes] : texts) WriteFile(root + "/" + name, bytes);
    WriteFile(root + "/i.txt", "plain ASCII notes\n");
    WriteFile(root + "/sub/j.txt", Data());
    // Russian text too, but its extension differs from that of a.txt below, so the run must pass
    // it by and no count includes it.
    WriteFile(root + "/k.dat", Convert(kText, "UTF-8", "KOI8-R"));
    const Tree untouched = Snapshot(root);

    // With --all-folders the path stands for its folder and its extension: the .txt files of the
    // whole tree are taken, not a.txt alone.
    const std::vector<std::string> arguments = {"--from",      "auto",         "--to",          "utf-8",
                                                "--no-backup", "--keep-going", "--all-folders", root + "/a.txt"};
    const CliRun first = RunCli(arguments);
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_NE(first.err.find(root + "/sub/j.txt: "), std::string::npos) << first.err;
    EXPECT_EQ(std::count(first.err.begin(), first.err.end(), '\n'), 1) << first.err;
    // Ten .txt files in all: seven of the eight texts change, f.txt and the ASCII i.txt are UTF-8
    // already, and j.txt fails.
    EXPECT_NE(first.out.find("Перекодировано файлов: 7, оставлено как было: 2, с ошибками: 1"), std::string::npos)
        << first.out;

    Tree expected = untouched;
    // The byte order marks of g.txt and h.txt are gone from the result, since the target is plain
    // utf-8.
    for (const auto& [name, bytes] : texts) expected[name].content = kText;
    EXPECT_EQ(Snapshot(root), expected);

    const auto times = WriteTimes(root);
    const CliRun second = RunCli(arguments);
    EXPECT_EQ(second.exitCode, 1);
    // The seven files recoded before now join the two left alone, which makes nine; j.txt fails
    // again, so the exit status is still 1.
    EXPECT_NE(second.out.find("Перекодировано файлов: 0, оставлено как было: 9, с ошибками: 1"), std::string::npos)
        << second.out;
    EXPECT_EQ(Snapshot(root), expected);
    EXPECT_EQ(WriteTimes(root), times);
}

}  // namespace
