#include "ResourceTestSupport.h"
#include "render/Texture.h"
#include "resources/FrameSequence.h"
#include "resources/ResourceManager.h"
#include "resources/SequencePlayer.h"
#include "resources/SheetAnimation.h"
#include "support/ScopedServices.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using Resources::SheetAnimation;

namespace {

// Frame times and steps that float adds up exactly.
constexpr float kFrameTime = 0.25f;

// A 256 by 128 sheet of 64 by 64 frames has four columns and two rows, so frames 0 to 7. The
// animation is given the sheet's address, so the sheet is declared first and outlives it.
struct SheetTest : ::testing::Test {
    Render::PaddedTexture sheet;
    SheetAnimation animation;

    SheetTest() {
        sheet.textureWidth = 256;
        sheet.textureHeight = 128;
        animation.SetSheet(&sheet, 64, 64, 8);
        animation.SetFrameTime(kFrameTime);
    }

    // The frame after each of `updates` updates of one frame time, the first only starting
    // the clock.
    std::vector<int> Run(int updates) {
        std::vector<int> frames;
        for (int i = 0; i < updates; ++i) {
            animation.Update(kFrameTime);
            frames.push_back(animation.CurrentFrame());
        }
        return frames;
    }
};

} // namespace

TEST_F(SheetTest, PlayModesStepThroughTheRange) {
    using V = std::vector<int>;
    // The first number in each list is the starting frame, since the first update moves nothing.
    // Ping-pong turns without repeating the end frame: 3 is followed by 2. A run that ends goes to
    // the first frame of its range, in reverse too: reverse ping-pong over 0..2 gives 2, 1, 0, 1,
    // 2 and then 0.
    const struct {
        const char* name;
        int mode, first, last;
        V frames;
        bool playingAfter;
    } cases[] = {
        {"forward once", 0, 0, 3, V{0, 1, 2, 3, 0, 0}, false},
        {"loop over 2..5", SheetAnimation::kLoop, 2, 5, V{2, 3, 4, 5, 2, 3}, true},
        {"ping-pong loop", SheetAnimation::kPingPong | SheetAnimation::kLoop, 0, 3, V{0, 1, 2, 3, 2, 1, 0, 1},
         true},
        {"reverse once", SheetAnimation::kReverse, 0, 3, V{3, 2, 1, 0, 0}, false},
        {"reverse loop", SheetAnimation::kReverse | SheetAnimation::kLoop, 0, 3, V{3, 2, 1, 0, 3, 2}, true},
        {"ping-pong once", SheetAnimation::kPingPong, 0, 2, V{0, 1, 2, 1, 0, 0}, false},
        {"reverse ping-pong", SheetAnimation::kReverse | SheetAnimation::kPingPong, 0, 2, V{2, 1, 0, 1, 2, 0},
         false},
    };
    // One animation serves all cases, so Play(true) has to restart it: the loop over 2..5 is left
    // running at frame 3, and the next case must still begin at 0. Range and mode come first
    // because they decide the starting frame.
    for (const auto& c : cases) {
        animation.SetRange(c.first, c.last);
        animation.SetPlayMode(c.mode);
        animation.Play(true);
        EXPECT_EQ(Run(int(c.frames.size())), c.frames) << c.name;
        EXPECT_EQ(animation.IsPlaying(), c.playingAfter) << c.name;
    }
}

TEST_F(SheetTest, TheFirstUpdateAfterPlayOnlyStartsTheClock) {
    animation.SetRange(0, 7);
    animation.SetPlayMode(SheetAnimation::kLoop);
    animation.Play(true);
    // However long, this step is not counted. The next one covers three frame times and moves
    // three frames at once, and half a frame time after that is too short to move on.
    animation.Update(100.0f);
    EXPECT_EQ(animation.CurrentFrame(), 0);
    animation.Update(3 * kFrameTime);
    EXPECT_EQ(animation.CurrentFrame(), 3);
    animation.Update(kFrameTime / 2);
    EXPECT_EQ(animation.CurrentFrame(), 3);

    // Stopped or without a frame time, nothing moves.
    animation.Play(false);
    // Two updates are needed, as the first after Play might only start the clock and would prove
    // nothing. Stopping has also taken the animation from frame 3 back to 0.
    animation.Update(1.0f);
    animation.Update(1.0f);
    EXPECT_EQ(animation.CurrentFrame(), 0);
    animation.SetFrameTime(0);
    animation.Play(true);
    animation.Update(1.0f);
    animation.Update(1.0f);
    EXPECT_EQ(animation.CurrentFrame(), 0);
}

