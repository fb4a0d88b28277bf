#include "gui/Widget.h"

#include "core/ScreenSize.h"
#include "effects/ParticleEffect.h"
#include "unit/gui/GuiFixture.h"

#include <gtest/gtest.h>

using Core::Color;
using Core::Point;
using Gui::Widget;

namespace {

using WidgetBase = GuiFixture;

// A widget placed by its file position, as the factory places top-level widgets.
std::unique_ptr<Widget> At(const std::string& name, int fileX, int fileY, int w, int h) {
    return std::make_unique<Widget>(name, fileX, Core::kScreenHeight - fileY, w, h);
}

// An effect of one still particle of size `size` at (x, y) of its owner.
std::unique_ptr<Effects::ParticleEffect> DotEffect(float x, float y, float size) {
    auto dot = std::make_shared<Effects::EmitterTemplate>();
    dot->numOfParticles = 1;
    dot->channels[Effects::kSize].initial = size;
    dot->channels[Effects::kAlpha].initial = 255;
    Effects::EffectTemplate source;
    source.entries.push_back({dot, "dot"});
    auto effect = std::make_unique<Effects::ParticleEffect>(source);
    effect->posX = x;
    effect->posY = y;
    effect->Reset();
    effect->Update(0.01f);
    return effect;
}

struct DrawingWidget : Widget {
    using Widget::Widget;
    int draws = 0;
    void Draw() override {
        if (visible_) {
            ++draws;
        }
    }
};

} // namespace

TEST_F(WidgetBase, HitTestOfRectangleInsetAndMask) {
    // File position (100, 200), height 50: y up from 400 to 450, rows 150 to 200 from the top.
    auto w = At("w", 100, 200, 80, 50);
    EXPECT_EQ(w->AbsY(), 400);
    for (int row : {150, 175, 200}) {
        EXPECT_TRUE(w->HitTest(Point(120, 600 - row))) << row;
    }
    EXPECT_FALSE(w->HitTest(Point(120, 600 - 149)));
    EXPECT_FALSE(w->HitTest(Point(120, 600 - 201)));
    EXPECT_TRUE(w->HitTest(Point(100, 400)));
    EXPECT_TRUE(w->HitTest(Point(180, 450)));

    w->SetInset(5);
    EXPECT_FALSE(w->HitTest(Point(103, 420)));
    EXPECT_TRUE(w->HitTest(Point(105, 420)));
    EXPECT_FALSE(w->HitTest(Point(176, 420)));

    // A mask decides inside the rectangle; the inset does not apply then.
    std::vector<uint8_t> samples(80 * 50, 0);
    samples[size_t(10 * 80 + 2)] = 200; // local (2, 10)
    samples[size_t(10 * 80 + 3)] = 201; // local (3, 10)
    w->SetMask(std::make_unique<Gui::InputMask>(80, 50, samples));
    EXPECT_FALSE(w->HitTest(Point(102, 410)));
    EXPECT_TRUE(w->HitTest(Point(103, 410)));
    // Outside the rectangle no sample counts; the rectangle edge (local 80) lies outside the mask.
    EXPECT_FALSE(w->HitTest(Point(180, 410)));
    w->SetMaskThreshold(201);
    EXPECT_FALSE(w->HitTest(Point(103, 410)));
}

TEST_F(WidgetBase, PressRules) {
    auto plain = At("plain", 0, 100, 50, 50);
    auto still = At("still", 0, 100, 50, 50);
    still->SetStatic(true);
    EXPECT_FALSE(still->MouseDown(Point(10, 510)));
    EXPECT_FALSE(still->Pressed());
    EXPECT_TRUE(plain->MouseDown(Point(10, 510)));
    EXPECT_TRUE(plain->Pressed());
    EXPECT_EQ(cursors.Current(), Gui::CursorSet::kPress);

    // A child that takes the press leaves the parent unpressed.
    auto parent = At("parent", 0, 100, 100, 100);
    auto child = At("child", 0, 100, 20, 20);
    parent->AddChild(child.get());
    child->SetRelative(10, 10);
    child->FollowParent();
    EXPECT_TRUE(parent->MouseDown(Point(15, 515)));
    EXPECT_TRUE(child->Pressed());
    EXPECT_FALSE(parent->Pressed());
    // A child taking a press outside the parent still answers true.
    child->SetRelative(300, -200);
    parent->MouseUp(Point(0, 0));
    ASSERT_EQ(child->AbsY(), 300);
    EXPECT_FALSE(child->Pressed());
    EXPECT_TRUE(parent->MouseDown(Point(305, 305)));
    EXPECT_FALSE(parent->Pressed());
}

