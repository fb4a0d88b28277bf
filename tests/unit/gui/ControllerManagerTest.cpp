/*
 * Checks the order in which a controller manager runs its controllers by comparing a journal of
 * calls with the exact list expected. Probes append their name and the call to a shared journal.
 * Add hands them to the manager as pending, Commit makes them active with a zero step, and Update
 * asks, advances and deletes them. Take empties the journal, so an expectation covers only the
 * calls since the last one. The final test covers the factory that makes controllers by name.
 */
#include "core/ControllerManager.h"

#include "gui/ControllerFactory.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Core;

namespace {

using Journal = std::vector<std::string>;

// Records every call; done after `steps` real (non-zero) updates; may run an action on update.
class Probe : public IController {
public:
    Probe(Journal& journal, const std::string& name, int steps) : journal_(journal), steps_(steps) {
        SetName(name);
    }
    ~Probe() override { journal_.push_back(name_ + " deleted"); }
    void Update(float dt) override {
        // std::to_string writes six decimals, so the first four characters turn 0.250000 into
        // "0.25"; this holds for steps below 10.
        journal_.push_back(name_ + " update " + std::to_string(dt).substr(0, 4));
        // The zero step of a commit is journalled but not counted, so a probe made with one step
        // still gets a real update after it.
        if (dt > 0)
            ++taken_;
        if (onUpdate)
            onUpdate();
    }
    bool IsFinished() override {
        journal_.push_back(name_ + " finished?");
        return taken_ >= steps_;
    }
    std::function<void()> onUpdate;

private:
    Journal& journal_;
    int steps_;
    int taken_ = 0;
};

class ControllerManagerTest : public ::testing::Test {
protected:
    // The manager owns the probe, and the returned pointer is good only until the manager deletes
    // it. The default of 100 steps outlasts the tests that rely on it.
    Probe* Add(const std::string& name, int steps = 100) {
        auto probe = std::make_unique<Probe>(journal, name, steps);
        Probe* added = probe.get();
        manager.AddController(std::move(probe));
        return added;
    }
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
    // Declared before the manager and so destroyed after it: probes still held at the end write
    // their "deleted" entry into a live journal.
    Journal journal;
    ControllerManager manager;
};

} // namespace

TEST_F(ControllerManagerTest, CommitGivesPendingControllersAZeroStepInOrder) {
    Add("a");
    Add("b");
    EXPECT_TRUE(manager.IsDirty());
    EXPECT_EQ(manager.PendingCount(), 2u);
    manager.Update(0.5f); // not yet committed: nothing runs
    EXPECT_TRUE(Take().empty());
    manager.Commit();
    EXPECT_FALSE(manager.IsDirty());
    EXPECT_EQ(manager.PendingCount(), 0u);
    EXPECT_EQ(manager.ActiveCount(), 2u);
    EXPECT_EQ(Take(), (Journal{"a update 0.00", "b update 0.00"}));
}

