// The real game data run headless: the game opens on the main menu, players are created and
// refused through the name dialog, options are saved, and the menu leads over the map into a
// level.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using TestSupport::Spot;
using namespace TestSupport::Shipped;
// More of the menu dialogs' controls, window positions (y downwards) as data/gui/menu.xml
// places them.
constexpr Spot kNewInChooser{276, 468};
constexpr Spot kDeleteInChooser{416, 468};
constexpr Spot kFirstListedPlayer{256, 272};
// 60 units along the music slider's 240-unit track.
constexpr Spot kMusicQuarter{329, 392};
// The sliders' knobs at 80 percent (192 of 240 units), and the knobs' row of the sound slider.
constexpr Spot kMusicKnobAt80{472, 392};
constexpr Spot kSoundKnobAt80{472, 468};

// The installation holds the real game; `playerFile` replaces the shipped default player file
// when given.
struct MenuInstallation : TestSupport::Installation {
    explicit MenuInstallation(const std::string& playerFile = "") { CopyWholeGame(playerFile); }
};

using Events = TestSupport::InputScript;

struct Shot {
    int width = 0, height = 0;
    std::string rgba;
    explicit Shot(const std::string& path) {
        EXPECT_TRUE(Platform::ReadPng(path, width, height, rgba)) << path;
    }
    int R(int x, int y) const { return uint8_t(rgba[(size_t(y) * width + x) * 4]); }
    int G(int x, int y) const { return uint8_t(rgba[(size_t(y) * width + x) * 4 + 1]); }
    int B(int x, int y) const { return uint8_t(rgba[(size_t(y) * width + x) * 4 + 2]); }
    bool Blueish(int x, int y) const { return B(x, y) > R(x, y) + 20 && B(x, y) > G(x, y); }
    bool ClearGrey(int x, int y) const { return R(x, y) == 0x3C && G(x, y) == 0x3C && B(x, y) == 0x3C; }
    // Pixels in the rectangle bright enough to be lettering.
    int Bright(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += R(x, y) + G(x, y) + B(x, y) > 540 ? 1 : 0;
            }
        }
        return n;
    }
};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Error records are the log's red ones, whatever their title.
bool HasErrorRecord(const MenuInstallation& inst) {
    return inst.Log().find("<B><Font Size = 1 Color = Red") != std::string::npos;
}

std::string Screenshot(const MenuInstallation& inst) {
    return inst.root / "shot.png";
}

} // namespace

