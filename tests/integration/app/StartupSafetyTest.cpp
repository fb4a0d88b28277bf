// Starts where the player's data is at risk: a damaged or outdated player file, a data folder
// where nothing can be written, a lock that cannot be made, a start script that fails.
#include "app/Program.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using TestSupport::Installation;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// The trailing dot in the prefix leaves out the live GameInfo.xml, so only copies set aside beside
// it are listed. Directory order is unspecified, which is why the tests require exactly one name
// before they look at kept[0].
std::vector<std::string> KeptCopies(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // With a start position of 0, rfind can match only at the front of the name, so this is a
        // prefix test: "GameInfo.xml.old-x" passes, "GameInfo.xml" does not.
        if (name.rfind("GameInfo.xml.", 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

// Counts occurrences that do not overlap, because each search resumes behind the last match: "aa"
// in "aaaa" is found at 0 and at 2, giving 2. The piece must not be empty, or the position would
// never advance and the loop would not end.
size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) {
        ++n;
    }
    return n;
}

// A well-formed version 1 file. One test cuts it short to damage it, another uses it whole so that
// only its version can be the reason for setting it aside.
const char* kAnnsFile = "<GameInfo version=\"1\"><Profiles><Player name=\"Ann\" level=\"7\" stage=\"3\"/>"
                        "</Profiles><ActivePlayer name=\"Ann\"/></GameInfo>";

} // namespace

TEST(StartupSafety, DamagedPlayerFileIsKeptAsideReportedAndToldOnce) {
    Installation inst;
    // The first 60 characters end right after level="7", inside the Player tag, so no element is
    // ever closed and the XML cannot be parsed.
    const std::string damaged = std::string(kAnnsFile).substr(0, 60); // cut short
    WriteFile(inst.dataFolder + "/GameInfo.xml", damaged);

    auto run = inst.RunHeadless(2);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> kept = KeptCopies(inst.dataFolder);
    // An assertion that ends the test here, since kept[0] below would be out of range on an empty
    // list.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("GameInfo.xml.damaged-", 0), 0u) << kept[0];
    EXPECT_EQ(ReadFile(inst.dataFolder + "/" + kept[0]), damaged) << "the player's file, byte for byte";

    std::string log = inst.Log();
    // The log is HTML with title and text in separate font elements, so the markup between them is
    // part of the expected text. The match stops at the opening bracket, which leaves the parser's
    // own reason open.
    EXPECT_NE(log.find("Color = Red Face = Verdana>Player file damaged : </B></Font>"
                       "<Font Size = 1 Color = Black Face = Verdana>" +
                       inst.dataFolder + "/GameInfo.xml cannot be read ("),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("it is kept as " + inst.dataFolder + "/" + kept[0]), std::string::npos) << log;
    // Counting instead of searching makes a repeated message fail the test as well as a missing
    // one.
    EXPECT_EQ(Count(run.errors, "could not be read"), 1u) << "told once: " << run.errors;
    EXPECT_NE(inst.PlayerFile().find("name=\"Default\""), std::string::npos) << "the game goes on";

    // The next start finds a good file: nothing more is kept or told.
    auto again = inst.RunHeadless(1);
    // Still one copy, the one from the first run: a second would mean that the file saved by that
    // run was rejected too.
    EXPECT_EQ(KeptCopies(inst.dataFolder).size(), 1u);
    EXPECT_EQ(again.errors.find("could not be read"), std::string::npos) << again.errors;
}

TEST(StartupSafety, RaisedPlayerFileVersionKeepsTheOldFileAside) {
    Installation inst;
    // The settings and the installation's own player file both say version 2, while the file in
    // the data folder below says 1. That difference is what the start has to notice.
    WriteFile(inst.game + "/settings.ini", "p\n\n\n\n\n\n\n\n\n\n\nversion=2\n");
    WriteFile(inst.game + "/GameInfo.xml", "<GameInfo version=\"2\"><Profiles><Player name=\"Default\"/>"
                                           "</Profiles><ActivePlayer name=\"Default\"/></GameInfo>");
    WriteFile(inst.dataFolder + "/GameInfo.xml", kAnnsFile);

    auto run = inst.RunHeadless(1);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> kept = KeptCopies(inst.dataFolder);
    ASSERT_EQ(kept.size(), 1u);
    // The "old-" prefix tells an outdated file from one that cannot be read, which gets
    // "damaged-".
    EXPECT_EQ(kept[0].rfind("GameInfo.xml.old-", 0), 0u) << kept[0];
    EXPECT_EQ(ReadFile(inst.dataFolder + "/" + kept[0]), kAnnsFile);
    EXPECT_NE(
        inst.Log().find("Player file replaced : </B></Font><Font Size = 1 Color = Black Face = Verdana>" +
                        inst.dataFolder + "/GameInfo.xml: it has version 1, this game needs 2"),
        std::string::npos)
        << inst.Log();
    EXPECT_EQ(Count(run.errors, "was made for an older version of the game"), 1u) << run.errors;
}