TEST_F(ControllerManagerTest, UpdateAsksEachInOrderAndDeletesTheFinishedInTheSameUpdate) {
    Add("a", 1);
    Add("b", 2);
    manager.Commit();
    Take();
    manager.Update(0.25f);
    EXPECT_EQ(Take(), (Journal{"a finished?", "a update 0.25", "b finished?", "b update 0.25"}));
    manager.Update(0.25f);
    // With its one step taken, "a" answers yes and gets no update, yet it is deleted only after
    // "b" has had its turn.
    EXPECT_EQ(Take(), (Journal{"a finished?", "b finished?", "b update 0.25", "a deleted"}));
    EXPECT_EQ(manager.ActiveCount(), 1u);
    manager.Update(0.25f);
    EXPECT_EQ(Take(), (Journal{"b finished?", "b deleted"}));
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(ControllerManagerTest, ControllerAddedDuringUpdateWaitsForTheNextCommit) {
    Probe* parent = Add("parent");
    manager.Commit();
    // Set after the commit, so the zero step does not trigger it and the child is added in the
    // middle of a real update.
    parent->onUpdate = [this, parent] {
        parent->onUpdate = nullptr;
        Add("child");
    };
    Take();
    manager.Update(0.5f); // parent adds child here
    EXPECT_EQ(Take(), (Journal{"parent finished?", "parent update 0.50"}));
    EXPECT_TRUE(manager.IsDirty());
    EXPECT_EQ(manager.PendingCount(), 1u);
    manager.Commit(); // the main loop's commit after the update
    EXPECT_EQ(Take(), (Journal{"child update 0.00"}));
    manager.Update(0.5f);
    EXPECT_EQ(Take(),
              (Journal{"parent finished?", "parent update 0.50", "child finished?", "child update 0.50"}));
}

TEST_F(ControllerManagerTest, ControllerAddedByACommitsZeroStepWaitsForTheNextCommit) {
    Probe* parent = Add("parent");
    parent->onUpdate = [this, parent] {
        parent->onUpdate = nullptr;
        Add("child");
    };
    manager.Commit();
    // Here the action ran in the zero step, and the commit did not take in the child added while
    // it was running.
    EXPECT_EQ(manager.ActiveCount(), 1u);
    EXPECT_EQ(manager.PendingCount(), 1u);
    EXPECT_TRUE(manager.IsDirty());
}

TEST_F(ControllerManagerTest, FinishPauseAndResumeByNameActOnActiveControllersOnly) {
    Add("fall");
    Add("swap");
    Add("fall");
    manager.Commit();
    Add("fall"); // still pending
    Take();

    manager.PauseByName("fall");
    manager.Update(0.5f);
    // Paused controllers are still asked whether they are done, but not advanced.
    EXPECT_EQ(Take(), (Journal{"fall finished?", "swap finished?", "swap update 0.50", "fall finished?"}));

    manager.Commit();
    Take();
    manager.Update(0.5f); // the late one was never paused
    EXPECT_EQ(Take(), (Journal{"fall finished?", "swap finished?", "swap update 0.50", "fall finished?",
                               "fall finished?", "fall update 0.50"}));

    manager.ResumeByName("fall");
    manager.FinishByName("swap");
    manager.FinishByName("Swap"); // exact names only
    manager.Update(0.5f);
    // A controller finished by name is deleted without being asked or updated again, before the
    // others run. Four were active, so three remain.
    EXPECT_EQ(Take(), (Journal{"swap deleted", "fall finished?", "fall update 0.50", "fall finished?",
                               "fall update 0.50", "fall finished?", "fall update 0.50"}));
    EXPECT_EQ(manager.ActiveCount(), 3u);
}

TEST_F(ControllerManagerTest, NullIsIgnoredAndEverythingIsDeletedWithTheManager) {
    manager.AddController(nullptr);
    EXPECT_FALSE(manager.IsDirty());
    {
        ControllerManager local;
        local.AddController(std::make_unique<Probe>(journal, "active", 1));
        local.Commit();
        local.AddController(std::make_unique<Probe>(journal, "pending", 1));
    }
    // Only "active" had a zero step; the pending probe is deleted without ever being updated,
    // after the active one.
    EXPECT_EQ(Take(), (Journal{"active update 0.00", "active deleted", "pending deleted"}));
}

TEST(ControllerFactory, FirstRegistrationWinsAndUnknownNamesGiveNull) {
    Journal journal;
    Gui::ControllerFactory factory;
    EXPECT_TRUE(factory.Register("Fader", [&](Gui::VariableSet& v) {
        return std::make_unique<Probe>(journal, "first", v.GetInt("Steps"));
    }));
    EXPECT_FALSE(factory.Register(
        "Fader", [&](Gui::VariableSet&) { return std::make_unique<Probe>(journal, "second", 1); }));
    Gui::VariableSet params;
    params.SetInt("Steps", 2);
    auto made = factory.Create("Fader", params);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "first");
    EXPECT_EQ(factory.Create("Mover", params), nullptr);
    Gui::VariableSet empty;
    // The exception that GetInt raises for the missing "Steps" passes through Create to the
    // caller.
    EXPECT_THROW(factory.Create("Fader", empty), Gui::BadGet);
}
