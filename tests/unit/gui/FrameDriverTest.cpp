// The per-widget frame driver: a widget's step runs once a frame under the name it was given,
// and the driver ends by itself when the widget goes or says it is done.
#include "gui/FrameDriver.h"

#include "core/ControllerManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Frames {
    Core::ControllerManager manager;
    std::vector<float> steps;

    // One frame of the main loop: new controllers join, then every one runs.
    void Run(float dt) {
        manager.Commit();
        manager.Update(dt);
    }
};

} // namespace

TEST(FrameDriver, RunsTheStepEachFrameUnderItsName) {
    Frames f;
    Gui::FrameLink link;
    link.Start(
        &f.manager, [&](float dt) { f.steps.push_back(dt); }, "ShieldController");
    f.Run(0.02f);
    f.Run(0.04f);
    // The zero step of the commit comes first, as for every controller.
    EXPECT_EQ(f.steps, (std::vector<float>{0.0f, 0.02f, 0.04f}));
    ASSERT_EQ(f.manager.ActiveCount(), 1u);
    EXPECT_EQ(f.manager.Active(0)->Name(), "ShieldController");
}

TEST(FrameDriver, WithoutANameKeepsTheControllersDefault) {
    Frames f;
    Gui::FrameLink link;
    link.Start(&f.manager, [](float) {});
    f.Run(0.02f);
    ASSERT_EQ(f.manager.ActiveCount(), 1u);
    EXPECT_EQ(f.manager.Active(0)->Name(), "noname");
}

TEST(FrameDriver, EndsWhenTheLinkGoes) {
    Frames f;
    int calls = 0;
    {
        Gui::FrameLink link;
        link.Start(&f.manager, [&](float) { ++calls; });
        f.Run(0.02f);
    }
    const int before = calls;
    f.Run(0.02f);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(f.manager.ActiveCount(), 0u);
}

TEST(FrameDriver, EndsWhenTheWidgetIsDone) {
    Frames f;
    Gui::FrameLink link;
    int calls = 0;
    link.Start(
        &f.manager, [&](float) { ++calls; }, "Reveal", [&] { return calls >= 3; });
    for (int i = 0; i < 5; ++i) {
        f.Run(0.02f);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(f.manager.ActiveCount(), 0u);
}

TEST(FrameDriver, StartingAgainEndsTheEarlierDriver) {
    Frames f;
    Gui::FrameLink link;
    int first = 0, second = 0;
    link.Start(&f.manager, [&](float) { ++first; });
    f.Run(0.02f);
    link.Start(&f.manager, [&](float) { ++second; });
    const int firstBefore = first;
    f.Run(0.02f);
    f.Run(0.02f);
    EXPECT_EQ(first, firstBefore);
    EXPECT_GT(second, 0);
    EXPECT_EQ(f.manager.ActiveCount(), 1u);
}

TEST(FrameDriver, PausedByNameSkipsTheStep) {
    Frames f;
    Gui::FrameLink link;
    int calls = 0;
    link.Start(
        &f.manager, [&](float dt) { calls += dt > 0 ? 1 : 0; }, "MenuEffect");
    f.Run(0.02f);
    f.manager.PauseByName("MenuEffect");
    f.Run(0.02f);
    EXPECT_EQ(calls, 1);
    f.manager.ResumeByName("MenuEffect");
    f.Run(0.02f);
    EXPECT_EQ(calls, 2);
}

TEST(FrameDriver, WithoutAManagerNothingRuns) {
    Gui::FrameLink link;
    link.Start(nullptr, [](float) { FAIL() << "no manager, no frames"; });
    EXPECT_FALSE(link.Started());
}

// A step that releases its own widget (a script leaves the screen from a frame update) must
// not pull the step out from under itself.
TEST(FrameDriver, AStepThatReleasesItsWidgetFinishesSafely) {
    Frames f;
    auto link = std::make_unique<Gui::FrameLink>();
    int calls = 0;
    link->Start(&f.manager, [&](float dt) {
        if (dt > 0) {
            ++calls;
            link.reset();
        }
    });
    f.Run(0.02f);
    f.Run(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.manager.ActiveCount(), 0u);
}