TEST(StartupSafety, DataFolderWhereNothingCanBeWrittenIsToldOnceAndTheLogMoves) {
    Installation inst;
    // A path below a plain file cannot be made, whoever runs the test (the super-user too).
    WriteFile(inst.root / "blocked", "");
    const std::string folder = inst.root / "blocked/Korvane/Zephyra";
    // A usable runtime folder lets the instance lock be made, so the start gets past it and only
    // the data folder fails.
    std::filesystem::create_directories(inst.root / "run");
    auto run = inst.RunHeadless(
        3, {}, {"XDG_DATA_HOME=" + inst.root / "blocked", "XDG_RUNTIME_DIR=" + inst.root / "run"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // Read by its explicit path, because the data folder cannot hold a log in this run.
    std::string log = ReadFile(inst.game + "/log.htm");
    ASSERT_NE(log.find("Application start!"), std::string::npos) << "the log went to the installation folder";
    // Korvane is the first folder that has to be made below the plain file, so the error names it
    // and not the whole path.
    EXPECT_NE(
        log.find("Data folder : </B></Font><Font Size = 1 Color = Black Face = Verdana>cannot create the "
                 "folder " +
                 inst.root / "blocked/Korvane"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("Log : </B></Font><Font Size = 1 Color = Black Face = Verdana>cannot write " + folder +
                       "/log.htm; the log is written to log.htm instead"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Player file save error"), std::string::npos) << "the save at the end still fails";
    const std::string told = "The game cannot save in the folder " + folder;
    EXPECT_EQ(Count(log, told), 1u) << "once per run, though every save fails: " << log;
    EXPECT_EQ(Count(run.errors, told), 1u) << run.errors;
}

TEST(StartupSafety, LockThatCannotBeMadeStopsTheStart) {
    Installation inst;
    WriteFile(inst.root / "blocked", "");
    // With the runtime folder variable empty, the lock file belongs in the data folder, which lies
    // below a plain file and cannot be made.
    auto run = inst.RunHeadless(1, {}, {"XDG_DATA_HOME=" + inst.root / "blocked", "XDG_RUNTIME_DIR="});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("cannot make sure that only one copy of it runs (cannot open the lock file " +
                              inst.root / "blocked/Korvane/Zephyra/instance.lock"),
              std::string::npos)
        << run.errors;
    // The missing log shows that the lock is taken before the log is opened.
    EXPECT_FALSE(TestSupport::Exists(inst.game + "/log.htm")) << "nothing was started";
}

TEST(StartupSafety, StartScriptCutShortEndsTheGameWithAMessage) {
    Installation inst;
    // The second line ends inside a call. Lua compiles a whole file before running it, so the
    // LoadLayers call on the first line never runs either and no screen appears. The four
    // backslashes become two in the file and one in the Lua string.
    WriteFile(inst.game + "/start.lua", "GUI:LoadLayers(\"gui\\\\menu.xml\")\nlocal menu = GUI:getLayer(");
    WriteFile(inst.root / "input.txt", "1 move 10 10\n");
    // The limit of 50 frames lies well beyond the input at frame 1, and tracing is on, so a game
    // that kept running would print that move.
    auto run = inst.RunHeadless(50, {"--input", inst.root / "input.txt"}, {"ZEPHYRA_TRACE_INPUT=1"});
    EXPECT_EQ(run.exitCode, App::kExitCannotStart) << run.errors;
    std::string log = inst.Log();
    // Lua's own message says '<eof>'; the log escapes the angle brackets because it is HTML.
    EXPECT_NE(
        log.find("Start script error : </B></Font><Font Size = 1 Color = Black Face = Verdana>start.lua: "
                 "start.lua:2: unexpected symbol near '&lt;eof&gt;'; no screen was shown, so the game ends"),
        std::string::npos)
        << log;
    EXPECT_NE(run.errors.find("The game cannot start: start.lua failed"), std::string::npos) << run.errors;
    EXPECT_EQ(run.output.find("input move"), std::string::npos) << "the game ended before its first frame";
    EXPECT_NE(log.find("Application shutdown!"), std::string::npos);
}

TEST(StartupSafety, APlayerFileNotReadWholeIsKeptAsideAndSaidOnce) {
    Installation inst;
    // Well formed, but Ann is in a second "Profiles", which the game does not read.
    const std::string twoProfiles =
        "<GameInfo version=\"1\"><Profiles/><Profiles><Player name=\"Ann\" score=\"5000\" stage=\"2\" "
        "level=\"4\" maxStage=\"2\" maxLevel=\"4\"/></Profiles><ActivePlayer name=\"Ann\"/></GameInfo>";
    WriteFile(inst.dataFolder + "/GameInfo.xml", twoProfiles);

    auto run = inst.RunHeadless(2);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> kept = KeptCopies(inst.dataFolder);
    ASSERT_EQ(kept.size(), 1u);
    // The XML parses, yet the copy gets the same prefix as an unreadable file, since saving over
    // it would lose Ann's progress.
    EXPECT_EQ(kept[0].rfind("GameInfo.xml.damaged-", 0), 0u) << kept[0];
    EXPECT_EQ(ReadFile(inst.dataFolder + "/" + kept[0]), twoProfiles) << "Ann's file, byte for byte";

    const std::string log = inst.Log();
    // Both records below continue with the data folder after the same markup, so only their titles
    // and endings differ.
    const std::string detail = " : </B></Font><Font Size = 1 Color = Black Face = Verdana>" + inst.dataFolder;
    EXPECT_NE(log.find("Player file not read whole" + detail +
                       "/GameInfo.xml: the game does not read a second \"Profiles\" in the root element; the "
                       "file is kept as a damaged copy before the game saves over it"),
              std::string::npos)
        << log;
    // The earlier record announces the copy; this one confirms it and gives the name actually
    // found in the folder.
    EXPECT_NE(log.find("Player file damaged" + detail + "/GameInfo.xml was not read whole; it is kept as " +
                       inst.dataFolder + "/" + kept[0]),
              std::string::npos)
        << log;
    EXPECT_EQ(Count(run.errors, "holds more than this game can read"), 1u) << "told once: " << run.errors;

    // The saved file is the game's own and reads whole: nothing more is kept or told.
    auto again = inst.RunHeadless(1);
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(KeptCopies(inst.dataFolder).size(), 1u);
    EXPECT_EQ(again.errors.find("holds more than this game can read"), std::string::npos) << again.errors;
}
