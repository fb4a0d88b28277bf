// The game as a player installs it: `cmake --install` into a prefix, then started from an
// unrelated folder. The binary finds its game folder beside itself and comes up on the main
// menu with a clean log; the menu entry, icons, AppStream data, manual page and licences are
// in place and pass the freedesktop validators. The Debian package's layout (the program in
// /usr/games, the copyright file and changelog) is made from such an install by the script
// CPack runs, and the game runs from there too.
#include "app/Program.h"
#include "platform/PngFile.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

using TestSupport::Exists;
using TestSupport::ReadFile;
using TestSupport::RunProgram;
using TestSupport::RunResult;
using TestSupport::TempDir;
using TestSupport::WriteFile;

const char* const kAppId = "com.korvane.zephyra";

// A program found through PATH; empty when there is none.
std::string OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// A prefix with the build installed in it; the space in its name catches unquoted paths.
struct InstalledPrefix {
    TempDir root;
    std::string prefix = root / "usr local";
    RunResult install;

    InstalledPrefix() {
        install = RunProgram(ZEPHYRA_CMAKE_COMMAND, {"--install", ZEPHYRA_BUILD_DIR, "--prefix", prefix},
                             root.Path());
    }
    std::string operator/(const std::string& path) const { return prefix + "/" + path; }
};

// A player who has played before, so the menu opens without asking for a name.
void WritePlayerFile(const std::string& home) {
    WriteFile(home + "/Korvane/Zephyra/GameInfo.xml",
              "<GameInfo version=\"1\"><Profiles><Player name=\"Ann\"/></Profiles>"
              "<ActivePlayer name=\"Ann\"/></GameInfo>");
}

std::string Value(const std::string& desktopEntry, const std::string& key) {
    std::smatch m;
    if (std::regex_search(desktopEntry, m, std::regex("(^|\n)" + key + "=([^\n]*)"))) {
        return m[2];
    }
    return {};
}

} // namespace

