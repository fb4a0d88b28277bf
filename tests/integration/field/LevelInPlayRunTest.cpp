// The first level as a player meets it: started from the main menu over the travel map by the
// shipped scripts, the chips dealt and dropped in once, then played. A key added to the
// installation's KeyMap.xml writes the field's flags and running controllers into the log, so
// the runs can look inside the field at a chosen frame; everything else is the shipped game.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

using TestSupport::Spot;
using namespace TestSupport::Shipped;

// W writes the play field's debug dump into the log; C completes the level at once.
constexpr int kDumpKey = 87;
constexpr int kCompleteKey = 67;

// A player past the opening scene and the story pages, with the one-time tips off.
const std::string kPlayer = "<GameInfo version=\"1\"><Profiles><Player name=\"Walker\" hintsEnabled=\"0\" "
                            "firstMultIsShow=\"1\" viewHistory=\"1\"/></Profiles><ActivePlayer "
                            "name=\"Walker\"/></GameInfo>";

struct PlayInstallation : TestSupport::Installation {
    explicit PlayInstallation(const std::string& playerFile = kPlayer) {
        CopyWholeGame(playerFile);
        const std::string keyMap = TestSupport::ReadFile(game + "/KeyMap.xml");
        const size_t end = keyMap.rfind("</KeyMap>");
        TestSupport::WriteFile(game + "/KeyMap.xml",
                               keyMap.substr(0, end) +
                                   "<Key key=\"W\" script=\"GUI:getLayer('Game'):getWidget('pole1'):"
                                   "AcceptMessage(Message('WriteDebugInfo'))\"/>\n"
                                   "<Key key=\"C\" script=\"GUI:getLayer('Game'):getWidget('pole1'):"
                                   "AcceptMessage(Message('FastCompleteLevel'))\"/>\n</KeyMap>\n");
    }
    TestSupport::RunResult Play(const TestSupport::InputScript& input, int frames, int seed,
                                const std::string& screenshot = "") const {
        std::vector<std::string> args{"--seed", std::to_string(seed), "--input", input.WriteInto(game)};
        if (!screenshot.empty()) {
            args.insert(args.end(), {"--screenshot", root / screenshot});
        }
        return RunHeadless(frames, args, {"ZEPHYRA_TRACE_INPUT=1", "ZEPHYRA_TRACE_SOUND=1"});
    }
    bool HasErrorRecord() const { return Log().find("Color = Red") != std::string::npos; }
};

// Play on the main menu, then Set sail on the map: the level's screen is up by frame 90.
TestSupport::InputScript FromTheMenuIntoTheLevel() {
    TestSupport::InputScript input;
    input.Click(5, kPlay).Click(60, kMapSetSail);
    return input;
}

// How often a line of the log's dumps names `entry`, counting the log's "... repeated N times"
// for lines it did not write out again. Each run below takes one dump, or counts an entry
// that only one of its dumps holds.
int DumpedCount(const std::string& log, const std::string& entry) {
    int count = 0;
    const std::regex line(">" + entry + "( \\.\\.\\. repeated ([0-9]+) times?)?</Font>");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
        count += (*it)[2].matched ? std::stoi((*it)[2]) : 1;
    }
    return count;
}

int DumpedNumber(const std::string& log, const std::string& flag) {
    std::smatch m;
    return std::regex_search(log, m, std::regex(flag + " = ([0-9]+)")) ? std::stoi(m[1]) : -1;
}

// The RGBA bytes of an 800 x 600 screenshot; empty when it cannot be read.
std::string Pixels(const std::string& screenshot) {
    int width = 0, height = 0;
    std::string rgba;
    EXPECT_TRUE(Platform::ReadPng(screenshot, width, height, rgba)) << screenshot;
    return width == 800 && height == 600 ? rgba : std::string();
}

// How many pixels of the rectangle (window pixels, y down, right and bottom exclusive) differ
// between two screenshots.
int Differing(const std::string& a, const std::string& b, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const size_t at = (size_t(y) * 800 + size_t(x)) * 4;
            n += a.compare(at, 3, b, at, 3) != 0 ? 1 : 0;
        }
    }
    return n;
}

