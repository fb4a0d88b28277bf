// The lives at the left of the play screen, as the player sees them in the shipped game: a
// heart per life (one heart past three) and the count after the last heart, light on the dark
// panel, following a life lost.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using TestSupport::Spot;
using namespace TestSupport::Shipped;

// The hearts' row in window pixels (y down): 14 pixels high from y 355, one every 15 pixels
// from x 24; the count stands after the last heart, its letters about 11 pixels high.
constexpr int kHeartsTop = 355;
constexpr int kHeartsLeft = 24;
constexpr int kHeartStep = 15;
constexpr int kHeartSize = 14;
constexpr int kCountTop = 345;
constexpr int kCountBottom = 378;
constexpr int kCountWidth = 36;
// The level is on screen, its chips dropped in, by this frame.
constexpr int kLevelShownFrame = 250;

std::string Profile(int lives, int levelTime = 0) {
    return "<GameInfo version=\"1\"><Profiles><Player name=\"Walker\" hintsEnabled=\"0\" lives=\"" +
           std::to_string(lives) + "\" levelNotComp=\"1\" levelTime=\"" + std::to_string(levelTime) +
           "\" firstMultIsShow=\"1\"/></Profiles><ActivePlayer name=\"Walker\"/></GameInfo>";
}

struct Screenshot {
    int width = 0, height = 0;
    std::string rgba;
    int At(int x, int y, int channel) const {
        return int(uint8_t(rgba[(size_t(y) * width + x) * 4 + channel]));
    }
    int Luma(int x, int y) const { return (2 * At(x, y, 0) + 5 * At(x, y, 1) + At(x, y, 2)) / 8; }
    bool Red(int x, int y) const { return At(x, y, 0) > 140 && At(x, y, 0) > At(x, y, 1) + 70; }
    bool Light(int x, int y) const { return Luma(x, y) > 190; }
    int CountIn(int x0, int y0, int x1, int y1, bool (Screenshot::*test)(int, int) const) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += (this->*test)(x, y) ? 1 : 0;
            }
        }
        return n;
    }
    // The red hearts in their row, each counted when it fills most of its square.
    int Hearts() const {
        int hearts = 0;
        for (int i = 0; i < 6; ++i) {
            const int x = kHeartsLeft + kHeartStep * i;
            hearts += CountIn(x, kHeartsTop, x + kHeartSize, kHeartsTop + kHeartSize, &Screenshot::Red) > 70
                          ? 1
                          : 0;
        }
        return hearts;
    }
    // The light pixels of the count standing after this many hearts, as a string of bits.
    std::string Count(int hearts) const {
        std::string bits;
        const int x0 = kHeartsLeft + kHeartStep * hearts;
        for (int y = kCountTop; y < kCountBottom; ++y) {
            for (int x = x0; x < x0 + kCountWidth; ++x) {
                bits += Light(x, y) ? '1' : '0';
            }
        }
        return bits;
    }
};

Screenshot Take(const TestSupport::Installation& inst, const std::string& name) {
    Screenshot shot;
    EXPECT_TRUE(Platform::ReadPng(inst.game + "/" + name, shot.width, shot.height, shot.rgba));
    EXPECT_EQ(shot.width, 800);
    return shot;
}

Screenshot LevelShownWith(int lives) {
    TestSupport::Installation inst;
    inst.CopyWholeGame(Profile(lives));
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail);
    auto run = inst.RunHeadless(
        kLevelShownFrame, {"--seed", "3", "--input", walk.WriteInto(inst.game), "--screenshot", "level.png"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return Take(inst, "level.png");
}

int CountPixels(const std::string& bits) {
    int n = 0;
    for (char c : bits) {
        n += c == '1' ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(LivesDisplayRun, HeartsAndTheCountShowHowManyLivesAreLeft) {
    struct Case {
        int lives;
        int hearts;
    };
    std::map<int, std::string> counts;
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 1}}) {
        SCOPED_TRACE("lives " + std::to_string(c.lives));
        const Screenshot shot = LevelShownWith(c.lives);
        ASSERT_EQ(shot.width, 800);
        EXPECT_EQ(shot.Hearts(), c.hearts);
        // The count is drawn after the last heart: light letters, tall and wide enough to read,
        // on the dark panel.
        const std::string count = shot.Count(c.hearts);
        EXPECT_GT(CountPixels(count), 40) << "no count after the hearts";
        int top = kCountBottom, bottom = kCountTop, dark = 0, all = 0;
        for (int y = kCountTop; y < kCountBottom; ++y) {
            for (int x = 0; x < kCountWidth; ++x) {
                const int wx = kHeartsLeft + kHeartStep * c.hearts + x;
                if (shot.Light(wx, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                } else {
                    dark += shot.Luma(wx, y) < 60 ? 1 : 0;
                    ++all;
                }
            }
        }
        EXPECT_GE(bottom - top + 1, 9) << "the count's letters are too small to read";
        EXPECT_GT(dark, all * 3 / 4) << "the count does not stand on a dark ground";
        counts[c.lives] = count;
    }
    // Each number of lives reads differently.
    EXPECT_NE(counts[1], counts[2]);
    EXPECT_NE(counts[2], counts[3]);
    EXPECT_NE(counts[3], counts[5]);
}

TEST(LivesDisplayRun, ALifeLostTakesAHeartAndTheCountFollows) {
    // Three seconds left on a resumed level: the time runs out, a life goes, and Ok starts the
    // level again with one heart fewer.
    TestSupport::Installation inst;
    inst.CopyWholeGame(Profile(3, 97));
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail).Click(360, Spot{500, 300}).Click(1060, kEndScreenOk);
    auto run = inst.RunHeadless(
        1460, {"--seed", "3", "--input", walk.WriteInto(inst.game), "--screenshot", "again.png"},
        {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.output.find("layer LoseLife"), std::string::npos) << run.output;
    const Screenshot again = Take(inst, "again.png");
    ASSERT_EQ(again.width, 800);
    EXPECT_EQ(again.Hearts(), 2);
    EXPECT_EQ(again.Count(2), LevelShownWith(2).Count(2)) << "the count does not read 2";
}

TEST(LivesDisplayRun, AFourthLifeWonFoldsTheHeartsIntoOneWithItsCount) {
    // A key of this installation gives the field a life, as a life pick-up or the score does;
    // the life comes after the effect's second of delay.
    TestSupport::Installation inst;
    inst.CopyWholeGame(Profile(3));
    TestSupport::WriteFile(inst.game + "/KeyMap.xml", R"xml(<KeyMap>
        <Key key="L" script="GUI:getLayer('Game'):getWidget('pole1'):AcceptMessage(Message('AddLife'))"/>
        </KeyMap>)xml");
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail).Key(kLevelShownFrame, 'L');
    auto run = inst.RunHeadless(kLevelShownFrame + 120, {"--seed", "3", "--input", walk.WriteInto(inst.game),
                                                         "--screenshot", "won.png"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(inst.PlayerFile().find("lives=\"4\""), std::string::npos) << inst.PlayerFile();
    const Screenshot won = Take(inst, "won.png");
    ASSERT_EQ(won.width, 800);
    EXPECT_EQ(won.Hearts(), 1);
    const std::string count = won.Count(1);
    EXPECT_GT(CountPixels(count), 40);
    EXPECT_NE(count, LevelShownWith(5).Count(1)) << "four lives read as five";
    EXPECT_NE(count, LevelShownWith(3).Count(3)) << "four lives read as three";
}
