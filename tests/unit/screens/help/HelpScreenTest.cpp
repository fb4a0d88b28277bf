/*
 * Tests the help screen's timeline, read from XML: windows with play fields, panning views,
 * captions and lessons that play by themselves. A test writes the board and help files into a
 * temporary game folder, builds a HelpScreen, sends it Start and runs the controllers for some
 * seconds, then looks at the actions, views and field models. Calls of Run add up, so the checks
 * of a test follow one continuous clock.
 */
#include "game/screens/help/HelpScreen.h"

#include "../../state/StateFixture.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/field/GameField.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// One window with a play field, a panning view and a caption, in a temporary game folder.
class HelpTimeline : public ::testing::Test {
protected:
    StateTest::StateEnv env;
    Core::ControllerManager controllers;

    // The duration is the length of the whole timeline in seconds, separate from the actions' own.
    // The file yields five actions: three in the view, then RunHelp and ShowText in the window.
    std::unique_ptr<Screens::HelpScreen> Build(float duration) {
        TestSupport::WriteFile(env.game + "/one.txt",
                               "3 3 0 3 100 30 0 0 0 0 0 0 1 2\n0 1 2\n1 2 0\n2 0 1\n"
                               "0 0 0 0 0\n0 1 1 1 0\n0 1 1 1 0\n0 1 1 1 0\n0 0 0 0 0\n");
        TestSupport::WriteFile(
            env.game + "/help.xml",
            "<HelpFile><help><lesson name=\"window1\" mouse_x=\"5\" mouse_y=\"5\" state=\"one.txt\">"
            "<action name=\"sleep\" duration=\"1\"/></lesson></help>"
            "<MainHelp duration=\"" +
                std::to_string(duration) +
                "\"><Window x=\"10\" y=\"20\" w=\"200\" h=\"200\">"
                "<FieldBackground name=\"#FieldBG_2\"/>"
                "<SubWindow x=\"5\" y=\"5\" w=\"100\" h=\"100\"><FieldPos x=\"7\" y=\"8\"/><scale>2</scale>"
                "<Action name=\"Move\" duration=\"2\"><X><Key value=\"0\"/><Key value=\"100\"/></X>"
                "<Y><Key value=\"0\"/><Key value=\"0\"/></Y></Action>"
                "<Action name=\"Sleep\" duration=\"1\"/>"
                "<Action name=\"Move\" duration=\"3\"><X><Key value=\"100\"/><Key value=\"400\"/></X>"
                "<Y><Key value=\"0\"/><Key value=\"30\"/></Y></Action>"
                "</SubWindow>"
                "<Action name=\"RunHelp\" duration=\"0.1\"/>"
                "<Action name=\"ShowText\" duration=\"4\" x=\"1\" y=\"2\" tFade=\"1\" alpha1=\"0\" "
                "alpha2=\"0\">"
                "<Text><text text=\"Hello\" font=\"Title\"/></Text></Action>"
                "</Window></MainHelp></HelpFile>");
        return std::make_unique<Screens::HelpScreen>("Help", "help.xml", controllers);
    }
    // Runs in steps of 0.01 s. Adding 0.5 rounds the frame count, since a float product such as
    // 0.49 x 100 may fall just under 49 and lose a frame. The last Commit settles what the final
    // update has changed.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 100 + 0.5f); ++i) {
            controllers.Commit();
            controllers.Update(0.01f);
        }
        controllers.Commit();
    }
};

