/*
 * Checks the splitting and joining of paths as work on strings alone, with the convention passed
 * as an argument, then recodes real files whose names are unusual: one without a folder and one
 * that is not UTF-8. The two halves meet in the temporary file, whose path comes from joining a
 * text's folder part with the temporary name. The disk tests make a replacement fail in order to
 * see where that file was put.
 */
#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

#include "engine/Encodings.h"
#include "engine/LineModes.h"
#include "engine/Paths.h"
#include "tests/engine/RecodeFixture.h"

namespace velmora {
namespace {

using testing::FolderNames;
using testing::ReadFile;
using testing::WriteFile;
using Op = testing::FaultyFileServices::Op;
using Names = std::vector<std::string>;

// One path and the three parts expected of it. The rows below fill the fields by position, so
// their order must stay as it is.
struct PathCase {
    PathConvention convention;
    const char* path;
    const char* folder;
    const char* extension;
    const char* name;
};

// One table for both conventions, so that every build checks both.
TEST(Paths, FolderPartExtensionAndName) {
    constexpr auto kPosix = PathConvention::kPosix;
    constexpr auto kWindows = PathConvention::kWindows;
    // The folder part loses its last separator unless it is a root: "/home/u/a.txt" gives
    // "/home/u", but "/a.txt" gives "/" and a share's root keeps its backslash. The extension
    // starts at the last dot of the name alone, so "a/b.c/README" has none, while ".profile" is
    // all extension. Under POSIX a backslash is an ordinary character, so "C:\docs\a.txt" is one
    // name.
    const PathCase cases[] = {
        {kPosix, "/a.txt", "/", ".txt", "a.txt"},
        {kPosix, "a.txt", "", ".txt", "a.txt"},
        {kPosix, "/home/u/a.txt", "/home/u", ".txt", "a.txt"},
        {kPosix, "docs/a.txt", "docs", ".txt", "a.txt"},
        {kPosix, "//a", "//", "", "a"},
        {kPosix, "a/b.c/README", "a/b.c", "", "README"},
        {kPosix, "/x/name.", "/x", ".", "name."},
        {kPosix, "/x/a.tar.gz", "/x", ".gz", "a.tar.gz"},
        {kPosix, "/x/.profile", "/x", ".profile", ".profile"},
        {kPosix, "README", "", "", "README"},
        {kPosix, "", "", "", ""},
        {kPosix, "C:\\docs\\a.txt", "", ".txt", "C:\\docs\\a.txt"},
        {kWindows, "C:\\report.txt", "C:\\", ".txt", "report.txt"},
        {kWindows, "C:\\Тексты\\report.txt", "C:\\Тексты", ".txt", "report.txt"},
        {kWindows, "C:report.txt", "C:", ".txt", "report.txt"},
        {kWindows, "C:\\docs.old\\README", "C:\\docs.old", "", "README"},
        {kWindows, "C:\\Тексты\\", "C:\\Тексты", "", ""},
        {kWindows, "\\a.txt", "\\", ".txt", "a.txt"},
        {kWindows, "\\\\server\\share\\a.txt", "\\\\server\\share\\", ".txt", "a.txt"},
        {kWindows, "\\\\server\\share\\docs\\a.txt", "\\\\server\\share\\docs", ".txt", "a.txt"},
        {kWindows, "docs\\a.txt", "docs", ".txt", "a.txt"},
        {kWindows, "a.txt", "", ".txt", "a.txt"},
        {kWindows, "C:\\x\\name.", "C:\\x", ".", "name."},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(FolderPart(c.path, c.convention), c.folder) << c.path;
        EXPECT_EQ(ExtensionOf(c.path, c.convention), c.extension) << c.path;
        EXPECT_EQ(FileNameOf(c.path, c.convention), c.name) << c.path;
    }
}

// A separator is put in between unless the folder is empty, ends in one or is a bare drive.
TEST(Paths, JoinPathNeverDoublesTheSeparator) {
    EXPECT_EQ(JoinPath("", "a.txt"), "a.txt");
    EXPECT_EQ(JoinPath("/", "a.txt", PathConvention::kPosix), "/a.txt");
    EXPECT_EQ(JoinPath("/x", "a.txt", PathConvention::kPosix), "/x/a.txt");
    EXPECT_EQ(JoinPath("/x/", "a.txt", PathConvention::kPosix), "/x/a.txt");
    // Splitting and joining again puts the temporary file beside the text.
    EXPECT_EQ(JoinPath(FolderPart("/x/y/a.txt", PathConvention::kPosix), "$$velmora.tmp", PathConvention::kPosix),
              "/x/y/$$velmora.tmp");
    EXPECT_EQ(JoinPath("C:\\", "a.txt", PathConvention::kWindows), "C:\\a.txt");
    EXPECT_EQ(JoinPath("C:\\x", "a.txt", PathConvention::kWindows), "C:\\x\\a.txt");
    // The drive's current folder stays the drive's current folder.
    EXPECT_EQ(JoinPath("C:", "a.txt", PathConvention::kWindows), "C:a.txt");
}

TEST(Paths, OwnTemporaryNames) {
    // The middle between "$$velmora" and ".tmp" may be empty or hold anything of these forms.
    for (const char* name : {"$$velmora.tmp", "$$velmoraXYZ.tmp", "$$velmora0a1b2c3d.tmp"})
        EXPECT_TRUE(IsOwnTempName(name)) << name;
    // Both ends have to match: "x$$velmora.tmp" fails at the start, "$$velmora.tmp.txt" at the
    // end, and the empty name at both.
    for (const char* name : {"velmora.tmp", "x$$velmora.tmp", "$$velmora.tmp.txt", "$$velmora.tm", "$$velmora", ""})
        EXPECT_FALSE(IsOwnTempName(name)) << name;
}

// Runs the test inside the folder and goes back where it was.
class InFolder : public testing::RecodeFixture {
protected:
    void SetUp() override {
        ASSERT_NE(::getcwd(saved_, sizeof saved_), nullptr);
        // The current folder belongs to the whole process, so TearDown must go back. It does so
        // before the fixture's members, the temporary folder among them, are destroyed.
        ASSERT_EQ(::chdir(folder.path().c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(::chdir(saved_), 0); }

private:
    char saved_[PATH_MAX] = {};
};

TEST_F(InFolder, APathWithoutFolderHasItsTempInTheCurrentFolder) {
    WriteFile("a.txt", "\xF0");
    messages.answers = {Answer::kNo};
    StartCommand();
    // The first replacement fails, so the temporary file stays and the listing shows that it was
    // made in the current folder.
    files.FailAt(Op::kReplace, 1);
    EXPECT_FALSE(Recode("a.txt", SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks));
    EXPECT_EQ(FolderNames(folder.path()), (Names{"$$velmora.tmp", "a.txt"}));

    // The leftover now holds the usual temporary name. This run must work under another one and
    // leave the leftover alone, so the listing stays the same.
    EXPECT_TRUE(Recode("a.txt", SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks));
    EXPECT_EQ(ReadFile(folder / "a.txt"), "\xCF");
    EXPECT_EQ(FolderNames(folder.path()), (Names{"$$velmora.tmp", "a.txt"}));
}

class Names8Bit : public testing::RecodeFixture {};

TEST_F(Names8Bit, AFileNameThatIsNotUtf8IsRecodedLikeAnyOther) {
    const std::string koi8Name = "\xC6\xC1\xCA\xCC.txt";  // "файл" in KOI8-R
    const std::string target = folder / koi8Name;
    WriteFile(target, "\xF0\xD2\xC9\xD7\xC5\xD4");  // "Привет"
    EXPECT_TRUE(Recode(target, SourceEncoding::kKoi8r, Encoding::kWindows, LineMode::kKeepLineBreaks));
    EXPECT_EQ(ReadFile(target), "\xCF\xF0\xE8\xE2\xE5\xF2");
    // The name must come back byte for byte; a pass through UTF-8 would have altered it.
    EXPECT_EQ(FolderNames(folder.path()), Names{koi8Name});
    EXPECT_EQ(messages.statuses, Names{"Обработка файла " + target});
}

}  // namespace
}  // namespace velmora