TEST(InstalledGame, StartsFromAnyFolderAndReachesTheMainMenu) {
    InstalledPrefix usr;
    ASSERT_EQ(usr.install.exitCode, 0) << usr.install.output << usr.install.errors;

    const std::string home = usr.root / "home";
    WritePlayerFile(home);
    const std::string elsewhere = usr.root / "some folder";
    WriteFile(elsewhere + "/notes.txt", "not a game folder");

    RunResult run = RunProgram(usr / "bin/zephyra",
                               {"--headless", "--no-splash-delay", "--fixed-dt", "0.02", "--frames", "20",
                                "--screenshot", "menu.png"},
                               elsewhere, {"XDG_DATA_HOME=" + home, "ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("layer MainMenu\n"), std::string::npos) << run.output;

    const std::string log = ReadFile(home + "/Korvane/Zephyra/log.htm");
    EXPECT_NE(log.find("Application shutdown!"), std::string::npos) << log;
    EXPECT_EQ(log.find("Color = Red"), std::string::npos) << "an error record: " << log;

    // The screenshot's relative name belongs to the folder the game was started in; it shows
    // the menu's deep sea, not the grey of an empty screen.
    int width = 0, height = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(elsewhere + "/menu.png", width, height, rgba));
    ASSERT_EQ(width, 800);
    const auto channel = [&](int x, int y, int c) { return uint8_t(rgba[(size_t(y) * width + x) * 4 + c]); };
    EXPECT_GT(channel(20, 300, 2), channel(20, 300, 0) + 20);
    EXPECT_FALSE(Exists(usr / "share/zephyra/game/menu.png"));

    // The installation's settings still decide: a "path" first line moves the game on, and
    // with the log kept in the installation folder, the log shows up there.
    const std::string moved = usr.root / "moved";
    WriteFile(moved + "/notes.txt", "");
    WriteFile(usr / "share/zephyra/game/settings.ini", "path=" + moved + "\n\n\n\n\n\n\n\n\nlog=1\n");
    run = RunProgram(usr / "bin/zephyra", {"--headless", "--no-splash-delay", "--frames", "1"}, elsewhere,
                     {"XDG_DATA_HOME=" + home});
    EXPECT_EQ(run.exitCode, App::kExitCannotStart) << "the folder moved to holds no game: " << run.errors;
    EXPECT_TRUE(Exists(moved + "/log.htm"));
    EXPECT_FALSE(Exists(elsewhere + "/log.htm"));
    EXPECT_FALSE(Exists(usr / "share/zephyra/game/log.htm"));
}

TEST(InstalledGame, MenuEntryIconsMetadataAndManualPageAreInPlaceAndValid) {
    InstalledPrefix usr;
    ASSERT_EQ(usr.install.exitCode, 0) << usr.install.output << usr.install.errors;

    EXPECT_TRUE(Exists(usr / "share/zephyra/game/start.lua"));
    EXPECT_TRUE(Exists(usr / "share/zephyra/game/settings.ini"));
    EXPECT_TRUE(Exists(usr / "share/zephyra/fsdata/splash1.jpg"))
        << "the splash is \"../fsdata\" of the game";

    // The menu entry starts the installed program and shows the installed icon.
    const std::string desktopFile = usr / ("share/applications/" + std::string(kAppId) + ".desktop");
    const std::string entry = ReadFile(desktopFile);
    ASSERT_FALSE(entry.empty()) << desktopFile;
    EXPECT_TRUE(Exists(usr / ("bin/" + Value(entry, "Exec"))));
    EXPECT_EQ(Value(entry, "Categories"), "Game;LogicGame;");
    const std::string icon = Value(entry, "Icon");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        const std::string file = usr / ("share/icons/hicolor/" + n + "x" + n + "/apps/" + icon + ".png");
        int width = 0, height = 0;
        std::string rgba;
        ASSERT_TRUE(Platform::ReadPng(file, width, height, rgba)) << file;
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
    }

    // The AppStream data names the menu entry and the version the program reports.
    const std::string metainfoFile = usr / ("share/metainfo/" + std::string(kAppId) + ".metainfo.xml");
    const std::string metainfo = ReadFile(metainfoFile);
    EXPECT_NE(
        metainfo.find("<launchable type=\"desktop-id\">" + std::string(kAppId) + ".desktop</launchable>"),
        std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"" ZEPHYRA_VERSION "\""), std::string::npos)
        << "no release entry for version " ZEPHYRA_VERSION;

    const std::string manPage = ReadFile(usr / "share/man/man6/zephyra.6.gz");
    ASSERT_GE(manPage.size(), 2u);
    EXPECT_EQ(manPage.substr(0, 2), "\x1f\x8b") << "the manual page is gzip-compressed";

    // The freedesktop tools (scripts/setup.sh installs desktop-file-utils and appstream).
    const std::string desktopValidate = OnPath("desktop-file-validate");
    const std::string appstream = OnPath("appstreamcli");
    ASSERT_FALSE(desktopValidate.empty()) << "desktop-file-validate is missing";
    ASSERT_FALSE(appstream.empty()) << "appstreamcli is missing";
    RunResult desktop = RunProgram(desktopValidate, {desktopFile}, usr.root.Path());
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output << desktop.errors;
    RunResult appdata = RunProgram(appstream, {"validate", "--no-net", metainfoFile}, usr.root.Path());
    EXPECT_EQ(appdata.exitCode, 0) << appdata.output << appdata.errors;
}

