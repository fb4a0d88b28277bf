#include "game/screens/menu/KestrelLogo.h"

#include "../../gui/GuiFixture.h"
#include "gui/FrameHook.h"
#include "render/Texture.h"

#include <memory>
#include <string>
#include <vector>

using Screens::KestrelLogo;
using Screens::LogoFade;

namespace {

std::unique_ptr<Render::PaddedTexture> Picture(int w, int h) {
    auto p = std::make_unique<Render::PaddedTexture>();
    p->imageWidth = w;
    p->imageHeight = h;
    p->textureWidth = 256;
    p->textureHeight = 64;
    return p;
}

TEST(LogoFadeTest, AFadeTakesASeventhOfASecond) {
    auto normal = Picture(10, 10), active = Picture(10, 10);
    LogoFade fade(normal.get());
    fade.Request(active.get());
    fade.Update(0.1f);
    EXPECT_EQ(fade.Current(), normal.get());
    EXPECT_NEAR(fade.Blend(), 0.3f, 1e-5f);
    fade.Update(0.0428f); // 0.1428 s: just short of 1/7
    EXPECT_EQ(fade.Current(), normal.get());
    fade.Update(0.0004f);
    EXPECT_EQ(fade.Current(), active.get());
    EXPECT_TRUE(fade.Pending().empty());
    EXPECT_FLOAT_EQ(fade.Blend(), 1.0f);
}

TEST(LogoFadeTest, QuickMovesQueueAtMostOneEntryPerPicture) {
    auto normal = Picture(10, 10), active = Picture(10, 10);
    LogoFade fade(normal.get());
    fade.Request(normal.get()); // already shown, nothing pending: nothing to do
    EXPECT_TRUE(fade.Pending().empty());
    for (int i = 0; i < 5; ++i) {
        fade.Request(active.get());
        fade.Request(normal.get());
    }
    // On, off, on, off...: the queue holds active then normal, never more.
    EXPECT_EQ(fade.Pending(), (std::vector<Render::PaddedTexture*>{active.get(), normal.get()}));
    fade.Request(active.get()); // back on: the entries from the first "active" on are dropped
    EXPECT_EQ(fade.Pending(), (std::vector<Render::PaddedTexture*>{active.get()}));
    fade.Update(0.05f);
    const float blend = fade.Blend();
    // Leaving before the active picture is in: it still fades in, then back, with no jump.
    fade.Request(normal.get());
    EXPECT_FLOAT_EQ(fade.Blend(), blend);
    fade.Update(0.1f);
    EXPECT_EQ(fade.Current(), active.get());
    fade.Update(1.0f / 7 + 0.001f);
    EXPECT_EQ(fade.Current(), normal.get());
    EXPECT_TRUE(fade.Pending().empty());
}

class KestrelLogoTest : public GuiFixture {
protected:
    std::unique_ptr<KestrelLogo> Make(bool withActive, const std::string& url = "https://zephyra.example/") {
        auto logo = std::make_unique<KestrelLogo>("Logo", Core::Point(20, 100), Picture(120, 40),
                                                  withActive ? Picture(120, 40) : nullptr, url);
        logo->SetOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
        return logo;
    }
    void Click(KestrelLogo& logo, Core::Point p) {
        logo.MouseMove(p);
        logo.MouseDown(p);
        logo.MouseUp(p);
    }
    // The alphas of the quads drawn by one Draw.
    std::vector<int> DrawnAlphas(KestrelLogo& logo) {
        device.ClearRecords();
        logo.Draw();
        std::vector<int> alphas;
        for (const auto& d : device.draws) {
            alphas.push_back(int(d.vertices[0].color >> 24));
        }
        return alphas;
    }
    std::vector<std::string> opened;
};

TEST_F(KestrelLogoTest, AClickOnTheLogoOpensItsAddressAndAClickBesideItDoesNot) {
    auto logo = Make(true);
    // Placed at (20, 600 - 100) in the normal picture's size; its edges count as inside.
    EXPECT_EQ(logo->AbsX(), 20);
    EXPECT_EQ(logo->AbsY(), 500);
    EXPECT_EQ(logo->Width(), 120);
    Click(*logo, Core::Point(140, 540));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://zephyra.example/"}));
    Click(*logo, Core::Point(141, 520));
    EXPECT_EQ(opened.size(), 1u);
    // Pressed on it but released beside it: nothing opens.
    logo->MouseMove(Core::Point(30, 510));
    logo->MouseDown(Core::Point(30, 510));
    logo->MouseMove(Core::Point(300, 300));
    logo->MouseUp(Core::Point(300, 300));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(KestrelLogoTest, WithoutBothPicturesOrWithoutAnAddressNothingOpens) {
    auto halfLogo = Make(false);
    EXPECT_EQ(halfLogo->Fade(), nullptr);
    Click(*halfLogo, Core::Point(30, 510));
    auto noLink = Make(true, "");
    Click(*noLink, Core::Point(30, 510));
    EXPECT_TRUE(opened.empty());
    // The logo without a link still fades under the pointer.
    ASSERT_NE(noLink->Fade(), nullptr);
    EXPECT_EQ(noLink->Fade()->Pending().size(), 1u);
}

TEST_F(KestrelLogoTest, TheFrameHookCrossFadesThePicturesUnderThePointer) {
    auto logo = Make(true);
    EXPECT_EQ(Gui::CurrentFrameHook(), logo.get());
    EXPECT_EQ(DrawnAlphas(*logo), (std::vector<int>{255}));
    logo->MouseMove(Core::Point(30, 510));
    Gui::CurrentFrameHook()->FrameUpdate(0.1f); // blend 0.3: the active picture is mostly in
    EXPECT_EQ(DrawnAlphas(*logo), (std::vector<int>{255, 76}));
    Gui::CurrentFrameHook()->FrameUpdate(0.05f);
    EXPECT_EQ(logo->Fade()->Current(), logo->ActivePicture());
    EXPECT_EQ(DrawnAlphas(*logo), (std::vector<int>{255}));
    logo.reset();
    EXPECT_EQ(Gui::CurrentFrameHook(), nullptr);
}

} // namespace