TEST_F(HelpTimeline, ActionsStartOnTheirOwnClockAndOnlySleepsMoveItOn) {
    auto help = Build(20);
    ASSERT_EQ(help->Windows().size(), 1u);
    // Held by reference, so the flags checked after each Run are the live ones.
    const auto& actions = help->Actions();
    ASSERT_EQ(actions.size(), 5u);
    // The view's actions first, then the window's own.
    EXPECT_EQ(actions[0].name, "Move");
    EXPECT_FLOAT_EQ(actions[0].start, 0.0f);
    EXPECT_FLOAT_EQ(actions[2].start, 1.0f); // after a Sleep of 1, though the first Move takes 2
    EXPECT_EQ(actions[3].name, "RunHelp");
    // The window's list has its own clock that begins at 0, and RunHelp's 0.1 does not hold up the
    // caption behind it.
    EXPECT_FLOAT_EQ(actions[4].start, 0.0f);
    EXPECT_EQ(help->Windows()[0].field->Name(), "pole1");
    EXPECT_EQ(help->Windows()[0].field->Model().BackgroundTexture(), "#FieldBG_2");

    help->AcceptMessage(Gui::Message("Start"));
    Run(0.5f);
    // The lesson started on the window's field, and the first pan is a quarter of the way.
    EXPECT_EQ(help->Windows()[0].field->Model().Squares().size(), 9u);
    EXPECT_NEAR(help->Windows()[0].subWindows[0].panX, 25, 2);
    Run(1.0f); // 1.5 s: both moves run at once
    EXPECT_TRUE(actions[0].started && !actions[0].done);
    EXPECT_TRUE(actions[2].started && !actions[2].done);
    Run(0.6f); // 2.1 s: the first has ended
    EXPECT_TRUE(actions[0].done);
    EXPECT_FALSE(actions[2].done);
    Run(2.0f); // 4.1 s: so has the second, at its end
    EXPECT_TRUE(actions[2].done);
    // The second Move starts at 1 and lasts 3, so 4.1 s is just past its end and the pan rests
    // exactly on the last keys.
    EXPECT_FLOAT_EQ(help->Windows()[0].subWindows[0].panX, 400);
    EXPECT_FLOAT_EQ(help->Windows()[0].subWindows[0].panY, 30);
    EXPECT_FALSE(help->Running()); // every action done: the controller stops
}

// The caption lasts 4 s with a tFade of 1: alpha climbs from 0 to 255 in the first second, holds
// until 3 s and is back at 0 by 4 s. At 0.5 s and 3.5 s it is half way, about 127.
TEST_F(HelpTimeline, ACaptionFadesInStaysAndFadesOut) {
    auto help = Build(20);
    help->AcceptMessage(Gui::Message("Start"));
    const Screens::HelpAction& caption = help->Actions()[4];
    Run(0.01f);
    EXPECT_NEAR(caption.alpha, 0, 5);
    Run(0.49f);
    EXPECT_NEAR(caption.alpha, 127, 5);
    Run(1.0f);
    EXPECT_FLOAT_EQ(caption.alpha, 255);
    Run(1.4f); // 2.9 s
    EXPECT_FLOAT_EQ(caption.alpha, 255);
    Run(0.6f); // 3.5 s
    EXPECT_NEAR(caption.alpha, 127, 5);
    Run(0.55f); // past 4 s
    EXPECT_TRUE(caption.done);
    EXPECT_FLOAT_EQ(caption.alpha, 0);
}

TEST_F(HelpTimeline, TheTimelineStartsOverAfterItsDurationAndStopEmptiesTheFields) {
    // Three seconds cut off the second Move and the caption, which both need four, so the timeline
    // ends with actions still running.
    auto help = Build(3);
    help->AcceptMessage(Gui::Message("Start"));
    // Looked at before and after the restart, so the window has to keep the same model.
    Field::FieldModel& field = help->Windows()[0].field->Model();
    Run(2.5f);
    EXPECT_GT(help->Time(), 2.4f);
    field.ClearSquares(); // the lesson has run its course
    Run(1.0f);            // past 3 s: everything again, the lesson too
    EXPECT_LT(help->Time(), 1.0f);
    EXPECT_TRUE(help->Running());
    EXPECT_EQ(field.Squares().size(), 9u);
    // 3.5 s in all is 0.5 s into the second round: 0.5 / 2 x 100 = 25.
    EXPECT_NEAR(help->Windows()[0].subWindows[0].panX, 25, 5);

    help->AcceptMessage(Gui::Message("Stop"));
    EXPECT_FALSE(help->Running());
    EXPECT_TRUE(field.Squares().empty());
}