// Mean brightness of the sun's middle, where its energy glows.
double SunGlow(const std::string& screenshot) {
    const std::string rgba = Pixels(screenshot);
    if (rgba.empty()) {
        return 0;
    }
    const int width = 800;
    const int cx = 140, cy = 483, radius = 15;
    double sum = 0;
    int n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) {
                const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
                sum += (uint8_t(rgba[at]) + uint8_t(rgba[at + 1]) + uint8_t(rgba[at + 2])) / 3.0;
                ++n;
            }
        }
    }
    return sum / n;
}

std::vector<double> SunAddPitches(const std::string& trace) {
    std::vector<double> pitches;
    const std::regex line("sound sample SunAdd at ([0-9.]+)\n");
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), line); it != std::sregex_iterator();
         ++it) {
        pitches.push_back(std::stod((*it)[1]));
    }
    return pitches;
}

} // namespace

TEST(LevelInPlayRun, TheChipsOfANewLevelDropInOnceAndAreHeardWhenTheyLand) {
    PlayInstallation inst;
    TestSupport::InputScript input = FromTheMenuIntoTheLevel();
    // The level starts about frame 125 and its first chips land about frame 325.
    input.Key(270, kDumpKey);
    auto run = inst.Play(input, 280, 12, "dealing.png");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();

    const std::string log = inst.Log();
    ASSERT_EQ(DumpedNumber(log, "_isActive"), 1) << log;
    // One fall for every chip on the field: the chips are dealt once.
    const int chips = DumpedNumber(log, "_squares.size\\(\\)");
    EXPECT_GT(chips, 50);
    EXPECT_EQ(DumpedCount(log, "pole1_SquareFall"), chips) << log;
    // No chip has landed yet, so none has been heard landing.
    const size_t started = run.output.find("sound sample LevelStart\n");
    const size_t dumped = run.output.find("input key 87\n");
    ASSERT_NE(started, std::string::npos) << run.output;
    ASSERT_NE(dumped, std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(started, dumped - started).find("ChipKnock"), std::string::npos)
        << run.output;
}

TEST(LevelInPlayRun, AResumedLevelDropsItsChipsInOnce) {
    // The game was closed in the middle of the level.
    PlayInstallation inst("<GameInfo version=\"1\"><Profiles><Player name=\"Walker\" hintsEnabled=\"0\" "
                          "firstMultIsShow=\"1\" viewHistory=\"1\" levelNotComp=\"1\" levelTime=\"40\"/>"
                          "</Profiles><ActivePlayer name=\"Walker\"/></GameInfo>");
    TestSupport::InputScript input = FromTheMenuIntoTheLevel();
    input.Key(160, kDumpKey);
    auto run = inst.Play(input, 170, 12);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string log = inst.Log();
    ASSERT_EQ(DumpedNumber(log, "_isActive"), 1) << log;
    const int chips = DumpedNumber(log, "_squares.size\\(\\)");
    EXPECT_GT(chips, 50);
    EXPECT_EQ(DumpedCount(log, "pole1_SquareFall"), chips) << log;
}

TEST(LevelInPlayRun, ChipsFlyAwayTheSunFillsAndTheClockReachesThePlayerFile) {
    // The sun's glow before any move, for comparison.
    PlayInstallation before;
    auto idle = before.Play(FromTheMenuIntoTheLevel(), 400, 12, "idle.png");
    ASSERT_EQ(idle.exitCode, 0) << idle.errors;

    // With seed 12 the first level deals a line of five across the fourth row; its chips and
    // those of a line of four that follows fly to the sun. A line of three on the right is
    // made next; its chips fly off the field.
    PlayInstallation inst;
    TestSupport::InputScript input = FromTheMenuIntoTheLevel();
    input.Click(400, Spot{517, 320}).Click(405, Spot{517, 280});
    input.Click(520, Spot{637, 360}).Click(525, Spot{637, 320});
    input.Key(545, kDumpKey);
    auto run = inst.Play(input, 590, 12, "played.png");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();

    const std::string log = inst.Log();
    // The three chips of the second line are still flying a quarter second after it cleared.
    EXPECT_EQ(DumpedNumber(log, "_isActive"), 1) << log;
    EXPECT_EQ(DumpedCount(log, "pole1_SquareDestroyer"), 3) << log;

    // The nine chips charged the sun: each arrival sounds higher as its shown energy rises,
    // and its middle glows brighter than before the move.
    const std::vector<double> pitches = SunAddPitches(run.output);
    ASSERT_EQ(pitches.size(), 9u) << run.output;
    EXPECT_DOUBLE_EQ(pitches.front(), 0.5);
    for (size_t i = 1; i < pitches.size(); ++i) {
        EXPECT_GE(pitches[i], pitches[i - 1]) << run.output;
    }
    EXPECT_GT(pitches.back(), pitches.front() + 0.4) << run.output;
    EXPECT_GT(SunGlow(inst.root / "played.png"), SunGlow(before.root / "idle.png") + 20);

    // The game closed in the level: the player file keeps the energy and the time used since the
    // first move (190 frames, 3.8 seconds, saved in whole seconds).
    const std::string saved = inst.PlayerFile();
    EXPECT_EQ(TestSupport::PlayerNumber(saved, "sunEnergy"), 750) << saved;
    EXPECT_EQ(TestSupport::PlayerNumber(saved, "levelTime"), 3) << saved;
    EXPECT_EQ(TestSupport::PlayerNumber(saved, "levelNotComp"), 1) << saved;
}

