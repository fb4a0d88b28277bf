#include "game/screens/splash/MediaText.h"

#include "../../gui/GuiFixture.h"
#include "core/Log.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/splash/SplashMediaText.h"
#include "render/Font.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

using Screens::MediaText;
using Screens::SplashMediaText;

namespace {

// A font "F" of height 20 whose letters "a" and "b" are 8 wide and advance 10 units; the GUI
// services draw into a recorder and the log goes to a file of the test's own.
class MediaTextTest : public GuiFixture {
protected:
    MediaTextTest() {
        Core::services().fonts = &fonts;
        Render::FontDescription d;
        EXPECT_TRUE(
            Render::ParseFontDescription("ascent = 16\ndescent = 4\nheight = 20\nxOffset = 0\nyOffset = 0\n"
                                         "numChars = 2\nchar = 97; A = 0; B = 8; C = 0; x = 0; y = 0;\n"
                                         "char = 98; A = 0; B = 8; C = 0; x = 8; y = 0;\n",
                                         1.0f, d));
        d.name = "F";
        fonts.RegisterFont(std::move(d), 2.0f, -100);
        log.Open(dir / "log.htm", true);
        Core::services().log = &log;
    }

    // A widget over a file of `contents` (none at all when `contents` is null).
    std::unique_ptr<SplashMediaText> Widget(const char* contents) {
        const std::string path = dir / "mediaText.xml";
        if (contents) {
            TestSupport::WriteFile(path, contents);
        }
        return std::make_unique<SplashMediaText>("Media", path, controllers);
    }
    void Run(float seconds, float dt = 0.02f) {
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) {
            if (controllers.IsDirty()) {
                controllers.Commit();
            }
            controllers.Update(dt);
        }
    }
    std::string LogText() {
        log.Close();
        return TestSupport::ReadFile(dir / "log.htm");
    }

    TestSupport::TempDir dir;
    Render::FontTable fonts;
    Core::Log log;
    // Two lines of two letters: "ab" over "ba".
    static constexpr const char* kTwoLines =
        R"(<Root><MediaText><Text><text text="ab&#10;ba" font="F"/></Text></MediaText></Root>)";
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

TEST_F(MediaTextTest, TheAlphaCurveRunsThroughItsKeysAndStaysInRange) {
    const int keys[MediaText::kCurveKeys] = {0, 255, 255, 255, 240, 220, 180, 0};
    for (int k = 0; k < MediaText::kCurveKeys; ++k) {
        EXPECT_NEAR(MediaText::Curve(float(k) / 7), float(keys[k]), 1e-3f) << k;
    }
    EXPECT_EQ(MediaText::Curve(-0.01f), 0);
    EXPECT_EQ(MediaText::Curve(1.01f), 0);
    for (float q = 0; q <= 1; q += 0.001f) {
        EXPECT_GE(MediaText::Curve(q), 0);
        EXPECT_LE(MediaText::Curve(q), 255);
    }
}

TEST_F(MediaTextTest, TheTextAdvancesAtAFifthPerSecondAndPlaysAgainAfterFiveSeconds) {
    auto widget = Widget(kTwoLines);
    MediaText& text = widget->Text();
    ASSERT_EQ(text.LetterCount(), 4);
    Run(2.5f);
    EXPECT_NEAR(text.Progress(), 0.5f, 1e-4f);
    // A long frame counts in full.
    Run(0.5f, 0.5f);
    EXPECT_NEAR(text.Progress(), 0.6f, 1e-4f);
    Run(2.0f);
    EXPECT_LT(text.Progress(), 1.0f);
    EXPECT_NEAR(std::min(text.Progress(), 1 - text.Progress()), 0.0f, 1e-3f);
    // The next pass plays as the first did.
    Run(0.4f);
    const int again = text.LetterAlpha(0);
    EXPECT_NEAR(text.Progress(), 0.08f, 1e-3f);
    EXPECT_GT(again, 0);
    // The controller never finishes while the widget lives, and goes with it.
    EXPECT_EQ(controllers.ActiveCount(), 1u);
    widget.reset();
    Run(0.04f);
    EXPECT_EQ(controllers.ActiveCount() + controllers.PendingCount(), 0u);
}

TEST_F(MediaTextTest, LettersComeInOneAfterAnotherRiseIntoPlaceAndDriftAwayAtTheEnd) {
    MediaText text;
    ASSERT_TRUE(text.LoadText(kTwoLines, "t.xml"));
    const int n = text.LetterCount();
    const float span = 1 - MediaText::kStagger;
    // Just after the start only the first letter shows, rising from below.
    text.Advance(0.1f);
    EXPECT_GT(text.LetterAlpha(0), 0);
    EXPECT_EQ(text.LetterAlpha(n - 1), 0);
    EXPECT_LT(text.LetterLift(0), -MediaText::kRise / 2);
    // While they come in, no letter is brighter than the one before it.
    for (int i = 1; i < n; ++i) {
        EXPECT_LE(text.LetterAlpha(i), text.LetterAlpha(i - 1)) << i;
    }
    // Once the last letter has faded in, every letter is whole and in its place.
    text.Advance((MediaText::kStagger + span / 7 + 0.01f) / MediaText::kPace - 0.1f);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(text.LetterAlpha(i), 255) << i;
        EXPECT_FLOAT_EQ(text.LetterLift(i), 0.0f) << i;
    }
    // At the end of the pass every letter has faded out, the first one having drifted up
    // the whole way.
    text.Advance((0.9999f - text.Progress()) / MediaText::kPace);
    for (int i = 0; i < n; ++i) {
        EXPECT_LE(text.LetterAlpha(i), 1) << i;
    }
    EXPECT_NEAR(text.LetterLift(0), MediaText::kDrift, 0.01f);
}