TEST(InstalledGame, LicencesOfTheCodeAndOfTheGameMaterialAreInstalled) {
    InstalledPrefix usr;
    ASSERT_EQ(usr.install.exitCode, 0) << usr.install.output << usr.install.errors;

    const std::string gpl = ReadFile(usr / "share/doc/zephyra/LICENSE");
    EXPECT_NE(gpl.find("GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007"),
              std::string::npos);
    EXPECT_NE(gpl.find("END OF TERMS AND CONDITIONS"), std::string::npos)
        << "the whole licence, not a notice";
    const std::string assets = ReadFile(usr / "share/doc/zephyra/LICENSE-ASSETS");
    EXPECT_NE(assets.find("https://creativecommons.org/licenses/by-sa/4.0/"), std::string::npos);
    EXPECT_NE(assets.find("\nAttribution-ShareAlike 4.0 International\n"), std::string::npos);
    EXPECT_NE(assets.find("Section 8 -- Interpretation."), std::string::npos) << "the whole legal code";

    // Software centres show the same licences.
    pugi::xml_document metainfo;
    const std::string metainfoFile = usr / ("share/metainfo/" + std::string(kAppId) + ".metainfo.xml");
    ASSERT_TRUE(metainfo.load_file(metainfoFile.c_str())) << metainfoFile;
    const pugi::xml_node component = metainfo.child("component");
    EXPECT_STREQ(component.child_value("project_license"), "GPL-3.0-or-later AND CC-BY-SA-4.0");
    EXPECT_STREQ(component.child_value("metadata_license"), "CC0-1.0");
}

TEST(InstalledGame, MetadataShowsTheReadmePicturesFromTheWebsite) {
    InstalledPrefix usr;
    ASSERT_EQ(usr.install.exitCode, 0) << usr.install.output << usr.install.errors;

    pugi::xml_document metainfo;
    const std::string metainfoFile = usr / ("share/metainfo/" + std::string(kAppId) + ".metainfo.xml");
    ASSERT_TRUE(metainfo.load_file(metainfoFile.c_str())) << metainfoFile;
    const pugi::xml_node component = metainfo.child("component");

    // Software centres fetch screenshots over https, from the project's site.
    std::smatch m;
    const std::string shortcut = ReadFile(usr / "share/zephyra/website.url");
    ASSERT_TRUE(std::regex_search(shortcut, m, std::regex("URL=(https://[^\r\n]*/)")));
    const std::string site = m[1];
    EXPECT_STREQ(component.child("url").child_value(), site.c_str());

    // The README's pictures, each with the README's caption, in the README's order.
    const std::string readme = ReadFile(std::string(ZEPHYRA_SOURCE_DIR) + "/README.md");
    const std::regex picture(R"(!\[([^\]]+)\]\(docs/screenshots/([^)]+\.png)\))");
    std::vector<std::pair<std::string, std::string>> pictures;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), picture); it != std::sregex_iterator();
         ++it) {
        pictures.emplace_back((*it)[1], (*it)[2]);
    }
    ASSERT_FALSE(pictures.empty()) << "the README shows no pictures";

    size_t index = 0, defaults = 0;
    for (const pugi::xml_node screenshot : component.child("screenshots").children("screenshot")) {
        ASSERT_LT(index, pictures.size()) << "a screenshot the README does not show";
        const auto& [caption, name] = pictures[index++];
        defaults += std::string(screenshot.attribute("type").value()) == "default";
        EXPECT_EQ(std::string(screenshot.child_value("caption")), caption);
        const pugi::xml_node image = screenshot.child("image");
        EXPECT_STREQ(image.attribute("type").value(), "source");
        EXPECT_EQ(std::string(image.child_value()), site + "screenshots/" + name);
        int width = 0, height = 0;
        std::string rgba;
        ASSERT_TRUE(Platform::ReadPng(std::string(ZEPHYRA_SOURCE_DIR) + "/docs/screenshots/" + name, width,
                                      height, rgba))
            << name;
        EXPECT_EQ(image.attribute("width").as_int(), width) << name;
        EXPECT_EQ(image.attribute("height").as_int(), height) << name;
    }
    EXPECT_EQ(index, pictures.size()) << "a README picture is missing from the screenshots";
    EXPECT_EQ(defaults, 1u) << "one screenshot is the default";
}

