/*
 * Checks how the installed game folder is found from the folder a binary sits in, and that the
 * running program can name its own folder. The first test builds installed, build and broken
 * layouts in a temporary folder; an empty answer means no installed game folder.
 */
#include "platform/InstallLayout.h"

#include "support/TestSupport.h"

#include <climits>
#include <cstdlib>
#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

using Platform::InstalledGameFolder;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Resolves links, so the expected path also matches when the temporary folder lies behind one; a
// path that does not resolve gives an empty string.
std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

} // namespace

TEST(InstallLayout, GameFolderSitsBesideAnInstalledBinaryOnly) {
    TempDir root;
    WriteFile(root / "usr/bin/zephyra", "");
    WriteFile(root / "usr/games/zephyra", "");
    WriteFile(root / "usr/share/zephyra/game/start.lua", "");
    WriteFile(root / "build/zephyra", "");
    WriteFile(root / "build/game/start.lua", "");
    WriteFile(root / "odd/bin/zephyra", "");
    WriteFile(root / "odd/share/zephyra/game", "a file, not a folder");
    ASSERT_EQ(::symlink((root / "usr").c_str(), (root / "link").c_str()), 0);

    const std::string installed = RealPath(root / "usr/share/zephyra/game");
    // Without this, a failed RealPath would make an empty answer look right below.
    ASSERT_FALSE(installed.empty());
    EXPECT_EQ(InstalledGameFolder(root / "usr/bin"), installed);
    EXPECT_EQ(InstalledGameFolder(root / "usr/games"), installed)
        << "the Debian package keeps games in /usr/games";
    EXPECT_EQ(InstalledGameFolder(root / "link/bin"), installed) << "a linked prefix leads to the real one";
    EXPECT_EQ(InstalledGameFolder(root / "build"), "") << "a build tree runs in the current folder";
    EXPECT_EQ(InstalledGameFolder(root / "odd/bin"), "");
    EXPECT_EQ(InstalledGameFolder(root / "missing/bin"), "");
    EXPECT_EQ(InstalledGameFolder(""), "");
}

TEST(InstallLayout, ProgramFolderHoldsTheRunningBinary) {
    const std::string folder = Platform::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/');
    EXPECT_TRUE(TestSupport::Exists(folder + "/" + program_invocation_short_name)) << folder;
}
