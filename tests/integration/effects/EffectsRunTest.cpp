// Particle effects in headless runs of the program: drawn at their place by the real device,
// retired when they end, and the particle viewer of the shipped game on its key.

#include "platform/PngFile.h"
#include "render/Font.h"
#include "support/Installation.h"
#include "support/ShippedFonts.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shot {
    int w = 0, h = 0;
    std::string rgba;
    bool Load(const std::string& png) { return Platform::ReadPng(png, w, h, rgba); }
    // 0xRRGGBB at a pixel, rows from the top.
    uint32_t At(int x, int y) const {
        const auto* p =
            reinterpret_cast<const unsigned char*>(&rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]);
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    // The largest channel sum in a box, rows from the top.
    int Brightest(int x0, int y0, int x1, int y1) const {
        int best = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint32_t c = At(x, y);
                best = std::max(best, int(c >> 16) + int((c >> 8) & 0xFF) + int(c & 0xFF));
            }
        }
        return best;
    }
};

struct SquareInstallation : TestSupport::Installation {
    SquareInstallation() {
        fs::copy(fs::path(ZEPHYRA_SOURCE_DIR) / "tests/integration/effects/square", game,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::vector<uint8_t> white(16 * 16 * 4, 0xFF);
        fs::create_directories(game + "/textures");
        EXPECT_TRUE(Platform::WritePng(game + "/textures/white.png", 16, 16, white.data()));
    }
};

} // namespace

TEST(EffectsRun, AnEffectIsDrawnAtItsPlaceAndGoneAfterItsEnd) {
    SquareInstallation inst;
    const std::string during = inst.root / "during.png";
    const std::string after = inst.root / "after.png";
    auto run = inst.RunHeadless(10, {"--screenshot", during});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    run = inst.RunHeadless(70, {"--screenshot", after});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    Shot shot;
    ASSERT_TRUE(shot.Load(during));
    // A 20-unit square centred at (200, 150) from the lower-left corner: rows 440 to 460 from the top.
    EXPECT_EQ(shot.At(200, 450), 0xFF0000u);
    EXPECT_EQ(shot.At(192, 442), 0xFF0000u);
    EXPECT_EQ(shot.At(207, 457), 0xFF0000u);
    EXPECT_EQ(shot.At(186, 450), 0x000000u);
    EXPECT_EQ(shot.At(200, 464), 0x000000u);
    EXPECT_EQ(shot.At(200, 150), 0x000000u); // not mirrored

    ASSERT_TRUE(shot.Load(after)); // 1.4 s: the particle's one second is over
    EXPECT_EQ(shot.Brightest(0, 0, 800, 600), 0);

    const std::string log = inst.Log();
    EXPECT_NE(log.find("Load particles"), std::string::npos);
    EXPECT_NE(log.find("Load effects"), std::string::npos);
    // The fixture is only a square: other missing data files are reported, the effect files are not.
    EXPECT_EQ(log.find("Particles file load error"), std::string::npos);
    EXPECT_EQ(log.find("Effects file load error"), std::string::npos);
}

TEST(EffectsRun, BrokenEffectFilesAreLoggedAndTheGameGoesOn) {
    SquareInstallation inst;
    TestSupport::WriteFile(inst.game + "/particles.xml", "<Particles><ParticleSystem name=");
    fs::remove(inst.game + "/effects.xml");
    const std::string shot = inst.root / "shot.png";
    auto run = inst.RunHeadless(5, {"--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string log = inst.Log();
    EXPECT_NE(log.find("Particles file load error"), std::string::npos);
    EXPECT_NE(log.find("Effects file load error"), std::string::npos);
    Shot picture;
    ASSERT_TRUE(picture.Load(shot));
    EXPECT_EQ(picture.Brightest(0, 0, 800, 600), 0); // the effect has no emitters: nothing drawn
}

TEST(EffectsRun, TheViewerKeyOpensTheViewerAndEachClickPlaysAnEffectThere) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("<GameInfo version=\"1\"><Profiles><Player name=\"Ann\"/></Profiles>"
                       "<ActivePlayer name=\"Ann\"/></GameInfo>");
    // V (86) on the main menu, then three clicks on the stage.
    TestSupport::WriteFile(inst.root / "input.txt", "10 keydown 86\n11 keyup 86\n"
                                                    "20 ldown 150 400\n21 lup\n"
                                                    "24 ldown 300 250\n25 lup\n"
                                                    "28 ldown 450 450\n29 lup\n");
    const std::string shot = inst.root / "viewer.png";
    auto run = inst.RunHeadless(32, {"--input", inst.root / "input.txt", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    Shot picture;
    ASSERT_TRUE(picture.Load(shot));
    // The viewer's dark stage is up; light only where the clicks were.
    const int dark = picture.Brightest(40, 120, 100, 180);
    EXPECT_LT(dark, 60);
    const int clicks[3][2] = {{150, 400}, {300, 250}, {450, 450}};
    for (const auto& c : clicks) {
        EXPECT_GT(picture.Brightest(c[0] - 40, c[1] - 40, c[0] + 40, c[1] + 40), 300) << c[0] << "," << c[1];
    }
}

// A click on a name in the viewer's list chooses that effect: the title over the stage names it
// at once (as wide as the name in the title's font), not the effect played before.
TEST(EffectsRun, TheViewersTitleNamesTheEffectChosenInTheList) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("<GameInfo version=\"1\"><Profiles><Player name=\"Ann\"/></Profiles>"
                       "<ActivePlayer name=\"Ann\"/></GameInfo>");
    // The list shows the effects in name order, opening with the stage's effect ("MouseDown")
    // on its last row (the 16th); its third row stands at y 121 to 144.
    pugi::xml_document effects;
    ASSERT_TRUE(effects.load_file((inst.game + "/Effects.xml").c_str()));
    std::set<std::string> names;
    for (pugi::xml_node e : effects.document_element().children("Effect")) {
        names.insert(e.attribute("name").value());
    }
    const auto shown = names.find("MouseDown");
    ASSERT_NE(shown, names.end());
    const long atOpen = std::distance(names.begin(), shown);
    ASSERT_GE(atOpen, 15);
    const std::string third = *std::next(names.begin(), atOpen - 15 + 2);
    TestSupport::WriteFile(inst.root / "input.txt", "10 keydown 86\n11 keyup 86\n40 ldown 680 132\n41 lup\n");
    const std::string shot = inst.root / "viewer.png";
    auto run = inst.RunHeadless(50, {"--input", inst.root / "input.txt", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // The title's font as the game registers it.
    Render::FontTable fonts;
    ASSERT_TRUE(TestSupport::RegisterShippedFonts(fonts, inst.game));
    auto widthOf = [&](const std::string& text) {
        const auto rects = fonts.GlyphRects(text, "Caption");
        return rects.empty() ? 0.0f : rects.back().right - rects.front().left;
    };

    Shot picture;
    ASSERT_TRUE(picture.Load(shot));
    // The lit span of the title's row over the dark stage.
    int left = 560, right = -1;
    for (int y = 4; y < 44; ++y) {
        for (int x = 0; x < 560; ++x) {
            const uint32_t c = picture.At(x, y);
            if (int(c >> 16) + int((c >> 8) & 0xFF) + int(c & 0xFF) > 200) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left) << "no title";
    const float lit = float(right - left + 1);
    // As wide as the chosen name, less the clear margins of its first and last glyph cells
    // (up to 8 pixels a side).
    EXPECT_LE(lit, widthOf(third)) << "the title is not \"" << third << "\"";
    EXPECT_GE(lit, widthOf(third) - 16.0f) << "the title is not \"" << third << "\"";
    EXPECT_GT(std::fabs(lit - widthOf("MouseDown")), 20.0f) << "the title still names the effect at open";
}