// What CPack packs: an install under /usr turned into Debian's layout by cmake/DebianLayout.cmake.
TEST(InstalledGame, DebianLayoutRunsTheGameFromUsrGamesWithCopyrightAndChangelog) {
    TempDir root;
    const std::string stage = root / "deb stage";
    const std::string usr = stage + "/usr";
    RunResult install = RunProgram(ZEPHYRA_CMAKE_COMMAND,
                                   {"--install", ZEPHYRA_BUILD_DIR, "--prefix", usr, "--strip"}, root.Path());
    ASSERT_EQ(install.exitCode, 0) << install.output << install.errors;
    RunResult layout =
        RunProgram(ZEPHYRA_CMAKE_COMMAND,
                   {"-DCPACK_TEMPORARY_INSTALL_DIRECTORY=" + stage, "-DCPACK_PACKAGING_INSTALL_PREFIX=/usr",
                    "-DCPACK_ZEPHYRA_DEBIAN_DIR=" ZEPHYRA_BUILD_DIR "/debian", "-P",
                    ZEPHYRA_SOURCE_DIR "/cmake/DebianLayout.cmake"},
                   root.Path());
    ASSERT_EQ(layout.exitCode, 0) << layout.output << layout.errors;

    // The program is a game, and the menu entry still finds it (on Debian's PATH).
    EXPECT_EQ(::access((usr + "/games/zephyra").c_str(), X_OK), 0);
    EXPECT_FALSE(Exists(usr + "/bin"));
    const std::string entry = ReadFile(usr + "/share/applications/" + kAppId + ".desktop");
    EXPECT_TRUE(Exists(usr + "/games/" + Value(entry, "Exec")));

    // Debian names the licences in its copyright file; the GPL's text is the system's own copy.
    const std::string doc = usr + "/share/doc/zephyra/";
    EXPECT_EQ(ReadFile(doc + "copyright"), ReadFile(ZEPHYRA_SOURCE_DIR "/packaging/copyright"));
    EXPECT_FALSE(Exists(doc + "LICENSE"));
    EXPECT_FALSE(Exists(doc + "LICENSE-ASSETS"));
    EXPECT_EQ(ReadFile(usr + "/share/lintian/overrides/zephyra"),
              ReadFile(ZEPHYRA_SOURCE_DIR "/packaging/zephyra.lintian-overrides"));

    // The changelog is compressed without a name or time stamp (gzip -9n), so the bytes repeat.
    const std::string changelog = ReadFile(doc + "changelog.Debian.gz");
    ASSERT_GE(changelog.size(), 10u);
    EXPECT_EQ(changelog.substr(0, 3), "\x1f\x8b\x08");
    EXPECT_EQ(changelog[3] & 0x08, 0) << "no file name stored";
    EXPECT_EQ(changelog.substr(4, 4), std::string(4, '\0')) << "no time stamp stored";
    EXPECT_EQ(uint8_t(changelog[8]), 2) << "maximum compression";
    RunResult unzipped = RunProgram(OnPath("gzip"), {"-dc", doc + "changelog.Debian.gz"}, root.Path());
    EXPECT_EQ(unzipped.output, ReadFile(ZEPHYRA_SOURCE_DIR "/packaging/changelog"));

    // Stripped as Debian strips: no compiler notes left in the program.
    const std::string readelf = OnPath("readelf");
    ASSERT_FALSE(readelf.empty()) << "readelf is missing";
    RunResult sections = RunProgram(readelf, {"-S", "-W", usr + "/games/zephyra"}, root.Path());
    ASSERT_EQ(sections.exitCode, 0) << sections.errors;
    EXPECT_NE(sections.output.find(" .text "), std::string::npos) << sections.output;
    EXPECT_EQ(sections.output.find(" .comment "), std::string::npos) << sections.output;

    // From /usr/games the game folder is still ../share/zephyra/game.
    const std::string home = root / "home";
    WritePlayerFile(home);
    const std::string elsewhere = root / "elsewhere";
    WriteFile(elsewhere + "/notes.txt", "");
    RunResult run = RunProgram(usr + "/games/zephyra",
                               {"--headless", "--no-splash-delay", "--fixed-dt", "0.02", "--frames", "20"},
                               elsewhere, {"XDG_DATA_HOME=" + home, "ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("layer MainMenu\n"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(home + "/Korvane/Zephyra/log.htm").find("Color = Red"), std::string::npos);
}