TEST(LevelInPlayRun, TheClockTicksWhileItDrainsIntoTheScore) {
    PlayInstallation inst;
    TestSupport::InputScript input = FromTheMenuIntoTheLevel();
    input.Key(420, kCompleteKey);
    auto run = inst.Play(input, 820, 12);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();
    // The tick repeats from the start of the count until the results come up.
    const size_t ticking = run.output.find("sound track ScoreTick loop\n");
    ASSERT_NE(ticking, std::string::npos) << run.output;
    const size_t stopped = run.output.find("sound stop ScoreTick\n", ticking);
    ASSERT_NE(stopped, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("layer Statistics\n", ticking), std::string::npos) << run.output;
}

TEST(LevelInPlayRun, ALongScoreStaysInThePanelBesideTheWidestFields) {
    // Carthage's third stage is twelve columns wide; its frame comes within 30 pixels of the
    // panel. The same run twice, with no score and with six digits.
    auto shot = [](int score, const std::string& name) {
        PlayInstallation inst(
            "<GameInfo version=\"1\"><Profiles><Player name=\"Walker\" hintsEnabled=\"0\" "
            "firstMultIsShow=\"1\" viewHistory=\"1\" stage=\"4\" level=\"3\" maxStage=\"4\" "
            "maxLevel=\"3\" score=\"" +
            std::to_string(score) + "\"/></Profiles><ActivePlayer name=\"Walker\"/></GameInfo>");
        auto run = inst.Play(FromTheMenuIntoTheLevel(), 420, 3, name);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return Pixels(inst.root / name);
    };
    const std::string none = shot(0, "none.png"), long_ = shot(888888, "long.png");
    ASSERT_FALSE(none.empty());
    ASSERT_FALSE(long_.empty());
    // The rows of the score (window y 340 to 390): the digits change the panel, and nothing
    // from the play area's edge (x 274) on.
    EXPECT_GT(Differing(none, long_, 0, 340, 274, 390), 500);
    EXPECT_EQ(Differing(none, long_, 274, 340, 800, 390), 0);
}

TEST(LevelInPlayRun, TheTimeSlotStopsGlowingWhenItsLastBonusIsSpent) {
    // The pointer stays on the time slot after the click; its bonus spends itself about four
    // seconds later. Then the slot must look as if it never held one.
    auto shot = [](int count, const std::string& name) {
        PlayInstallation inst(
            "<GameInfo version=\"1\"><Profiles><Player name=\"Walker\" hintsEnabled=\"0\" "
            "firstMultIsShow=\"1\" viewHistory=\"1\"><Bonuses><Bonus number=\"1\" count=\"" +
            std::to_string(count) +
            "\"/></Bonuses></Player></Profiles><ActivePlayer name=\"Walker\"/></GameInfo>");
        TestSupport::InputScript input = FromTheMenuIntoTheLevel();
        input.Click(420, Spot{52, 528});
        auto run = inst.Play(input, 800, 12, name);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        // The bonus was spent: the stock is empty.
        EXPECT_NE(inst.PlayerFile().find("<Bonus number=\"1\" count=\"0\""), std::string::npos)
            << inst.PlayerFile();
        return Pixels(inst.root / name);
    };
    const std::string spent = shot(1, "spent.png"), never = shot(0, "never.png");
    ASSERT_FALSE(spent.empty());
    ASSERT_FALSE(never.empty());
    EXPECT_EQ(Differing(spent, never, 12, 488, 92, 568), 0);
}
