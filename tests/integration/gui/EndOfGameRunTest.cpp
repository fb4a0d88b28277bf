// The end of the game in the shipped data: the closing page, the credits roll after it, the
// way back to the main menu, and the next voyage's first pages (the prologue) on the next way to
// the map.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace TestSupport::Shipped;

// The trace shows these lines in this order (others may come between).
void ExpectInOrder(const std::string& trace, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = trace.find(line + "\n", at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" missing after offset " << at << " in\n"
                                            << trace;
        at = found + line.size();
    }
}

} // namespace

TEST(EndOfGameRun, TheCreditsRollAfterTheLastPageAndLeadBackToTheMenu) {
    TestSupport::Installation inst;
    inst.CopyWholeGame(
        R"(<GameInfo version="1"><Profiles><Player name="Ann" hintsEnabled="0" firstMultIsShow="1"/>
</Profiles><ActivePlayer name="Ann"/></GameInfo>)");
    // F does what leaving the last artefact's shield does once the seventh country is won.
    TestSupport::WriteFile(inst.game + "/KeyMap.xml",
                           R"xml(<KeyMap><Key key="F" script="ShowMap('Zephyra')"/></KeyMap>)xml");
    TestSupport::InputScript walk;
    walk.Key(10, 'F')
        .Escape(80)  // past the closing page
        .Escape(160) // out of the credits
        .Click(230, kPlay)
        .Escape(300) // past the next voyage's first pages (the prologue's)
        .Key(350, 'F')
        .Escape(420); // the credits again, to stay on them
    auto run = inst.RunHeadless(
        490, {"--seed", "3", "--input", walk.WriteInto(inst.game), "--screenshot", "end.png"},
        {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ExpectInOrder(run.output, {"layer MainMenu", "layer CompleteScreen", "layer Credits", "layer MainMenu",
                               "layer Prologue", "layer Map", "layer CompleteScreen", "layer Credits"});
    // The pages of the next voyage come only once: the map shows no story after them.
    const size_t map = run.output.find("layer Map\n");
    EXPECT_EQ(run.output.find("layer History", map), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("layer Prologue", map), std::string::npos) << run.output;
    EXPECT_EQ(inst.Log().find("Color = Red"), std::string::npos) << inst.Log();

    // The roll swims in the menu's deep blue sea between the first plane's columns (the story
    // pictures the end of the game left up are the roll's too): stone at the columns' feet,
    // blue water between them.
    int width = 0, height = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(inst.game + "/end.png", width, height, rgba));
    ASSERT_EQ(width, 800);
    auto at = [&](int x, int y, int c) {
        return int(uint8_t(rgba[(size_t(y) * 800 + size_t(x)) * 4 + size_t(c)]));
    };
    for (int x : {74, 716}) {
        EXPECT_LT(std::abs(at(x, 570, 0) - at(x, 570, 2)), 40) << "no grey stone at " << x;
    }
    EXPECT_GT(at(300, 570, 2), at(300, 570, 0) + 30);
}