TEST(MainMenuRun, FirstStartAsksForANameAndADuplicateIsRefused) {
    MenuInstallation inst; // the shipped player file: no players yet
    Events first;
    first.Type(5, "Mia");
    auto run =
        inst.RunHeadless(40, {"--input", first.WriteInto(inst.game), "--screenshot", Screenshot(inst)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string players = inst.PlayerFile();
    EXPECT_NE(players.find("<Player name=\"Mia\""), std::string::npos) << players;
    EXPECT_NE(players.find("<ActivePlayer name=\"Mia\""), std::string::npos) << players;
    EXPECT_FALSE(HasErrorRecord(inst)) << inst.Log();
    {
        // The plain menu: deep sea at the left edge, an enamel button, no dialog lettering
        // where the name dialog shows its messages.
        Shot shot(Screenshot(inst));
        EXPECT_TRUE(shot.Blueish(20, 300));
        EXPECT_TRUE(shot.Blueish(300, kPlay.y));
        EXPECT_FALSE(shot.ClearGrey(20, 300));
    }

    // The same name again, through the player chooser's New: refused with a message, and
    // the player file still holds one player.
    Events second;
    second.Click(5, kChoosePlayer).Click(15, kNewInChooser).Type(25, "Mia");
    run = inst.RunHeadless(45, {"--input", second.WriteInto(inst.game), "--screenshot", Screenshot(inst)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Count(inst.PlayerFile(), "<Player "), 1u) << inst.PlayerFile();
    Shot refused(Screenshot(inst));
    EXPECT_GT(refused.Bright(250, 370, 550, 394), 40) << "no refusal message under the name box";
}

TEST(MainMenuRun, TheMusicSliderIsSavedWithTheOptions) {
    MenuInstallation inst("<GameInfo version=\"1\"><Profiles><Player name=\"Default\"/></Profiles>"
                          "<ActivePlayer name=\"Default\"/><Options sound=\"80\" music=\"60\"/></GameInfo>");
    Events events;
    events.Click(5, kOptions).Click(15, kMusicQuarter).Click(25, kOptionsBack);
    auto run = inst.RunHeadless(40, {"--input", events.WriteInto(inst.game)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string players = inst.PlayerFile();
    EXPECT_NE(players.find("music=\"25\""), std::string::npos) << players;
    EXPECT_NE(players.find("sound=\"80\""), std::string::npos) << players;
}

// Letting go of the sound slider plays one short sample at the volume just chosen, so the
// player hears it; the music slider needs none, the music is heard already. Dragging is quiet.
TEST(MainMenuRun, ReleasingTheSoundSliderPlaysOneTestSample) {
    struct Case {
        const char* slider;
        Spot knob;
        size_t samplesAtRelease;
    };
    for (const Case& c : {Case{"sound", kSoundKnobAt80, 1}, Case{"music", kMusicKnobAt80, 0}}) {
        SCOPED_TRACE(c.slider);
        MenuInstallation inst(
            "<GameInfo version=\"1\"><Profiles><Player name=\"Default\"/></Profiles>"
            "<ActivePlayer name=\"Default\"/><Options sound=\"80\" music=\"80\"/></GameInfo>");
        Events events;
        events.Click(5, kOptions).Press(15, c.knob);
        for (int step = 1; step <= 6; ++step) {
            events.Move(15 + step, Spot{c.knob.x - 20 * step, c.knob.y});
        }
        events.Release(23);
        auto run = inst.RunHeadless(40, {"--input", events.WriteInto(inst.game)},
                                    {"ZEPHYRA_TRACE_INPUT=1", "ZEPHYRA_TRACE_SOUND=1"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const size_t press = run.output.find("input down " + std::to_string(c.knob.x));
        ASSERT_NE(press, std::string::npos) << run.output;
        const size_t release = run.output.find("input up", press);
        ASSERT_NE(release, std::string::npos) << run.output;
        EXPECT_EQ(Count(run.output.substr(press, release - press), "sound sample"), 0u) << run.output;
        EXPECT_EQ(Count(run.output.substr(release), "sound sample"), c.samplesAtRelease) << run.output;
        // The volume chosen by the drag (120 units left of 80 percent) is kept.
        const std::string players = inst.PlayerFile();
        EXPECT_NE(players.find(std::string(c.slider) + "=\"30\""), std::string::npos) << players;
    }
}

TEST(MainMenuRun, PlayLeadsIntoTheLevel) {
    // The goal card and the clock's tip, read before, would cover the chips looked at here.
    MenuInstallation inst("<GameInfo version=\"1\"><Profiles><Player name=\"Default\"><Hints>"
                          "<Hint name=\"goalCard\"/><Hint name=\"thisIsTimer\"/></Hints></Player></Profiles>"
                          "<ActivePlayer name=\"Default\"/></GameInfo>");
    Events events;
    // The player has not seen the opening scene yet: it comes after the map, and a click
    // skips it; Escape leaves the prologue's pages after it.
    events.Click(5, kPlay).Click(60, kMapSetSail).Click(140, kSceneWindow).Escape(200);
    // A fixed seed: the first level's chips are the same every run.
    auto run = inst.RunHeadless(
        560, {"--seed", "11", "--input", events.WriteInto(inst.game), "--screenshot", Screenshot(inst)},
        {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(HasErrorRecord(inst)) << inst.Log();

    // The play screen became the active one, after the scene, and its field waits for a move.
    const size_t game = run.output.rfind("layer Game\n");
    ASSERT_NE(game, std::string::npos) << run.output;
    const size_t scene = run.output.find("layer SceneScreen\n");
    ASSERT_NE(scene, std::string::npos) << run.output;
    EXPECT_LT(scene, game);
    EXPECT_NE(inst.PlayerFile().find("firstMultIsShow=\"1\""), std::string::npos) << inst.PlayerFile();
    EXPECT_NE(run.output.find("field ready\n", game), std::string::npos) << run.output;

    // Chips stand on the field's cells: strong colours where the menu has none.
    Shot shot(Screenshot(inst));
    int chips = 0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int x = 397 + 40 * column, y = 160 + 40 * row;
            const int high = std::max({shot.R(x, y), shot.G(x, y), shot.B(x, y)});
            const int low = std::min({shot.R(x, y), shot.G(x, y), shot.B(x, y)});
            chips += high - low > 90 ? 1 : 0;
        }
    }
    EXPECT_GE(chips, 40) << "the first level's chips are not on screen";
}

TEST(MainMenuRun, DeletingThePlayerTakesASecondPressAndHandsOverTheActiveRole) {
    MenuInstallation inst("<GameInfo version=\"1\"><Profiles><Player name=\"Ann\"/><Player name=\"Bo\"/>"
                          "</Profiles><ActivePlayer name=\"Ann\"/></GameInfo>");
    Events once;
    once.Click(5, kChoosePlayer).Click(15, kFirstListedPlayer).Click(20, kDeleteInChooser);
    auto run = inst.RunHeadless(30, {"--input", once.WriteInto(inst.game)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Count(inst.PlayerFile(), "<Player "), 2u) << inst.PlayerFile();

    Events twice;
    twice.Click(5, kChoosePlayer)
        .Click(15, kFirstListedPlayer)
        .Click(20, kDeleteInChooser)
        .Click(25, kDeleteInChooser);
    run = inst.RunHeadless(35, {"--input", twice.WriteInto(inst.game)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string players = inst.PlayerFile();
    EXPECT_EQ(players.find("<Player name=\"Ann\""), std::string::npos) << players;
    EXPECT_NE(players.find("<ActivePlayer name=\"Bo\""), std::string::npos) << players;
}

namespace {

// The first gem (Phoenicia's, orange) as the menu draws it: pixels of its colour in its box.
int OrangeGemPixels(const Shot& shot) {
    int n = 0;
    for (int y = 490; y < 525; ++y) {
        for (int x = 90; x < 130; ++x) {
            n += shot.R(x, y) > 170 && shot.G(x, y) > 90 && shot.B(x, y) < 90 ? 1 : 0;
        }
    }
    return n;
}

// A player whose voyage has just ended: the credits led back to the main menu, and the map has
// not shown the title rising yet.
const char* const kVoyageJustEnded =
    "<GameInfo version=\"1\"><Profiles><Player name=\"Sailor\" maxStage=\"8\" cycle=\"2\" menuParam1=\"6\" "
    "win=\"1\" showSSTip=\"1\"/></Profiles><ActivePlayer name=\"Sailor\"/></GameInfo>";

} // namespace

TEST(MainMenuRun, AfterTheVoyageTheGemsBurstOnceInTurn) {
    MenuInstallation inst(kVoyageJustEnded);
    // About two seconds in the first gem has burst and gone out, and the second is bursting.
    auto run = inst.RunHeadless(125, {"--seed", "7", "--screenshot", Screenshot(inst)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(HasErrorRecord(inst)) << inst.Log();
    EXPECT_LT(OrangeGemPixels(Shot(Screenshot(inst))), 20) << "the first gem did not burst";

    // Once per voyage: the credits and back, and two seconds later every gem is still there.
    Events credits;
    credits.Click(130, kCredits).Escape(200);
    run = inst.RunHeadless(
        400, {"--seed", "7", "--input", credits.WriteInto(inst.game), "--screenshot", Screenshot(inst)},
        {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.output.find("layer MainMenu\n", run.output.find("layer Credits\n")), std::string::npos)
        << run.output;
    EXPECT_GT(OrangeGemPixels(Shot(Screenshot(inst))), 300) << "the gems burst again";
    // The gems shown, the seventh that flew in too, are the player's now.
    EXPECT_NE(inst.PlayerFile().find("menuParam1=\"7\""), std::string::npos) << inst.PlayerFile();
}

TEST(MainMenuRun, TheHallOfFameLeavesWhenADialogOpensOverIt) {
    MenuInstallation inst(
        "<GameInfo version=\"1\"><Profiles><Player name=\"Default\"/></Profiles>"
        "<ActivePlayer name=\"Default\"/><HiScores><HiScoresElem name=\"Aurelia\" score=\"60000\" "
        "uid=\"1\" cycle=\"2\"/><HiScoresElem name=\"Brann\" score=\"45000\" uid=\"2\" cycle=\"1\"/>"
        "<HiScoresElem name=\"Calyx\" score=\"36000\" uid=\"3\" cycle=\"1\"/></HiScores></GameInfo>");
    // The panel comes in after half a minute on the menu (the pointer moves now and then, so no
    // demo starts) and stays ten seconds; the player list is opened and closed meanwhile.
    Events events;
    events.Move(600, {20, 20}).Move(1200, {30, 30}).Move(1800, {20, 20});
    events.Click(1900, kChoosePlayer).Escape(1960);
    auto run =
        inst.RunHeadless(2000, {"--input", events.WriteInto(inst.game), "--screenshot", Screenshot(inst)},
                         {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.output.find("layer MainMenu\n", run.output.find("layer ChoosePlayer\n")), std::string::npos)
        << run.output;
    // Where the panel rests on the right: no sign of its gold rim down both its sides (a fish
    // swimming by is gold too, but not on both sides of a row at once).
    Shot shot(Screenshot(inst));
    auto gold = [&](int x0, int x1, int y) {
        for (int x = x0; x < x1; ++x) {
            if (shot.R(x, y) > 150 && shot.G(x, y) > 110 && shot.B(x, y) < 130) {
                return true;
            }
        }
        return false;
    };
    int rimRows = 0;
    for (int y = 200; y < 440; ++y) {
        rimRows += gold(533, 548, y) && gold(772, 787, y) ? 1 : 0;
    }
    EXPECT_LT(rimRows, 60) << "the Hall of Fame is still in";
}

namespace {

// Pixels of lettering where the name dialog shows its messages, under the name box.
int MessageLettering(const Shot& shot) {
    return shot.Bright(250, 370, 550, 394);
}

} // namespace

TEST(MainMenuRun, AccentedLettersGoIntoANameAndTheRestAreRefusedAloud) {
    MenuInstallation inst; // a first start asks for a name at once
    Events accented;
    accented.Type(5, "Zo\xEB \xDCnal"); // "Zoë Ünal" in the game's 8-bit letters
    auto run =
        inst.RunHeadless(30, {"--input", accented.WriteInto(inst.game), "--screenshot", Screenshot(inst)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(inst.PlayerFile().find("<ActivePlayer name=\"Zo\xEB \xDCnal\""), std::string::npos)
        << inst.PlayerFile();

    // A letter the name cannot hold, typed or beyond the 8-bit letters (as the window gives it),
    // is refused with a word under the box; the next good letter takes the word away.
    struct Case {
        const char* what;
        int code;
    } refused[] = {{"a mark", '!'}, {"a letter without an 8-bit code", 26}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Events typing;
        typing.Click(5, kChoosePlayer).Click(15, kNewInChooser).Char(25, 'A').Char(26, c.code);
        run =
            inst.RunHeadless(35, {"--input", typing.WriteInto(inst.game), "--screenshot", Screenshot(inst)});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_GT(MessageLettering(Shot(Screenshot(inst))), 40) << "no word about the refused letter";
        typing.Char(35, 'b');
        run =
            inst.RunHeadless(45, {"--input", typing.WriteInto(inst.game), "--screenshot", Screenshot(inst)});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(MessageLettering(Shot(Screenshot(inst))), 0) << "the word stays after a good letter";
    }
}

namespace {

constexpr Spot kSecondListedPlayer{256, 312};

// Lettering of the player chooser's note, between the list and its buttons.
int NoteLettering(const Shot& shot) {
    int n = 0;
    for (int y = 416; y < 440; ++y) {
        for (int x = 110; x < 446; ++x) {
            n += shot.R(x, y) > 150 && shot.G(x, y) > 110 ? 1 : 0;
        }
    }
    return n;
}

} // namespace

// A message about what the player did before goes once the player does something else.
TEST(MainMenuRun, MessagesGoWhenWhatTheySaidIsOver) {
    MenuInstallation inst("<GameInfo version=\"1\"><Profiles><Player name=\"Ann\"/><Player name=\"Bo\"/>"
                          "</Profiles><ActivePlayer name=\"Ann\"/></GameInfo>");
    // Delete asks about Ann; choosing Bo in the list takes the question back.
    Events asked;
    asked.Click(5, kChoosePlayer).Click(15, kFirstListedPlayer).Click(20, kDeleteInChooser);
    auto run =
        inst.RunHeadless(30, {"--input", asked.WriteInto(inst.game), "--screenshot", Screenshot(inst)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GT(NoteLettering(Shot(Screenshot(inst))), 200) << "Delete asked nothing";
    asked.Click(30, kSecondListedPlayer);
    run = inst.RunHeadless(40, {"--input", asked.WriteInto(inst.game), "--screenshot", Screenshot(inst)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(NoteLettering(Shot(Screenshot(inst))), 0) << "the question about Ann stays";
    // And Delete now asks about Bo first instead of removing him.
    asked.Click(40, kDeleteInChooser);
    run = inst.RunHeadless(50, {"--input", asked.WriteInto(inst.game)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Count(inst.PlayerFile(), "<Player "), 2u) << inst.PlayerFile();

    // Enter on an empty name asks for one; the first letter takes the request away.
    Events empty;
    empty.Click(5, kChoosePlayer).Click(15, kNewInChooser).Type(25, "");
    run = inst.RunHeadless(35, {"--input", empty.WriteInto(inst.game), "--screenshot", Screenshot(inst)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GT(MessageLettering(Shot(Screenshot(inst))), 40) << "no request for a name";
    empty.Char(35, 'C');
    run = inst.RunHeadless(45, {"--input", empty.WriteInto(inst.game), "--screenshot", Screenshot(inst)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(MessageLettering(Shot(Screenshot(inst))), 0) << "the request stays while the name is typed";
}