TEST_F(SheetTest, ATinyFrameTimeCannotHoldAnUpdateForEver) {
    animation.SetRange(0, 7);
    animation.SetPlayMode(SheetAnimation::kLoop);
    // 1000 seconds would be about 1e33 frames, and taking 1e-30 from 1000 in float leaves 1000, so
    // a loop that subtracts one frame time per step would never end. Which frame comes out is left
    // open; it only has to lie in the range.
    animation.SetFrameTime(1e-30f);
    animation.Play(true);
    animation.Update(0);
    animation.Update(1000.0f);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_GE(animation.CurrentFrame(), 0);
    EXPECT_LE(animation.CurrentFrame(), 7);
}

TEST_F(SheetTest, FramesRunInRowsFromTheTopOfTheSheet) {
    animation.SetRange(0, 7);
    // The column is the frame modulo 4 and the row is the frame divided by 4. V1 is the upper edge
    // and V falls down the sheet, so frame 5, in column 1 of row 1, has U0 0.25 and V1 0.5. A
    // frame covers 64/256 of the width and 64/128 of the height.
    const struct {
        int frame;
        float u0, v1;
    } cases[] = {
        {0, 0.0f, 1.0f},
        {3, 0.75f, 1.0f},
        {4, 0.0f, 1.0f - 64.0f / 128}, // second row, column 0
        {5, 0.25f, 0.5f},
    };
    for (const auto& c : cases) {
        animation.SetFrame(c.frame);
        EXPECT_FLOAT_EQ(animation.U0(), c.u0) << c.frame;
        EXPECT_FLOAT_EQ(animation.U1(), c.u0 + 0.25f) << c.frame;
        EXPECT_FLOAT_EQ(animation.V1(), c.v1) << c.frame;
        EXPECT_FLOAT_EQ(animation.V0(), c.v1 - 0.5f) << c.frame;
    }
    // Numbers outside the range are mapped in: the remainder by last + 1, moved up by first
    // when it falls below the range.
    animation.SetFrame(9);
    // The range ends at 7, so 9 % 8 gives 1.
    EXPECT_EQ(animation.CurrentFrame(), 1);
    animation.SetRange(2, 5);
    animation.SetFrame(0);
    // 0 % 6 is 0, which is below 2, so first is added.
    EXPECT_EQ(animation.CurrentFrame(), 2);
    animation.SetFrame(-1);
    // The remainder keeps its sign in C++: -1 % 6 is -1, and adding 2 gives 1.
    EXPECT_EQ(animation.CurrentFrame(), 1);
    animation.SetRange(0, 5);
    animation.SetFrame(-1);
    // With first at 0, -1 counts back from the end to the last frame.
    EXPECT_EQ(animation.CurrentFrame(), 5);
}

TEST_F(SheetTest, DrawIsTheCurrentFrameAtItsPixelSize) {
    Render::RecordingRenderDevice device;
    TestSupport::ScopedServices scoped;
    Core::services().renderDevice = &device;
    animation.SetRange(0, 7);
    animation.SetFrame(5);
    animation.Draw(Core::Point(10, 20));
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& v = device.draws[0].vertices;
    EXPECT_EQ(v[0].x, 10);
    EXPECT_EQ(v[0].y, 20);
    EXPECT_EQ(v[3].x, 74);
    EXPECT_EQ(v[3].y, 84);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[3].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[3].v, 0.5f);
}