TEST_F(WidgetBase, DragIsClampedToTheScreenAndFrozenWidgetsStay) {
    auto w = At("w", 100, 200, 80, 50);
    ASSERT_TRUE(w->MouseDown(Point(110, 410)));
    w->MouseMove(Point(160, 430));
    EXPECT_EQ(w->AbsX(), 150);
    EXPECT_EQ(w->AbsY(), 420);
    w->MouseMove(Point(2000, 430));
    EXPECT_EQ(w->AbsX(), 800 - 80);
    // The anchor moved with the correction: going back left moves at once.
    w->MouseMove(Point(1990, 430));
    EXPECT_EQ(w->AbsX(), 710);
    w->MouseMove(Point(1990, -500));
    EXPECT_EQ(w->AbsY(), 0);
    EXPECT_TRUE(w->HitTest(Point(715, 0)));
    w->MouseUp(Point(1990, -500));
    w->MouseMove(Point(0, 0));
    EXPECT_EQ(w->AbsX(), 710);

    auto frozen = At("f", 100, 200, 80, 50);
    frozen->SetFreeze(true);
    ASSERT_TRUE(frozen->MouseDown(Point(110, 410)));
    frozen->MouseMove(Point(300, 300));
    EXPECT_EQ(frozen->AbsX(), 100);
}

TEST_F(WidgetBase, HoverAsksForTheActiveCursor) {
    auto w = At("w", 0, 100, 50, 50);
    w->MouseMove(Point(10, 510));
    EXPECT_TRUE(w->MouseOver());
    EXPECT_EQ(cursors.Current(), Gui::CursorSet::kActive);
    cursors.SetNormalCursor();
    w->SetHoverCursor(false);
    w->MouseMove(Point(10, 510));
    EXPECT_EQ(cursors.Current(), Gui::CursorSet::kNormal);
    w->MouseMove(Point(100, 100));
    EXPECT_FALSE(w->MouseOver());
}

TEST_F(WidgetBase, SetColorReachesChildrenButNotGrandchildren) {
    auto a = At("a", 0, 100, 50, 50), b = At("b", 0, 100, 50, 50), c = At("c", 0, 100, 50, 50);
    a->AddChild(b.get());
    b->AddChild(c.get());
    a->SetColor(Color(1, 2, 3, 4));
    EXPECT_EQ(a->GetColor(), Color(1, 2, 3, 4));
    EXPECT_EQ(b->GetColor(), Color(1, 2, 3, 4));
    EXPECT_EQ(c->GetColor(), Color());
}

TEST_F(WidgetBase, SetPositionMovesDirectChildren) {
    auto a = At("a", 0, 100, 50, 50), b = At("b", 0, 100, 10, 10);
    a->AddChild(b.get());
    b->SetRelative(5, 7);
    a->SetPosition(Point(100, 200));
    EXPECT_EQ(a->AbsX(), 100);
    EXPECT_EQ(a->AbsY(), 400);
    EXPECT_EQ(b->AbsX(), 105);
    EXPECT_EQ(b->AbsY(), 407);
    EXPECT_TRUE(a->HitTest(Point(100, 400)));
}

TEST_F(WidgetBase, DrawTreeOfAHiddenWidgetStillDrawsChildrenAndEffects) {
    DrawingWidget parent("p", 30, 40, 10, 10), child("c", 0, 0, 10, 10);
    parent.AddChild(&child);
    parent.OwnedEffects().Adopt(DotEffect(5, 6, 2));
    parent.SetVisible(false);
    device.SetScreenTransforms();
    device.SetColor(0x12345678);
    Render::Matrix before = device.Transform(Render::kWorld);
    device.ClearRecords();
    parent.DrawTree();
    EXPECT_EQ(parent.draws, 0);
    EXPECT_EQ(child.draws, 1);
    // The particle's quad, from the widget's corner: its lower-left corner at (30 + 5 - 2, 40 + 6 - 2).
    ASSERT_EQ(device.draws.size(), 1u);
    float x = 0, y = 0;
    device.draws[0].Placed(0, x, y);
    EXPECT_NEAR(x, 33.0f, 0.01f);
    EXPECT_NEAR(y, 44.0f, 0.01f);
    EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);
    // The effects were drawn translated to the widget and the transform restored.
    EXPECT_TRUE(device.Transform(Render::kWorld) == before);
}

TEST_F(WidgetBase, AddEffectWithoutParticleEffectsGivesNothing) {
    Widget w("w");
    EXPECT_EQ(w.AddEffect("Sparks"), nullptr);
    EXPECT_EQ(w.EffectCount(), 0u);
}