// Two windows shown one page at a time; each lesson makes a line on its field.
TEST_F(HelpTimeline, PagesShowTheirOwnWindowsAndALessonLeavesThePlayersProfileAlone) {
    TestSupport::ScopedServices services;
    Core::services().gameInfo = &env.info;
    env.info.AddNewPlayer("Ann");
    // A copy, since the profile is compared with its later state through a reference below; two
    // references would compare it with itself.
    const Game::PlayerProfile before = env.info.ActiveProfile();
    // Swapping (1,0) and (1,1) lines up three 0s along the bottom.
    TestSupport::WriteFile(env.game + "/line.txt", "3 3 0 3 100 30 0 0 0 0 0 0 1 2\n0 2 1\n1 0 2\n0 1 2\n"
                                                   "0 0 0 0 0\n0 1 1 1 0\n0 1 1 1 0\n0 1 1 1 0\n0 0 0 0 0\n");
    // The board in line.txt is given by columns, each from the bottom up: 0 2 1, 1 0 2 and 0 1 2
    // make the bottom row 0 1 0, with the missing 0 above its middle. The lesson clicks at (60,
    // 20) and (60, 60) to swap those two squares.
    std::string lessons, windows;
    for (int n = 1; n <= 2; ++n) {
        lessons +=
            "<lesson name=\"window" + std::to_string(n) +
            "\" mouse_x=\"0\" mouse_y=\"0\" state=\"line.txt\">"
            "<action name=\"mousemove\" duration=\"0.1\" x=\"60\" y=\"20\"/><action name=\"mousedown\"/>"
            "<action name=\"mousemove\" duration=\"0.1\" x=\"60\" y=\"60\"/><action name=\"mousedown\"/>"
            "<rnd r=\"2\"/><rnd r=\"1\"/></lesson>";
        windows += "<Window x=\"10\" y=\"20\" w=\"200\" h=\"200\"><Action name=\"RunHelp\" "
                   "duration=\"0.1\"/></Window>";
    }
    TestSupport::WriteFile(env.game + "/help.xml", "<HelpFile><help>" + lessons +
                                                       "</help><MainHelp duration=\"5\" perPage=\"1\">" +
                                                       windows + "</MainHelp></HelpFile>");
    Screens::HelpScreen help("Help", "help.xml", controllers);
    ASSERT_EQ(help.PageCount(), 2);
    Field::FieldModel& first = help.Windows()[0].field->Model();
    Field::FieldModel& second = help.Windows()[1].field->Model();

    help.AcceptMessage(Gui::Message("Start"));
    // Three seconds are enough for the lesson and less than the timeline's five, so it plays once.
    Run(3.0f);
    EXPECT_EQ(help.Page(), 0);
    EXPECT_GT(first.GetScoring().score, 0) << "the first page's lesson made its line";
    EXPECT_TRUE(second.Squares().empty()) << "the second page waits";

    // Turning the page also sets the new page going, without another Start.
    help.AcceptMessage(Gui::Message("NextPage"));
    EXPECT_EQ(help.Page(), 1);
    EXPECT_TRUE(help.Running());
    EXPECT_TRUE(first.Squares().empty()) << "the page left stops its lessons";
    Run(3.0f);
    EXPECT_GT(second.GetScoring().score, 0);
    help.AcceptMessage(Gui::Message("NextPage"));
    EXPECT_EQ(help.Page(), 0) << "the last page turns to the first";
    help.AcceptMessage(Gui::Message("PreviousPage"));
    EXPECT_EQ(help.Page(), 1);

    // Lines, scores and lives of the lessons stay with their fields.
    const Game::PlayerProfile& after = env.info.ActiveProfile();
    // Both lessons have scored by now, so unchanged numbers mean that their points stayed out of
    // the player's profile.
    EXPECT_EQ(after.score, before.score);
    EXPECT_EQ(after.numMatches, before.numMatches);
    EXPECT_EQ(after.tiles, before.tiles);
    EXPECT_EQ(after.lives, before.lives);
}

} // namespace