TEST(SheetDescriptorTest, AttributesOfTheResourceItem) {
    ResourceFolder folder;
    folder.WritePng("sheet.png", 256, 256);
    Resources::ResourceManager resources;
    folder.Write("res.xml",
                 R"(<Resources><Textures2D><texture2D id="s" path="sheet.png" upload="false"/></Textures2D>
        <Animations>
          <animation id="a" texture="#s"><frames width="64" height="64" count="6" first="2" last="40"/>
            <playback forward="false" pingpong="1" fps="4" play="false"/><other fps="99"/></animation>
          <animation id="b" texture="#s"><frames width="64" height="64" count="6" first="6"/>
            <playback forward="true" loop="yes"/></animation>
          <animation id="c" texture="sheet.png"><frames width="32" height="32" count="4" first="-1" last="2"/></animation>
        </Animations></Resources>)");
    ASSERT_TRUE(resources.LoadResource("res.xml"));
    const SheetAnimation* a = resources.FindAnimation("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->First(), 2);
    EXPECT_EQ(a->Last(), 5); // the smaller of 40 and count - 1
    // forward="false" sets reverse, and "1" counts as true for pingpong.
    EXPECT_EQ(a->Mode(), SheetAnimation::kReverse | SheetAnimation::kPingPong);
    EXPECT_EQ(a->Delta(), -1);
    EXPECT_EQ(a->CurrentFrame(), 5); // reverse starts at last
    EXPECT_FALSE(a->IsPlaying());
    // 4 fps is 1/4 second a frame; the fps of the unrelated element "other" is ignored.
    EXPECT_FLOAT_EQ(a->FrameTime(), 0.25f);

    const SheetAnimation* b = resources.FindAnimation("b");
    EXPECT_EQ(b->First(), 0); // above count - 1
    EXPECT_EQ(b->Last(), 0);  // no "last": stays 0
    EXPECT_EQ(b->Mode(), 0);  // "yes" is not true
    // Without a play attribute the animation runs, but without fps its frame time is 0, so it does
    // not advance.
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_FLOAT_EQ(b->FrameTime(), 0.0f);

    // A sheet given by file is loaded and uploaded at once.
    const SheetAnimation* c = resources.FindAnimation("c");
    ASSERT_NE(c->Texture(), nullptr);
    EXPECT_NE(c->Texture()->handle, 0u);
    // A first of -1 is raised to 0, so U1 is the right edge of frame 0, 32 pixels into the sheet.
    EXPECT_EQ(c->First(), 0);
    EXPECT_FLOAT_EQ(c->U1(), 32.0f / 256);
}

TEST(FrameSequenceTest, FileNamesArePaddedBelowTen) {
    // The last three arguments are the count, the first number and the step. A file's number is
    // first + index * step: 8 + 2 * 1 = 10, and 0 + 2 * 50 = 100. Only numbers below ten get a
    // leading zero.
    Resources::FrameSequence fish("anim\\", "fish", "png", 3, 1, 1);
    EXPECT_EQ(fish.FileName(0), "anim\\fish01.png");
    EXPECT_EQ(fish.FileName(2), "anim\\fish03.png");
    Resources::FrameSequence late("", "f", "jpg", 3, 8, 1);
    EXPECT_EQ(late.FileName(1), "f09.jpg");
    EXPECT_EQ(late.FileName(2), "f10.jpg");
    Resources::FrameSequence stepped("", "s", "png", 3, 0, 50);
    EXPECT_EQ(stepped.FileName(0), "s00.png");
    EXPECT_EQ(stepped.FileName(2), "s100.png");
    // An index outside 0 to count - 1 gives null.
    EXPECT_EQ(stepped.Frame(3), nullptr);
    EXPECT_EQ(stepped.Frame(-1), nullptr);
    EXPECT_TRUE(stepped.Frame(0)->smooth);
}

TEST(FrameSequenceTest, UploadDecodesEveryFrameAndReleaseFreesThem) {
    ResourceFolder folder;
    folder.WritePng("a/x08.png", 3, 3);
    folder.WritePng("a/x09.png", 5, 2);
    Resources::FrameSequence sequence("a/", "x", "png", 3, 8);
    sequence.Upload();
    EXPECT_EQ(sequence.Frame(1)->imageWidth, 5);
    // The width of 5 is padded to the next power of two, 8; the height of 2 already is one.
    EXPECT_EQ(sequence.Frame(1)->textureWidth, 8);
    EXPECT_EQ(sequence.Frame(1)->textureHeight, 2);
    EXPECT_TRUE(sequence.Frame(1)->image.hasAlpha);
    EXPECT_EQ(sequence.Frame(2)->handle, 0u); // "x10.png" is missing: an empty frame
    EXPECT_EQ(folder.device.createdTextures.size(), 2u);
    sequence.Release();
    // Only the two frames that had a texture are released, and handles return to 0.
    EXPECT_EQ(folder.device.releasedTextures.size(), 2u);
    EXPECT_EQ(sequence.Frame(0)->handle, 0u);
}

TEST(FrameSequenceTest, FrameCountsOutsideTheLimitAreRefused) {
    pugi::xml_document doc;
    doc.load_string(R"(<r><a id="big" path="" prefix="p" format="png" keys="100000"/>
                       <a id="neg" path="" prefix="p" format="png" keys="-1"/>
                       <a id="ok" path="" prefix="p" format="png" keys="0"/></r>)");
    auto it = doc.child("r").children().begin();
    EXPECT_EQ(Resources::FrameSequence::FromElement(*it++), nullptr);
    EXPECT_EQ(Resources::FrameSequence::FromElement(*it++), nullptr);
    // Zero frames is a valid, empty sequence; only negative and very large counts give null.
    auto ok = Resources::FrameSequence::FromElement(*it);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Count(), 0);
}

