// The GUI driven by start scripts and GUI files in a headless run; results come back through
// the scripts' printing, the log and screenshots.

#include "platform/PngFile.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An installation holding one fixture folder of this directory.
struct GuiInstallation : TestSupport::Installation {
    explicit GuiInstallation(const std::string& fixture) {
        fs::copy(fs::path(ZEPHYRA_SOURCE_DIR) / "tests/integration/gui" / fixture, game,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // A picture of one colour (0xRRGGBB).
    void Picture(const std::string& name, int w, int h, uint32_t rgb) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < w * h; ++i) {
            rgba.insert(rgba.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 0xFF});
        }
        fs::create_directories(fs::path(game + "/" + name).parent_path());
        ASSERT_TRUE(Platform::WritePng(game + "/" + name, w, h, rgba.data()));
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

uint32_t PixelAt(const std::string& png, int x, int y) {
    int w = 0, h = 0;
    std::string rgba;
    if (!Platform::ReadPng(png, w, h, rgba) || x >= w || y >= h) {
        return 0xFFFFFFFF;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(&rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]);
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

bool Near(uint32_t a, uint32_t b, int tolerance = 6) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(GuiRun, ClicksReachButtonsCheckBoxAndSliderAndTheirReportsReachTheScript) {
    GuiInstallation inst("menu");
    inst.Picture("textures/btn.png", 100, 40, 0x808080);
    inst.Picture("textures/box.png", 20, 20, 0xFFFFFF);
    inst.Picture("textures/tick.png", 20, 20, 0x00FF00);
    inst.Picture("textures/track.png", 200, 10, 0x404040);
    inst.Picture("textures/fill.png", 200, 10, 0xFFFF00);
    inst.Picture("textures/knob.png", 10, 16, 0xFF00FF);
    std::string shot = inst.root / "menu.png";
    auto run = inst.RunHeadless(20, {"--input", inst.game + "/input.txt", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::vector<std::string> lines = Lines(run.output);
    std::vector<std::string> expected{
        "label nil", "msg ok down 0",      "msg ok press 0", "msg music Change 0",
        "state 1",   "msg music Change 0", "state 0",        "msg volume  25",
        "pos 25",    "msg volume  100",    "pos 100",        "msg Escape  0",
        "key A"};
    // Each expected line in order; a dragged knob repeats its report every frame.
    size_t at = 0;
    for (const std::string& line : lines) {
        if (at < expected.size() && line == expected[at]) {
            ++at;
        }
        EXPECT_EQ(line.find("msg quit"), std::string::npos) << "a disabled button reported";
    }
    EXPECT_EQ(at, expected.size()) << "missing: " << (at < expected.size() ? expected[at] : "") << "\n"
                                   << run.output;
    EXPECT_EQ(inst.Log().find("ERROR"), std::string::npos);

    // The knob ends at the track's end; the filled track covers it all; the box is empty.
    EXPECT_TRUE(Near(PixelAt(shot, 305, 392), 0xFF00FF)) << std::hex << PixelAt(shot, 305, 392);
    EXPECT_TRUE(Near(PixelAt(shot, 150, 395), 0xFFFF00)) << std::hex << PixelAt(shot, 150, 395);
    EXPECT_TRUE(Near(PixelAt(shot, 110, 290), 0xFFFFFF)) << std::hex << PixelAt(shot, 110, 290);
    // The disabled button without a "deactive" picture is not drawn.
    EXPECT_TRUE(Near(PixelAt(shot, 150, 190), 0x808080));
    EXPECT_TRUE(Near(PixelAt(shot, 350, 190), 0x3C3C3C)) << std::hex << PixelAt(shot, 350, 190);
}

TEST(GuiRun, ScriptErrorsOfEveryKindAreLoggedAndTheGameGoesOn) {
    GuiInstallation inst("errors");
    auto run = inst.RunHeadless(45, {"--input", inst.game + "/input.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("before the bad call"), std::string::npos);
    EXPECT_EQ(run.output.find("never printed"), std::string::npos);
    EXPECT_NE(run.output.find("still running true"), std::string::npos) << run.output;

    std::string log = inst.Log();
    for (const char* text :
         {"GUI file load error", "missing.xml", "LUA COMPILE ERROR", "LUA RUN ERROR [runtime.lua]", "boom",
          "LUA RUN ERROR [start.lua]", "LUA Error calling [noHandler]", "LUA Error calling [missingEnd]",
          "LUA ERROR", "missingFunction", "Load GUI"}) {
        EXPECT_NE(log.find(text), std::string::npos) << text;
    }
    // The panel's press reached the missing handler after the start script's errors.
    EXPECT_LT(log.find("LUA RUN ERROR [start.lua]"), log.find("LUA Error calling [noHandler]"));
}

TEST(GuiRun, CrossFadeGoesFromOneScreenToTheOtherThroughBlack) {
    struct Sample {
        int frames;
        uint32_t centre;
        uint32_t corner; // bottom-left, where the new screen has its mark
    };
    // 0.04 of progress per frame: black at frame 25, the new screen clear from frame 50. (The
    // main loop switches blending on after the first frame's screen, so frame 1 shows the
    // black screen opaque.)
    const Sample samples[] = {{2, 0xEA0000, 0xEA0000},
                              {13, 0x7B0000, 0x7B0000},
                              {25, 0x000000, 0x000000},
                              {38, 0x000084, 0x008400},
                              {60, 0x0000FF, 0x00FF00}};
    for (const Sample& s : samples) {
        GuiInstallation inst("crossfade");
        std::string shot = inst.root / "s.png";
        auto run = inst.RunHeadless(s.frames, {"--screenshot", shot});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(Near(PixelAt(shot, 400, 300), s.centre, 8))
            << s.frames << ": " << std::hex << PixelAt(shot, 400, 300);
        EXPECT_TRUE(Near(PixelAt(shot, 50, 550), s.corner, 8))
            << s.frames << ": " << std::hex << PixelAt(shot, 50, 550);
        bool crossed = s.frames >= 25;
        EXPECT_EQ(run.output.find("cross") != std::string::npos, crossed) << s.frames;
        EXPECT_EQ(run.output.find("end") != std::string::npos, s.frames > 50) << s.frames;
    }
}
