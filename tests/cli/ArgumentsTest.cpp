/*
 * Checks how a list of arguments becomes options or a usage error, without touching a file. The
 * outcome carries both parts: an empty usageError means that the options hold the request,
 * otherwise the text explains the refusal. Tests that go on to read several options therefore
 * assert the empty error first. Error texts are checked by the pieces they must mention, which
 * leaves the rest of the wording free.
 */
#include "cli/Arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::cli {
namespace {

ParsedArguments Parse(std::vector<std::string> arguments) { return ParseArguments(arguments); }

// Each file's source is detected unless named: no text is read in an encoding it is not in.
TEST(Arguments, DefaultsAreTheWindowsFirstStartChoicesButTheSourceIsDetected) {
    const ParsedArguments parsed = Parse({"a.txt"});
    ASSERT_EQ(parsed.usageError, "");
    EXPECT_EQ(parsed.options.source, kDetectedSource);
    EXPECT_EQ(parsed.options.target, Encoding::kWindows);
    EXPECT_EQ(parsed.options.lineMode, LineMode::kKeepLineBreaks);
    EXPECT_EQ(parsed.options.command, CommandKind::kOneFile);
    // The backup choice has three states: without either option it holds no value, which differs
    // from the explicit false that --no-backup gives.
    EXPECT_FALSE(parsed.options.keepBackup.has_value());
    EXPECT_EQ(parsed.options.paths, std::vector<std::string>{"a.txt"});
}

TEST(Arguments, ReadsEveryOptionInBothValueForms) {
    // A value may follow as the next argument or after an equals sign. After the bare "--"
    // everything is a path, so "--b.txt" is taken as a file name and not refused as an unknown
    // option.
    const ParsedArguments parsed = Parse({"--from", "cp866", "--to=UNICODE", "--lines", "lf-to-crlf", "--no-backup",
                                          "--all-folders", "--verbose", "a.txt", "--", "--b.txt"});
    ASSERT_EQ(parsed.usageError, "");
    EXPECT_EQ(parsed.options.source, SourceEncoding::kDos);
    EXPECT_EQ(parsed.options.target, Encoding::kUnicode);
    EXPECT_EQ(parsed.options.lineMode, LineMode::kUnixToWindows);
    EXPECT_EQ(parsed.options.keepBackup, false);
    EXPECT_EQ(parsed.options.command, CommandKind::kTree);
    EXPECT_TRUE(parsed.options.verbose);
    EXPECT_EQ(parsed.options.paths, (std::vector<std::string>{"a.txt", "--b.txt"}));
}

TEST(Arguments, FromAutoChoosesDetectionAndDetectReportsInstead) {
    EXPECT_EQ(Parse({"--from", "auto", "a.txt"}).options.source, kDetectedSource);
    EXPECT_EQ(Parse({"--from=AUTO", "a.txt"}).options.source, kDetectedSource);
    // The name may also be given in Russian, besides "auto" in either case.
    EXPECT_EQ(Parse({"--from", "Автоопределение", "a.txt"}).options.source, kDetectedSource);
    // Options are still read after the first path, so the order of paths and options is free.
    const ParsedArguments detect = Parse({"a.txt", "--detect", "--all-files"});
    ASSERT_EQ(detect.usageError, "");
    EXPECT_EQ(detect.options.action, Action::kDetect);
    EXPECT_EQ(detect.options.command, CommandKind::kFolder);
    // Detection works on files, so unlike the requests in the next test it is refused without a
    // path.
    EXPECT_EQ(Parse({"--detect"}).usageError, "не указан ни один файл");
}

TEST(Arguments, InformationRequestsNeedNoPath) {
    EXPECT_EQ(Parse({"--list"}).options.action, Action::kList);
    EXPECT_EQ(Parse({"--help"}).options.action, Action::kHelp);
    EXPECT_EQ(Parse({"--version"}).options.action, Action::kVersion);
    // The missing path is no error here, though the same parser reports it for "--from cp866"
    // alone.
    EXPECT_EQ(Parse({"--list"}).usageError, "");
}

TEST(Arguments, UsageErrorsSayWhatIsWrongAndListTheValidNames) {
    // One refused command line and the pieces of text that its error must contain.
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> mentioned;
    };
    // Some values are refused for their place and not for their spelling. "translit" is a valid
    // target but no source, and crlf-to-lf is a valid line mode but not together with the target
    // UNICODE, where the error offers just the three modes that keep the line breaks or turn them
    // into CRLF. The case ending in "--to" lacks its value, and "--verbose=yes" gives a value to
    // an option that takes none.
    const Case cases[] = {
        {{"--from", "utf-7", "a"},
         {"«utf-7»", "--from", "\"DOS, OS/2\" (cp866, ibm866, dos)", "\"UTF-8\" (utf-8, utf8)", "(auto)"}},
        {{"--from", "translit", "a"}, {"«translit»", "только результатом", "\"KOI8-R\" (koi8-r, koi8r)"}},
        {{"--to", "ascii", "a"},
         {"«ascii»", "\"Транслит\" (translit)", "\"UNICODE\" (utf-16, utf-16le, unicode)",
          "\"UTF-8 с BOM\" (utf-8-bom)"}},
        {{"--lines", "crlf", "a"}, {"«crlf»", "\"из UNIX в Macintosh\" (lf-to-cr)"}},
        {{"--to", "UNICODE", "--lines", "crlf-to-lf", "a"},
         {"\"Не трогать\" (keep); \"из Macintosh в Windows\" (cr-to-crlf); \"из UNIX в Windows\" (lf-to-crlf)"}},
        {{"--backup", "--no-backup", "a"}, {"--backup и --no-backup"}},
        {{"--all-files", "--all-folders", "a"}, {"--all-files и --all-folders"}},
        {{"a", "--to"}, {"после --to"}},
        {{"--verbose=yes", "a"}, {"--verbose"}},
        {{"--silent", "a"}, {"--silent"}},
        {{"--from", "cp866"}, {"не указан ни один файл"}},
    };
    for (const Case& c : cases) {
        const std::string error = ParseArguments(c.arguments).usageError;
        for (const std::string& text : c.mentioned) EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace velmora::cli