TEST_F(MediaTextTest, TheBlockIsDrawnCentredOnItsAnchorLetterByLetter) {
    auto widget = Widget(kTwoLines);
    // Before anything has advanced, nothing shows.
    widget->Draw();
    EXPECT_TRUE(device.draws.empty());
    Run(1.6f); // every letter whole (see above)
    device.SetScreenTransforms();
    widget->Draw();
    // One batch per line, two glyphs each, in the lines' colour at full alpha; the block is
    // 20 wide and 40 high, so its lines stand at 390..410 with their bottoms at 200 and 180.
    ASSERT_EQ(device.draws.size(), 2u);
    for (int line = 0; line < 2; ++line) {
        const auto& draw = device.draws[size_t(line)];
        ASSERT_EQ(draw.vertices.size(), 12u);
        float x = 0, y = 0;
        draw.Placed(0, x, y);
        EXPECT_FLOAT_EQ(x, 390.0f);
        EXPECT_FLOAT_EQ(y, line == 0 ? 200.0f : 180.0f);
        draw.Placed(11, x, y);
        EXPECT_FLOAT_EQ(x, 408.0f);
        EXPECT_FLOAT_EQ(y, line == 0 ? 220.0f : 200.0f);
        for (const Render::Vertex& v : draw.vertices) {
            EXPECT_EQ(v.color, 0xFFFFFFFFu);
        }
    }
    // Hidden, it draws nothing.
    device.ClearRecords();
    widget->SetVisible(false);
    widget->Draw();
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(MediaTextTest, AMissingOrDamagedFileIsLoggedAndShowsNothing) {
    struct Case {
        const char* contents; // null: no file at all
        const char* logged;
    } cases[] = {
        {nullptr, "cannot open"},
        {R"(<Root><MediaText><Text><text text="ab" font="F"/></Te)", "at offset"},
        {R"(<Root><Text><text text="ab" font="F"/></Text></Root>)", "no \"MediaText\" element"},
        {R"(<Root><MediaText/></Root>)", "no \"MediaText\" element"},
        {"", "at offset"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "mediaText.xml");
        log.Open(dir / "log.htm", true);
        auto widget = Widget(c.contents);
        EXPECT_TRUE(widget->Text().Empty());
        // It still plays along and draws nothing.
        Run(1.6f);
        device.ClearRecords();
        widget->Draw();
        EXPECT_TRUE(device.draws.empty());
        const std::string logged = LogText();
        EXPECT_NE(logged.find("Media text"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_NE(logged.find("the media text shows nothing"), std::string::npos) << logged;
    }
}

TEST_F(MediaTextTest, TheFactoryMakesItFromTheGuiFile) {
    Screens::RegisterSplashWidgets(factory);
    std::unique_ptr<Gui::Widget> made = Make(R"(<TestWidget name="Presents"/>)");
    auto* widget = dynamic_cast<SplashMediaText*>(made.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->Text().Anchor(), Core::Point(400, 200));
    EXPECT_EQ(Make(R"(<TestWidget/>)"), nullptr);
}

} // namespace
