// The question asked before a level is left names the screen its Yes leads to.
#include "gui/TextResources.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using namespace TestSupport::Shipped;

std::string Wording(const Gui::TextBlock& block) {
    std::string all;
    for (const Gui::TextLine& line : block.lines) {
        all += line.text + " ";
    }
    return all;
}

} // namespace

TEST(LeaveDialogRun, TheQuestionNamesWhereYesLeads) {
    TestSupport::Installation inst;
    // A player on a fresh level, with the opening scene and the story already seen.
    inst.CopyWholeGame(
        "<GameInfo version=\"1\"><Profiles><Player name=\"Walker\" hintsEnabled=\"0\" "
        "firstMultIsShow=\"1\" viewHistory=\"1\"/></Profiles><ActivePlayer name=\"Walker\"/></GameInfo>");
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(80, kMapSetSail).Click(220, kGameMenu).Click(260, kLeaveYes);
    auto run = inst.RunHeadless(340, {"--input", walk.WriteInto(inst.game)}, {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string& trace = run.output;
    const size_t asked = trace.find("layer ExitGame\n");
    ASSERT_NE(asked, std::string::npos) << trace;
    // The first screen after the question that is not the level coming back.
    size_t next = trace.find("layer ", asked + 1);
    std::string leadsTo;
    while (next != std::string::npos) {
        const size_t end = trace.find('\n', next);
        leadsTo = trace.substr(next + 6, end - next - 6);
        if (leadsTo != "Game" && leadsTo != "Cross" && leadsTo != "ExitGame") {
            break;
        }
        next = trace.find("layer ", end);
    }
    const std::map<std::string, std::string> places = {{"Map", "map"}, {"MainMenu", "main menu"}};
    ASSERT_EQ(places.count(leadsTo), 1u) << "Yes led to \"" << leadsTo << "\"\n" << trace;

    Gui::TextResources texts;
    ASSERT_TRUE(texts.Load(std::string(ZEPHYRA_SOURCE_DIR) + "/data/text/game.xml"));
    const Gui::TextBlock* question = texts.Block("EndGame"); // no life at stake on a fresh level
    ASSERT_NE(question, nullptr);
    const std::string wording = Wording(*question);
    for (const auto& [layer, words] : places) {
        if (layer == leadsTo) {
            EXPECT_NE(wording.find(words), std::string::npos) << wording;
        } else {
            EXPECT_EQ(wording.find(words), std::string::npos) << wording;
        }
    }
}
