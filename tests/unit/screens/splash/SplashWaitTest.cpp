/*
 * Checks when a SplashWait posts its press message, driving the widget with View messages, mouse
 * releases and simulated frames. View opens a wait; a release or the end of a three-second budget
 * closes it with one press. Run steps the controllers and answers what was posted, while Drain
 * does so without letting time pass.
 */
#include "game/screens/splash/SplashWait.h"

#include "../../gui/GuiFixture.h"
#include "game/screens/ScreenWidgets.h"
#include "gui/Message.h"

#include <memory>
#include <string>
#include <vector>

using Screens::SplashWait;

namespace {

class SplashWaitTest : public GuiFixture {
protected:
    SplashWaitTest() : wait(std::make_unique<SplashWait>("Wait", controllers)) {}

    // Runs the controllers for `seconds` in frames of 0.02 s; answers the messages posted.
    std::vector<std::string> Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 2.9 s gives 145 frames even if the float
        // quotient falls just short.
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) {
            // Commit takes controllers from pending to active; one added since the last frame gets
            // no Update before that.
            if (controllers.IsDirty()) {
                controllers.Commit();
            }
            controllers.Update(0.02f);
        }
        return Drain();
    }
    void Release() { wait->MouseUp(Core::Point(400, 300)); }
    void View() { wait->AcceptMessage(Gui::Message("View")); }

    std::unique_ptr<SplashWait> wait;
    const std::vector<std::string> press{"Panel:press:0"};
};

TEST_F(SplashWaitTest, AShownPictureEndsOnceAfterThreeSecondsWithoutInput) {
    View();
    EXPECT_TRUE(Run(2.9f).empty());
    EXPECT_EQ(Run(0.2f), press);
    EXPECT_FALSE(wait->Waiting());
    EXPECT_TRUE(Run(5).empty());
    // The controller is done: the three seconds are spent.
    EXPECT_TRUE(controllers.ActiveCount() + controllers.PendingCount() == 0);
}

TEST_F(SplashWaitTest, AReleaseEndsTheWaitAtOnceAndOnlyOnce) {
    Release(); // before any picture: nothing
    EXPECT_TRUE(Drain().empty());
    View();
    Run(1);
    Release();
    EXPECT_EQ(Drain(), press);
    EXPECT_TRUE(Run(3).empty());
    Release();
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SplashWaitTest, TheThreeSecondsAreSharedByAllWaitsOfOneWidget) {
    View();
    Run(1);
    Release();
    Drain();
    View();
    EXPECT_TRUE(Run(1.9f).empty());
    // The first wait spent 1 s and the run above 1.9 s, so this takes the total from 2.9 to 3.1 s.
    EXPECT_EQ(Run(0.2f), press);
    // Once spent, a later picture ends only with a release.
    View();
    EXPECT_TRUE(Run(10).empty());
    Release();
    EXPECT_EQ(Drain(), press);
}

TEST_F(SplashWaitTest, ALayerReleasedWhileWaitingLeavesNoControllerBehind) {
    View();
    Run(1);
    // The widget goes 1 s into its wait; a controller left behind would reach its limit in the 3 s
    // that follow.
    wait.reset();
    EXPECT_TRUE(Run(3).empty());
    EXPECT_TRUE(controllers.ActiveCount() + controllers.PendingCount() == 0);
}

TEST_F(SplashWaitTest, TheFactoryMakesItFromTheGuiFile) {
    Screens::RegisterSplashWidgets(factory);
    std::unique_ptr<Gui::Widget> made = Make(R"(<SplashWait name="Wait"/>)");
    ASSERT_NE(dynamic_cast<SplashWait*>(made.get()), nullptr);
    made->AcceptMessage(Gui::Message("View"));
    made->MouseUp(Core::Point(0, 0));
    EXPECT_EQ(Drain(), press);
}

} // namespace
