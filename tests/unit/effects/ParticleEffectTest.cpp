/*
 * Follows whole effects through their life on a widget: emitters born late, dying out, stopping,
 * moving, and the deletion at the end. A widget owns the effects added to it, while the running
 * list behind the service pointer lets the observer advance them and remove the finished ones.
 * Tests add an effect by name, step it with Frame, and look at emitters, draw calls and both
 * counts. An effect is deleted during an update, so its raw pointer must not be used after the
 * frame that ends it.
 */
#include "effects/ParticleEffect.h"

#include "effects/EffectObserver.h"
#include "gui/Widget.h"
#include "unit/effects/EffectsFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

using Effects::ParticleEffect;

namespace {

class RunningEffectsTest : public EffectsFixture {
protected:
    RunningEffectsTest() {
        // Particles come before effects, as effects copy their templates while being read.
        // "linked" and "loose" differ only in linkedParticles, so a difference in behaviour can
        // come from nothing else.
        Particles(R"(<ParticleSystem name="spark" numOfParticles="4" lifeInitial="0.5">
              <Param name="size" initial="2"/><Param name="alpha" initial="255"/></ParticleSystem>
            <ParticleSystem name="linked" numOfParticles="3" lifeInitial="10" startTime="1" linkedParticles="true">
              <Param name="size" initial="2"/><Param name="alpha" initial="255"/></ParticleSystem>
            <ParticleSystem name="loose" numOfParticles="3" lifeInitial="10" startTime="1">
              <Param name="size" initial="2"/><Param name="alpha" initial="255"/></ParticleSystem>)");
        // "Burst" stops its rebirths at 2 s and so ends by itself; "TwoStage" and "Glow" have no
        // dead counter and run until stopped or destroyed. "Ghost" names a template that does not
        // exist.
        EffectsText(R"(<Effect name="TwoStage"><ParticleSystem name="spark"/>
              <ParticleSystem name="spark" bornTime="1.5"/></Effect>
            <Effect name="Burst"><ParticleSystem name="spark" needStartDeadCounter="true" deadCountTime="2"/></Effect>
            <Effect name="Glow"><ParticleSystem name="spark"/><ParticleSystem name="spark" bornTime="5"/></Effect>
            <Effect name="Pair"><ParticleSystem name="linked"/><ParticleSystem name="loose"/></Effect>
            <Effect name="Ghost"><ParticleSystem name="NoSuchEmitter" needStartDeadCounter="1"/></Effect>)");
    }

    // One frame: the observer's update, then the owner's drawing.
    void Frame(float dt) {
        observer.Update(dt);
        // Cleared between update and drawing, so the records hold this frame's draw calls alone.
        device.ClearRecords();
        owner.DrawTree();
    }

    // Members go in reverse order, so the owner and its effects are destroyed before the observer,
    // and both before the base class's running list.
    Effects::EffectObserver observer{running};
    Gui::Widget owner{"owner", 100, 200, 50, 50};
};

} // namespace

TEST_F(RunningEffectsTest, AnEmitterBornLaterWaitsThenCatchesUpWithTheTimePastItsBirth) {
    ParticleEffect* effect = owner.AddEffect("TwoStage");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->EmitterCount(), 2u);
    for (int frame = 0; frame < 7; ++frame) {
        Frame(0.2f); // 1.4 s
    }
    EXPECT_TRUE(effect->EmitterWaiting(1));
    EXPECT_EQ(effect->EmitterAt(1).Time(), 0.0f);
    EXPECT_EQ(device.draws.size(), 1u); // the first emitter only

    // The newborn gets the 0.1 s since its birth, not the whole 0.2 s step, so its timing does not
    // depend on the frame rate.
    Frame(0.2f); // 1.6 s: born at 1.5, so 0.1 s old
    EXPECT_FALSE(effect->EmitterWaiting(1));
    EXPECT_NEAR(effect->EmitterAt(1).Time(), 0.1f, 1e-5f);
    EXPECT_NEAR(effect->EmitterAt(0).Time(), 1.6f, 1e-5f);
    EXPECT_EQ(device.draws.size(), 2u);
}

