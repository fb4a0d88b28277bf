/*
 * Checks how the game chooses its data folder, creates it, and names a lock file for it. The path
 * rules take the environment values as plain arguments, so the table needs no change to the real
 * environment, and creation is tried inside a temporary folder. The lock test does change
 * XDG_RUNTIME_DIR for the whole process and puts it back at the end.
 */
#include "app/DataFolder.h"

#include "support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

using TestSupport::TempDir;
using TestSupport::WriteFile;

TEST(DataFolder, FollowsTheBaseDirectoryRulesAndFallsBackToTheAccountsHome) {
    struct Case {
        // Null stands for an unset variable and "" for one set to nothing. Both are passed over,
        // and so is a relative path.
        const char* xdg;
        const char* home;
        const char* account;
        const char* expected;
    } cases[] = {
        {"/xdg", "/home/p", "/acct", "/xdg/Korvane/Zephyra"},
        {"/xdg/", "/home/p", "", "/xdg/Korvane/Zephyra"},
        {"relative", "/home/p", "/acct", "/home/p/.local/share/Korvane/Zephyra"},
        {"", "/home/p", "", "/home/p/.local/share/Korvane/Zephyra"},
        // Without HOME and XDG_DATA_HOME the account's entry gives the home.
        {nullptr, nullptr, "/acct", "/acct/.local/share/Korvane/Zephyra"},
        {nullptr, "", "/acct", "/acct/.local/share/Korvane/Zephyra"},
        {nullptr, "not/absolute", "/acct", "/acct/.local/share/Korvane/Zephyra"},
        {"/", nullptr, "", "/Korvane/Zephyra"},
        // No home anywhere: no folder at all, rather than files in the root folder.
        {nullptr, nullptr, "", ""},
        {"", "", "relative", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(App::DataFolderPathFrom(c.xdg, c.home, c.account), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)") << " " << c.account;
    }
}

TEST(DataFolder, PreparingReportsAFolderWhereNothingCanBeMade) {
    TempDir dir;
    std::string error;
    // Neither a nor a/b exists yet, so success means the missing parents were made too.
    ASSERT_TRUE(App::PrepareDataFolder(dir / "a/b/Zephyra", &error)) << error;
    struct stat st;
    ASSERT_EQ(::stat((dir / "a/b/Zephyra").c_str(), &st), 0);
    // stat also returns the file type in st_mode; the mask leaves the permissions, which admit the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A path under a plain file can never be made, whoever runs the game.
    WriteFile(dir / "file", "");
    EXPECT_FALSE(App::PrepareDataFolder(dir / "file/Korvane/Zephyra", &error));
    EXPECT_NE(error.find(dir / "file"), std::string::npos) << error;
    EXPECT_FALSE(App::PrepareDataFolder("", &error));
}

TEST(DataFolder, FallbackLockLivesInTheRuntimeFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied before setenv runs, since the pointer from getenv may not survive the change.
    std::string previous = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    std::string one = App::FallbackLockPath("/home/a/.local/share/Korvane/Zephyra");
    EXPECT_EQ(one.rfind("/run/user/1000/zephyra-", 0), 0u) << one;
    EXPECT_EQ(App::FallbackLockPath("/home/a/.local/share/Korvane/Zephyra"), one)
        << "the same for every copy";
    EXPECT_NE(App::FallbackLockPath("/home/b/.local/share/Korvane/Zephyra"), one);
    ::setenv("XDG_RUNTIME_DIR", "relative", 1);
    // A relative runtime folder is not used, and the empty result means there is no lock path.
    EXPECT_EQ(App::FallbackLockPath("/home/a"), "");
    if (saved) {
        ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}