TEST(SequencePlayerTest, ShowsTheFrameTheTimeHasReachedAndFinishesPastTheEnd) {
    Resources::FrameSequence sequence("", "f", "png", 5);
    std::vector<int> shown;
    Resources::SequencePlayer player(sequence, 0.1f, [&](Render::PaddedTexture& frame, int index) {
        // The callback receives the sequence's own frame, not a copy.
        EXPECT_EQ(&frame, sequence.Frame(index));
        shown.push_back(index);
    });
    player.Update(0.35f); // shows frame 0, then the clock is at 0.35
    // Each update shows the frame for the time so far and then adds its step. This one finds 0.35
    // and shows frame 3; the next finds 0.45 and shows 4.
    player.Update(0.1f);
    EXPECT_EQ(shown.back(), 3);
    player.Update(0.1f);
    EXPECT_EQ(shown.back(), 4);
    EXPECT_FALSE(player.IsFinished());
    player.Update(0.1f); // 0.55: past the last frame
    EXPECT_TRUE(player.IsFinished());
    // The finishing update still shows the last frame, hence the second 4. This is checked before
    // the looping player adds to the same list.
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 4, 4}));

    Resources::SequencePlayer looping(
        sequence, 0.1f, [&](Render::PaddedTexture&, int index) { shown.push_back(index); }, true);
    looping.Update(0.55f);
    // The clock is at 0.55, past five frames of 0.1, so the last frame is shown while the player
    // starts over.
    looping.Update(0.1f);
    EXPECT_FALSE(looping.IsFinished());
    EXPECT_EQ(shown.back(), 4);
    looping.Update(0.1f);
    EXPECT_EQ(shown.back(), 1); // started over
}

TEST(SequencePlayerTest, AnEmptySequenceFinishesAtOnce) {
    Resources::FrameSequence empty("", "f", "png", 0);
    int calls = 0;
    Resources::SequencePlayer player(empty, 0.1f, [&](Render::PaddedTexture&, int) { ++calls; });
    player.Update(0.1f);
    EXPECT_TRUE(player.IsFinished());
    EXPECT_EQ(calls, 0);
    Resources::FrameSequence one("", "f", "png", 1);
    // With a frame time of 0 the single frame is still shown once, and the same update finishes
    // the player.
    Resources::SequencePlayer still(one, 0.0f, [&](Render::PaddedTexture&, int) { ++calls; });
    still.Update(0.1f);
    EXPECT_TRUE(still.IsFinished());
    EXPECT_EQ(calls, 1);
}

TEST(SequencePlayerTest, PlayRequestsSplitAtAnyOfTheSeparators) {
    // The name is the first piece between separators and the frame time the second. A missing or
    // non-numeric time gives 0, but a request without a name is refused.
    const struct {
        const char* data;
        bool ok;
        const char* name;
        float frameTime;
    } cases[] = {
        {"fish 0.1", true, "fish", 0.1f},    {"fish/0.05", true, "fish", 0.05f},
        {"(fish, 0.2)", true, "fish", 0.2f}, {"fish\t:0.5", true, "fish", 0.5f},
        {"fish", true, "fish", 0.0f},        {" / ", false, "", 0.0f},
        {"fish abc", true, "fish", 0.0f},
    };
    for (const auto& c : cases) {
        std::string name;
        // Starting at -1 shows that a result of 0 was really written by the parser.
        float frameTime = -1;
        EXPECT_EQ(Resources::ParsePlayRequest(c.data, name, frameTime), c.ok) << c.data;
        if (c.ok) {
            EXPECT_EQ(name, c.name) << c.data;
            EXPECT_FLOAT_EQ(frameTime, c.frameTime) << c.data;
        }
    }
}
