/*
 * Tests path lookup that ignores case and takes backslashes on a case-sensitive disk, together
 * with file writing and folder creation. ResolvePath matches a path component by component against
 * what is on the disk; FileExists, ReadWholeFile and WriteFileAtomically accept such loose names
 * as well. The tests work in a temporary folder, and those with relative paths make it, or a
 * folder in it, the current folder first.
 */
#include "platform/FileSystem.h"

#include "core/Path.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using Core::ResolvePath;
using TestSupport::ScopedCurrentFolder;
using TestSupport::TempDir;
using TestSupport::WriteFile;

TEST(ResolvePath, BackslashesCaseAndParentFolder) {
    TempDir root;
    WriteFile(root / "game/Data/Level.xml", "x");
    WriteFile(root / "fsdata/Splash1.JPG", "y");
    ScopedCurrentFolder inGame(root / "game");

    EXPECT_EQ(ResolvePath("data\\level.xml"), "Data/Level.xml");
    EXPECT_EQ(ResolvePath("DATA/LEVEL.XML"), "Data/Level.xml");
    EXPECT_EQ(ResolvePath("..\\fsdata\\splash1.jpg"), "../fsdata/Splash1.JPG");
    EXPECT_TRUE(Core::FileExists("data\\LEVEL.xml"));
    EXPECT_FALSE(Core::FileExists("data\\missing.xml"));
}

TEST(ResolvePath, MissingComponentsAreKeptAsWritten) {
    TempDir root;
    WriteFile(root / "Data/a.txt", "x");
    ScopedCurrentFolder in(root.Path());
    // Data is found and takes the disk's casing; New is not, so it and File.txt keep their
    // spelling and only the separators change.
    EXPECT_EQ(ResolvePath("data\\New\\File.txt"), "Data/New/File.txt");
    EXPECT_EQ(ResolvePath(root / "DATA/A.TXT"), root / "Data/a.txt");
}

TEST(ResolvePath, ExactNameWinsOverOtherCasings) {
    TempDir root;
    // Both files can exist only where the file system tells case apart.
    WriteFile(root / "level.xml", "lower");
    WriteFile(root / "LEVEL.xml", "upper");
    ScopedCurrentFolder in(root.Path());
    std::string text;
    ASSERT_TRUE(Core::ReadWholeFile("LEVEL.xml", text));
    EXPECT_EQ(text, "upper");
}

TEST(WriteFileAtomically, ReplacesTheFileAndWritesToTheExistingCasing) {
    TempDir root;
    WriteFile(root / "GameInfo.xml", "old");
    ASSERT_TRUE(Platform::WriteFileAtomically(root / "gameinfo.XML", "new"));
    EXPECT_EQ(TestSupport::ReadFile(root / "GameInfo.xml"), "new");
    // Writing under another casing must not leave a second file beside the first, nor the
    // temporary one.
    EXPECT_FALSE(TestSupport::Exists(root / "gameinfo.XML"));
    EXPECT_FALSE(TestSupport::Exists(root / "GameInfo.xml.tmp"));
}

TEST(WriteFileAtomically, FailureKeepsTheOldFileAndSaysWhy) {
    TempDir root;
    WriteFile(root / "f.xml", "old");
    // A folder in the temporary file's place makes the write fail, even for root.
    ASSERT_TRUE(Platform::MakeDirectories(root / "f.xml.tmp", 0700));
    std::string error;
    EXPECT_FALSE(Platform::WriteFileAtomically(root / "f.xml", "new", &error));
    EXPECT_NE(error.find("f.xml.tmp"), std::string::npos) << error;
    EXPECT_EQ(TestSupport::ReadFile(root / "f.xml"), "old");
}

TEST(MakeDirectories, CreatesNestedFoldersWithTheMode) {
    TempDir root;
    std::string folder = root / "a/Korvane/Zephyra";
    ASSERT_TRUE(Platform::MakeDirectories(folder, 0700));
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask strips the file type from st_mode, leaving the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
