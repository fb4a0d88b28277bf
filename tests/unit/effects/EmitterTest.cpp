/*
 * Loads emitter templates from small XML texts, starts copies of them and checks the particles'
 * state and the draws they cause. The path is the same nearly throughout: Particles() fills the
 * library, Running() copies a template and resets the copy, Update() moves time on, and Draw()
 * leaves its calls in the recording device. Exact values can be expected because the fixture seeds
 * the game's generator. The last tests turn to the library itself: reading a name twice, and what
 * loading writes to the log.
 */
#include "effects/Emitter.h"

#include "unit/effects/EffectsFixture.h"

#include <cmath>
#include <string>

using Effects::Emitter;

namespace {

using Emitters = EffectsFixture;

// What one uniform draw with generator output r gives.
float Draw(int r, float lo, float hi) {
    // Maps r = 0 to lo and r = 32767 to hi. For example, Draw(18467, 2, 3.999) gives 2 + 18467 x
    // 1.999 / 32767, about 3.127.
    return lo + float(r) * (hi - lo) / 32767.0f;
}

} // namespace

TEST_F(Emitters, ResetDrawsAgeLifeAndEachChannelInOrderFromTheGameGenerator) {
    Particles(R"(<ParticleSystem name="p" numOfParticles="1" startTime="2" lifeInitial="3" lifeVariation="1">
        <Param name="x" initial="10" variation="4" d="2" dVariation="1"/>
        <Param name="y" initial="-5" variation="0.5"/></ParticleSystem>)");
    // Seeds again directly before Running(), so that the reset takes the first numbers of the
    // sequence whatever was drawn earlier.
    Core::Seed(1); // the generator then gives 41, 18467, 6334, 26500, 19169, 15724, ...
    Emitter e = Running("p");
    const Effects::Particle& p = e.ParticleAt(0);
    // The age starts negative: the particle waits that long for its birth. The output 41 makes it
    // about -0.0025 s, out of a possible wait of up to 1.999 s.
    EXPECT_FLOAT_EQ(p.age, -Draw(41, 0.0f, 2.0f - 0.001f));
    EXPECT_FLOAT_EQ(p.life, Draw(18467, 2.0f, 4.0f - 0.001f));
    // Initial 10 with variation 4 gives the range 6 to 14, less a thousandth at the top; 6334
    // lands at about 7.546.
    EXPECT_FLOAT_EQ(p.channels[Effects::kX].value, Draw(6334, 6.0f, 14.0f - 0.001f));
    EXPECT_FLOAT_EQ(p.channels[Effects::kX].rate, Draw(26500, 1.0f, 3.0f - 0.001f));
    EXPECT_FLOAT_EQ(p.channels[Effects::kY].value, Draw(19169, -5.5f, -4.5f - 0.001f));
    // The y channel has no "d", yet its rate still uses up a draw, over a range from 0 down to
    // -0.001. Skipping that draw would shift the channels that follow.
    EXPECT_FLOAT_EQ(p.channels[Effects::kY].rate, Draw(15724, 0.0f, -0.001f));
    EXPECT_TRUE(p.alive);
}

TEST_F(Emitters, CountsAreCappedAndAbsurdNumbersRefusedOrClamped) {
    Particles(R"(<ParticleSystem name="many" numOfParticles="500"/>
        <ParticleSystem name="negative" numOfParticles="-5"/>
        <ParticleSystem name="huge" numOfParticles="99999999999999999999"/>
        <ParticleSystem name="odd" numOfParticles="3" lifeInitial="nan" lifeVariation="inf" startTime="-4">
          <Param name="x" initial="1e30" variation="-1e30" d="nan"/>
          <Param name="size" initial="inf"><spline><key initial="1e38"/><key initial="-1e38" offset="1"/></spline></Param>
          <Param name="alpha" initial="nan" d="1e39"/></ParticleSystem>)");
    // The cap already applies to the stored template, so a running copy has no larger number to
    // deal with. A count too large for an int ends at the same 300.
    EXPECT_EQ(library.FindEmitter("many")->numOfParticles, 300);
    EXPECT_EQ(Running("many").ParticleCount(), 300);
    EXPECT_EQ(Running("negative").ParticleCount(), 0);
    EXPECT_EQ(Running("huge").ParticleCount(), 300);

    auto odd = library.FindEmitter("odd");
    EXPECT_EQ(odd->lifeInitial, 1.0f);   // "nan" refused: the default stays
    EXPECT_EQ(odd->lifeVariation, 0.0f); // "inf" refused
    EXPECT_EQ(odd->startTime, 0.0f);     // no negative waiting
    // Finite but extreme numbers are clamped to a million with their sign kept, unlike "nan" and
    // "inf", which leave the default in place.
    EXPECT_EQ(odd->channels[Effects::kX].initial, 1.0e6f);
    EXPECT_EQ(odd->channels[Effects::kX].variation, -1.0e6f);
    Emitter e = Running("odd");
    // Five seconds against a life of about one second, so the extreme values also pass through
    // several rebirths before the vertices are checked.
    for (int frame = 0; frame < 50; ++frame) {
        e.Update(0.1f);
    }
    e.Draw(device);
    // Must stop the test on failure, because the loop below reads the first draw.
    ASSERT_EQ(device.draws.size(), 1u);
    for (const Render::Vertex& v : device.draws[0].vertices) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << " " << v.y;
    }
}

TEST_F(Emitters, AngleIsGivenInDegrees) {
    // 90 degrees become 1.5708 radians in the channel. Twenty particles give twenty different
    // draws, and the tolerance of 0.0011 covers the thousandth by which a draw may fall short.
    Particles(
        R"(<ParticleSystem name="turned" numOfParticles="20"><Param name="angle" initial="90"/></ParticleSystem>)");
    Emitter e = Running("turned");
    for (int i = 0; i < e.ParticleCount(); ++i) {
        // The draw's upper end lies a thousandth below the start value.
        EXPECT_NEAR(e.ParticleAt(i).channels[Effects::kAngle].value, 1.5708f, 0.0011f);
    }
}

TEST_F(Emitters, ASplineRunsOverEachParticlesLife) {
    // Three keys without times are spread evenly over the life: at its start, middle and end. With
    // a life of 2 s the 255 is therefore due at an age of 1 s.
    Particles(R"(<ParticleSystem name="pulse" numOfParticles="10" lifeInitial="2" startTime="0">
        <Param name="alpha"><spline><key initial="0"/><key initial="255"/><key initial="0"/></spline></Param>
        </ParticleSystem>)");
    Emitter e = Running("pulse");
    // A step of no length evaluates the curve at the birth without ageing the particles.
    e.Update(0.0f);
    for (int i = 0; i < e.ParticleCount(); ++i) {
        EXPECT_NEAR(e.ParticleAt(i).channels[Effects::kAlpha].value, 0.0f, 0.5f) << i;
    }
    // A drawn life may be up to a thousandth shorter than 2 s, so one second is not exactly the
    // middle; the tolerance of 0.5 allows for it.
    e.Update(1.0f);
    for (int i = 0; i < e.ParticleCount(); ++i) {
        EXPECT_NEAR(e.ParticleAt(i).channels[Effects::kAlpha].value, 255.0f, 0.5f) << i;
    }
}

TEST_F(Emitters, AnOffsetKeyAddsThePreviousKeysValue) {
    // Offsets add up along the keys: 10, then 10 + 5 = 15, then 15 + 5 = 20. The third key builds
    // on the summed 15, not on the 5 written in the second. Both "true" and "1" switch the offset
    // on.
    Particles(R"(<ParticleSystem name="climb" numOfParticles="1" lifeInitial="1">
        <Param name="y"><spline><key initial="10"/><key initial="5" offset="true"/><key initial="5" offset="1"/></spline></Param>
        </ParticleSystem>)");
    Emitter e = Running("climb");
    EXPECT_NEAR(e.CurveValue(0, Effects::kY, 0.0f), 10.0f, 0.01f);
    EXPECT_NEAR(e.CurveValue(0, Effects::kY, 0.5f), 15.0f, 0.01f);
    EXPECT_NEAR(e.CurveValue(0, Effects::kY, 1.0f), 20.0f, 0.01f);
}

TEST_F(Emitters, StartTimeSpreadsTheBirths) {
    Particles(R"(<ParticleSystem name="now" numOfParticles="300" lifeInitial="5"/>
        <ParticleSystem name="spread" numOfParticles="300" lifeInitial="5" startTime="2"/>)");
    Emitter now = Running("now");
    for (int i = 0; i < now.ParticleCount(); ++i) {
        // Without a start time the wait is drawn between 0 and -0.001 and then negated, so ages
        // begin between 0 and 0.001 and the particles are born at once.
        EXPECT_GE(now.ParticleAt(i).age, 0.0f);
    }

    Emitter spread = Running("spread");
    // A particle counts as born once its age has reached zero.
    auto born = [&] {
        int count = 0;
        for (int i = 0; i < spread.ParticleCount(); ++i) {
            count += spread.ParticleAt(i).age >= 0.0f ? 1 : 0;
        }
        return count;
    };
    for (int i = 0; i < spread.ParticleCount(); ++i) {
        EXPECT_GT(spread.ParticleAt(i).age, -2.0f);
        EXPECT_LE(spread.ParticleAt(i).age, 0.0f);
    }
    spread.Update(1.0f);
    // One second into waits spread over two, about 150 of the 300 should be born. The wide bounds
    // leave room for the scatter of the draws.
    EXPECT_GT(born(), 100);
    EXPECT_LT(born(), 200);
    spread.Update(1.0f);
    // The longest wait is 1.999 s, so two seconds are enough for all. The life of 5 s keeps the
    // first ones from dying and waiting again meanwhile, which would lower the count.
    EXPECT_EQ(born(), 300);
}

TEST_F(Emitters, TheDeadAreRebornUntilCountedThenStayDead) {
    Particles(R"(<ParticleSystem name="short" numOfParticles="10" lifeInitial="1"/>)");
    Emitter e = Running("short");
    e.Update(1.1f);
    for (int i = 0; i < e.ParticleCount(); ++i) {
        EXPECT_TRUE(e.ParticleAt(i).alive);
        EXPECT_LT(e.ParticleAt(i).age, 0.2f); // reborn
    }
    // From here on a particle that dies is counted instead of being reborn.
    e.StartDeadCounter();
    // Ages were below 0.2 s, so after half a second they are below 0.7 s and nobody has died. The
    // next 0.6 s take them all past their life of one second.
    e.Update(0.5f);
    EXPECT_EQ(e.DeadCount(), 0);
    e.Update(0.6f);
    EXPECT_EQ(e.DeadCount(), 10);
    e.Update(2.0f); // the dead are counted once
    EXPECT_EQ(e.DeadCount(), 10);
    e.Draw(device);
    // With no particle alive there is no draw call at all, not even an empty one.
    EXPECT_TRUE(device.draws.empty());

    e.Reset(); // starts over
    // Reset also takes back StartDeadCounter(), so the emitter can be used again as if new.
    EXPECT_TRUE(e.Respawns());
    EXPECT_EQ(e.DeadCount(), 0);
}

TEST_F(Emitters, OneDrawCallPerEmitterWithItsBlendingAndNormalBlendingAfter) {
    Particles(R"(<ParticleSystem name="light" numOfParticles="5" additive="true">
          <Param name="size" initial="4"/><Param name="alpha" initial="255"/></ParticleSystem>
        <ParticleSystem name="smoke" numOfParticles="7" additive="0">
          <Param name="size" initial="4"/><Param name="alpha" initial="255"/></ParticleSystem>)");
    for (const char* name : {"light", "smoke"}) {
        device.ClearRecords();
        Emitter e = Running(name);
        e.Update(0.01f);
        // A colour other than white is set beforehand to show that the emitter leaves opaque white
        // behind and does not restore what it found.
        device.SetColor(0x80102030);
        e.Draw(device);
        // A plain quad drawn afterwards records the blending and colour that the emitter left on
        // the device.
        device.DrawQuad(0, 0, 1, 1);
        ASSERT_EQ(device.draws.size(), 2u) << name;
        const auto& particles = device.draws[0];
        EXPECT_TRUE(particles.list);
        // Two triangles for each particle: 30 vertices for "light" and 42 for "smoke", in a single
        // list.
        EXPECT_EQ(particles.vertices.size(), size_t(6 * e.ParticleCount())) << name;
        EXPECT_TRUE(particles.blending);
        EXPECT_EQ(particles.blendMode,
                  std::string(name) == "light" ? Render::kBlendAdditive : Render::kBlendNormal);
        // Afterwards: ordinary alpha blending and opaque white.
        EXPECT_EQ(device.draws[1].blendMode, Render::kBlendNormal) << name;
        EXPECT_EQ(device.draws[1].vertices[0].color, 0xFFFFFFFFu) << name;
    }
}

TEST_F(Emitters, AParticleIsASquareOfTwiceItsSizeTurnedByItsAngleInItsTintedColour) {
    Particles(R"(<ParticleSystem name="one" numOfParticles="1">
        <Param name="x" initial="5"/><Param name="size" initial="10"/><Param name="angle" initial="90"/>
        <Param name="red" initial="300"/><Param name="green" initial="100"/><Param name="blue" initial="-20"/>
        <Param name="alpha" initial="128"/></ParticleSystem>)");
    Emitter e = Running("one", 100, 50);
    // The tint's order is red, green, blue, alpha: here green and alpha are halved.
    e.SetTint(1, 0.5f, 1, 0.5f);
    e.Update(0.01f);
    e.Draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& v = device.draws[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    // Centre (105, 50); turned a quarter to the left, the texture's lower-left corner lies at the
    // lower right, its lower-right corner at the upper right.
    EXPECT_NEAR(v[0].x, 115, 0.01f);
    // The size is the distance from the centre to a side, so a size of 10 around (105, 50) covers
    // x from 95 to 115 and y from 40 to 60.
    EXPECT_NEAR(v[0].y, 40, 0.01f);
    EXPECT_NEAR(v[1].x, 115, 0.01f);
    EXPECT_NEAR(v[1].y, 60, 0.01f);
    EXPECT_NEAR(v[5].x, 95, 0.01f);
    EXPECT_NEAR(v[5].y, 60, 0.01f);
    // Texture coordinates stay with their corner while the positions turn: the corner with u = v =
    // 1 now stands at the upper left, (95, 60).
    EXPECT_EQ(v[0].u, 0.0f);
    EXPECT_EQ(v[5].u, 1.0f);
    EXPECT_EQ(v[5].v, 1.0f);
    // Red clamped to 255, green 100 x 0.5, blue clamped to 0, alpha 128 x 0.5 (less a draw's
    // thousandth below the start value).
    EXPECT_EQ(v[0].color, 0x3FFF3100u);
}

TEST_F(Emitters, ANameReadAgainChangesWhatTheElementGivesAndEarlierEffectsKeepTheirCopy) {
    Particles(R"(<ParticleSystem name="p" numOfParticles="5" additive="false" lifeInitial="2">
        <Param name="alpha" initial="200"/></ParticleSystem>)");
    EffectsText(R"(<Effect name="before"><ParticleSystem name="p"/></Effect>)");
    Particles(
        R"(<ParticleSystem name="p" numOfParticles="7"><Param name="size" initial="3"/></ParticleSystem>)");
    EffectsText(R"(<Effect name="after"><ParticleSystem name="p"/></Effect>)");

    auto p = library.FindEmitter("p");
    EXPECT_EQ(p->numOfParticles, 7);
    // The second reading does not mention blending, life or alpha, so the values of the first one
    // stand beside the new count and size.
    EXPECT_FALSE(p->additive);
    EXPECT_EQ(p->lifeInitial, 2.0f);
    EXPECT_EQ(p->channels[Effects::kAlpha].initial, 200.0f);
    EXPECT_EQ(p->channels[Effects::kSize].initial, 3.0f);
    // An effect takes its own copy of the emitter when it is read; the later change from 5 to 7
    // does not reach "before".
    EXPECT_EQ(library.FindEffect("before")->entries[0].source->numOfParticles, 5);
    EXPECT_EQ(library.FindEffect("after")->entries[0].source->numOfParticles, 7);
}

TEST_F(Emitters, LoadingIsLoggedAndAnUnreadableFileIsAnErrorThatAddsNothing) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir / "good.xml", R"(<P><ParticleSystem name="a"/><Other name="b"/>
        <ParticleSystem numOfParticles="3"/></P>)");
    TestSupport::WriteFile(dir / "broken.xml", R"(<P><ParticleSystem name="c"></P>)");
    EXPECT_TRUE(library.LoadParticles(dir / "good.xml"));
    EXPECT_FALSE(library.LoadParticles(dir / "broken.xml"));
    EXPECT_FALSE(library.LoadParticles(dir / "missing.xml"));
    EXPECT_FALSE(library.LoadEffects(dir / "missing.xml"));
    // Only "a" gets in: the element of another name and the system without a name are passed over,
    // and the broken file leaves nothing behind.
    EXPECT_EQ(library.Emitters().size(), 1u);
    EXPECT_TRUE(library.FindEmitter("a"));

    const std::string text = log.Text();
    const size_t label = text.find("Color = DarkBlue Face = Verdana>Load particles : ");
    ASSERT_NE(label, std::string::npos);
    // Both searches finding the same place means that the path is not mentioned before the label.
    EXPECT_EQ(text.find(dir / "good.xml"), text.find(dir / "good.xml", label));
    // The label is written even though the effects file could not be opened.
    EXPECT_NE(text.find("Color = DarkBlue Face = Verdana>Load effects"), std::string::npos);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].title, "Particles file load error");
    // The offset counts from zero within the file: the 30th is the P of the closing tag that meets
    // the open ParticleSystem.
    EXPECT_EQ(errors[0].detail, dir / "broken.xml: Start-end tags mismatch at offset 30");
    EXPECT_EQ(errors[1].detail, dir / "missing.xml: cannot be opened");
    EXPECT_EQ(errors[2].title, "Effects file load error");
}
