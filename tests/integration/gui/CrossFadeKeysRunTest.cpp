// Keys pressed while a screen fades in or out: their scripts run at once, whatever the fade
// is doing, and the game must still answer afterwards.
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using namespace TestSupport::Shipped;

constexpr int kKeyV = 86; // the particle viewer's key
// Menu on the map at this frame: the map darkens until frame 111, the menu is there from
// frame 112 and brightens until frame 141.
constexpr int kMenuClick = 80;

struct Moment {
    const char* name;
    int frame;
    bool menuShown; // V opens the viewer over the menu only
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

class VDuringTheFadeToTheMenu : public testing::TestWithParam<Moment> {};

} // namespace

TEST_P(VDuringTheFadeToTheMenu, LeavesTheMenuWorking) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("<GameInfo version=\"1\"><Profiles><Player name=\"Default\"/></Profiles>"
                       "<ActivePlayer name=\"Default\"/></GameInfo>");
    TestSupport::InputScript input;
    input.Click(5, kPlay).Click(kMenuClick, kMapMenu).Key(GetParam().frame, kKeyV);
    // Whatever V opened closes again, and the menu's Play leads back to the map.
    input.Escape(170).Click(200, kPlay);
    auto run = inst.RunHeadless(280, {"--input", input.WriteInto(inst.game)}, {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string& trace = run.output;

    const size_t key = trace.find("input key 86\n");
    ASSERT_NE(key, std::string::npos) << trace;
    const size_t viewer = trace.find("layer ParticleViewer\n", key);
    if (GetParam().menuShown) {
        // The viewer took the keys: Escape brought the menu back.
        ASSERT_NE(viewer, std::string::npos) << trace;
        EXPECT_NE(trace.find("layer MainMenu\n", viewer), std::string::npos) << trace;
    } else {
        EXPECT_EQ(viewer, std::string::npos) << trace;
    }
    const std::string play =
        "input down " + std::to_string(kPlay.x) + " " + std::to_string(600 - kPlay.y) + "\n";
    const size_t click = trace.find(play, key);
    ASSERT_NE(click, std::string::npos) << trace;
    EXPECT_NE(trace.find("layer Map\n", click), std::string::npos) << "Play did not answer after V\n"
                                                                   << trace;
    EXPECT_EQ(inst.Log().find("Color = Red"), std::string::npos) << inst.Log();
}

INSTANTIATE_TEST_SUITE_P(
    CrossFadeKeysRun, VDuringTheFadeToTheMenu,
    testing::Values(Moment{"WhileTheMapDarkens", 95, false}, Moment{"JustAfterTheScreensChanged", 112, true},
                    Moment{"WhileTheMenuBrightens", 125, true}, Moment{"OnTheFadesLastFrame", 141, true}),
    [](const testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });
