#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/RunCli.h"
#include "cli/WildcardPaths.h"
#include "engine/Paths.h"
#include "platform/NativeFileServices.h"
#include "tests/support/Pangram.h"
#include "tests/support/TempFolder.h"

namespace velmora::cli {
namespace {

using Names = std::vector<std::string>;
using velmora::testing::FsPath;
using velmora::testing::ReadFile;
using velmora::testing::TempFolder;
using velmora::testing::WriteFile;

class WildcardPaths : public ::testing::Test {
protected:
    WildcardPaths() {
        for (const char* name : {"b.txt", "A.TXT", "c.txt.bak", "ab.txt", "$$velmora1.tmp"})
            WriteFile(folder / name, "");
        std::filesystem::create_directory(FsPath(folder / "dir.txt"));
    }

    // A command line run as a Windows shell hands it over.
    int Run(const Names& arguments) {
        std::istringstream in;
        Console console{in, out, err};
        console.expandsWildcards = true;
        return RunCli(arguments, console, files);
    }

    TempFolder folder;
    NativeFileServices files;
    std::ostringstream out, err;
};

// Only the last component is a pattern; files alone match, any case, sorted by name.
TEST_F(WildcardPaths, APatternBecomesTheMatchingFilesSortedByName) {
    struct Case {
        std::string path;
        Names paths;
    };
    const Case cases[] = {
        {folder / "*.txt", {folder / "A.TXT", folder / "ab.txt", folder / "b.txt"}},
        {folder / "?.TXT", {folder / "A.TXT", folder / "b.txt"}},
        {folder / "a*", {folder / "A.TXT", folder / "ab.txt"}},
        {folder / "b.txt", {folder / "b.txt"}},
        {folder / "missing.txt", {folder / "missing.txt"}},
        {folder / "d*/a.txt", {}},
    };
    for (const Case& c : cases) {
        const ExpandedPaths expanded = ExpandWildcards(Names{c.path}, files);
        const Names expected = c.paths.empty() ? Names{c.path} : c.paths;
        EXPECT_EQ(expanded.paths, expected) << c.path;
        EXPECT_TRUE(expanded.unmatched.empty()) << c.path;
    }
}

// The program's own temporary files are no match.
TEST_F(WildcardPaths, APatternThatNamesNothingIsReportedAsTyped) {
    const Names paths{folder / "b.txt", folder / "*.rtf", folder / "*.tmp", folder / "none/*.txt"};
    const ExpandedPaths expanded = ExpandWildcards(paths, files);
    EXPECT_EQ(expanded.paths, Names{folder / "b.txt"});
    EXPECT_EQ(expanded.unmatched, (Names{folder / "*.rtf", folder / "*.tmp", folder / "none/*.txt"}));
}

// Where a name may hold * itself, the file of that very name is meant.
TEST_F(WildcardPaths, ANameThatExistsAsTypedIsTakenAsItIs) {
    if constexpr (kNativePaths == PathConvention::kWindows) GTEST_SKIP() << "no * in Windows names";
    WriteFile(folder / "a*.txt", "");
    EXPECT_EQ(ExpandWildcards(Names{folder / "a*.txt"}, files).paths, Names{folder / "a*.txt"});
}

TEST_F(WildcardPaths, TheOneFileCommandRecodesEveryMatch) {
    const std::string& koi8 = velmora::testing::kPangramKoi8;
    WriteFile(folder / "one.rtf", koi8);
    WriteFile(folder / "two.rtf", koi8);
    EXPECT_EQ(Run({"--from", "koi8-r", "--to", "cp1251", "--no-backup", folder / "*.rtf"}), kExitSuccess) << err.str();
    EXPECT_EQ(ReadFile(folder / "one.rtf"), velmora::testing::kPangramWindows);
    EXPECT_EQ(ReadFile(folder / "two.rtf"), velmora::testing::kPangramWindows);
}

// Nothing is recoded when one pattern names nothing, the good paths neither.
TEST_F(WildcardPaths, APatternThatNamesNothingStopsTheCommand) {
    const std::string& koi8 = velmora::testing::kPangramKoi8;
    WriteFile(folder / "one.rtf", koi8);
    EXPECT_EQ(Run({"--from", "koi8-r", "--to", "cp1251", "--no-backup", folder / "one.rtf", folder / "*.htm"}),
              kExitFailed);
    EXPECT_EQ(err.str(), "velmora-cli: нет файлов по образцу " + folder / "*.htm" + "\n");
    EXPECT_EQ(ReadFile(folder / "one.rtf"), koi8);
    EXPECT_EQ(Run({"--detect", folder / "*.htm"}), kExitFailed);
}

// The folder run takes "*.rtf" as its own pattern: the extension of the files to recode.
TEST_F(WildcardPaths, TheFolderCommandKeepsItsPattern) {
    const std::string& koi8 = velmora::testing::kPangramKoi8;
    WriteFile(folder / "one.rtf", koi8);
    EXPECT_EQ(Run({"--from", "koi8-r", "--to", "cp1251", "--no-backup", "--all-files", folder / "x*.rtf"}),
              kExitSuccess)
        << err.str();
    EXPECT_EQ(ReadFile(folder / "one.rtf"), velmora::testing::kPangramWindows);
}

}  // namespace
}  // namespace velmora::cli