TEST_F(RunningEffectsTest, AnEndingEmitterDiesOutAndItsEffectIsDeletedTheFrameAfter) {
    ParticleEffect* effect = owner.AddEffect("Burst");
    // The handle notices the deletion; the plain pointer would be left dangling.
    const Effects::EffectHandle handle(effect);
    // Reborn while the emitter is younger than 2 s.
    for (int frame = 0; frame < 7; ++frame) {
        // Seven quarters make 1.75 s, still under the dead count time; the eighth frame reaches 2
        // s and ends the rebirths.
        Frame(0.25f);
    }
    EXPECT_TRUE(effect->EmitterAt(0).Respawns());
    EXPECT_EQ(effect->EmitterAt(0).DeadCount(), 0);
    Frame(0.25f);
    EXPECT_FALSE(effect->EmitterAt(0).Respawns());
    // Each particle dies once more within its half-second life.
    int frames = 0;
    // The frame limit keeps a never-ending emitter from hanging the test.
    while (!effect->EmitterFinished(0) && frames < 20) {
        Frame(0.25f);
        ++frames;
    }
    EXPECT_TRUE(effect->EmitterFinished(0));
    // A life of 0.5 s is two frames of 0.25 s.
    EXPECT_LE(frames, 2);
    EXPECT_EQ(effect->EmitterAt(0).DeadCount(), 4);
    EXPECT_TRUE(device.draws.empty()); // a finished emitter draws nothing
    // The only emitter is done, but the effect itself is still alive in this frame, so reading it
    // here is allowed.
    EXPECT_FALSE(effect->Finished());
    EXPECT_EQ(owner.EffectCount(), 1u);

    Frame(0.1f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(owner.EffectCount(), 0u);
    EXPECT_EQ(running.Count(), 0u);
}

TEST_F(RunningEffectsTest, AnUnknownEffectHasNoEmittersAndIsDeletedInTheNextFrame) {
    ParticleEffect* effect = owner.AddEffect("Nothing");
    // An unknown name gives an empty effect, not null, so the caller can set its position without
    // a check.
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->EmitterCount(), 0u);
    EXPECT_EQ(owner.EffectCount(), 1u);
    Frame(0.02f);
    EXPECT_EQ(owner.EffectCount(), 0u);

    // An emitter name without template gives an emitter without particles, which ends at once.
    ParticleEffect* ghost = owner.AddEffect("Ghost");
    ASSERT_EQ(ghost->EmitterCount(), 1u);
    EXPECT_EQ(ghost->EmitterAt(0).ParticleCount(), 0);
    // Two frames, unlike the effect above: the first finishes the empty emitter, the second
    // deletes the effect.
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_EQ(owner.EffectCount(), 0u);
}

TEST_F(RunningEffectsTest, MovingAnEffectMovesUnbornAndLinkedParticlesOnly) {
    Core::Seed(7);
    ParticleEffect* effect = owner.AddEffect("Pair");
    effect->posX = 10;
    effect->posY = 20;
    // Takes the emitters to the new position before the first frame, so no particle is still based
    // at the old one.
    effect->Reset();
    Frame(0.5f);
    const Effects::Emitter& linked = effect->EmitterAt(0);
    const Effects::Emitter& loose = effect->EmitterAt(1);
    // Born now or waiting: every particle is based at the effect's position.
    std::vector<bool> bornBefore;
    for (int i = 0; i < loose.ParticleCount(); ++i) {
        EXPECT_EQ(loose.ParticleAt(i).baseX, 10.0f);
        bornBefore.push_back(loose.ParticleAt(i).age >= 0);
    }
    // Half of the 1 s start time has passed. With only three particles they might all be born or
    // all be waiting, and then one branch below would go untested.
    ASSERT_NE(std::count(bornBefore.begin(), bornBefore.end(), true), 0);
    ASSERT_NE(std::count(bornBefore.begin(), bornBefore.end(), false), 0) << "pick a seed with both kinds";

    // No Reset this time: the next update alone passes the new position on.
    effect->posX = 70;
    Frame(0.01f);
    for (int i = 0; i < loose.ParticleCount(); ++i) {
        if (bornBefore[size_t(i)]) {
            EXPECT_EQ(loose.ParticleAt(i).baseX, 10.0f) << i; // already flying: stays
        } else {
            EXPECT_EQ(loose.ParticleAt(i).baseX, 70.0f) << i;
        }
    }
    for (int i = 0; i < linked.ParticleCount(); ++i) {
        EXPECT_EQ(linked.ParticleAt(i).baseX, 70.0f) << i;
    }
}

TEST_F(RunningEffectsTest, StoppingLetsBornEmittersDieOutAndUnbornOnesNeverStart) {
    ParticleEffect* effect = owner.AddEffect("Glow");
    // After 1 s the second emitter, due at 5 s, is still waiting.
    for (int frame = 0; frame < 10; ++frame) {
        Frame(0.1f);
    }
    effect->Stop();
    EXPECT_TRUE(effect->EmitterFinished(1));
    EXPECT_FALSE(effect->EmitterAt(0).Respawns());
    // One second is twice the particles' life, enough for the last to die; the loop ends early
    // once the effect is gone.
    for (int frame = 0; frame < 10 && owner.EffectCount() > 0; ++frame) {
        Frame(0.1f);
    }
    EXPECT_EQ(owner.EffectCount(), 0u);
}

TEST_F(RunningEffectsTest, OwnersAndTheRunningListMayGoInEitherOrder) {
    {
        // The owner goes first: its effects must take themselves off the running list.
        Gui::Widget shortLived("w");
        shortLived.AddEffect("Glow");
        shortLived.AddEffect("Burst");
        EXPECT_EQ(running.Count(), 2u);
    }
    EXPECT_EQ(running.Count(), 0u);
    // An update would trip over an entry that still pointed to a destroyed effect.
    Frame(0.1f);

    auto list = std::make_unique<Effects::RunningEffects>();
    Core::services().runningEffects = list.get();
    Gui::Widget survivor("s");
    survivor.AddEffect("Glow");
    // Now the list goes first, while the widget still owns an effect that was registered there.
    list.reset();
    // The service pointer must leave the destroyed list before anything uses it again.
    Core::services().runningEffects = &running;
    survivor.OwnedEffects().Clear(); // the effect no longer reaches for the list that is gone
    EXPECT_EQ(survivor.EffectCount(), 0u);
}

// Uses no fixture, so the running list's service pointer is null; the fixtures above put it back
// to null when they end.
TEST(EffectsWithoutProgram, AddEffectGivesNothingWithoutARunningList) {
    Gui::Widget w("w");
    EXPECT_EQ(w.AddEffect("Sparks"), nullptr);
    EXPECT_EQ(w.EffectCount(), 0u);
}
