/*
 * Starts the game in a scratch installation for a few headless frames and judges it from outside:
 * by exit status, standard output, log and screenshot. Whatever a test wants the game to read has
 * to be on disk before the run. Screenshots come back through a small pixel reader, with a
 * tolerant comparison for colours that have been through JPEG. In the last test the test process
 * itself plays the first copy and holds the instance lock while the game starts.
 */
#include "JpegFixture.h"
#include "platform/PngFile.h"
#include "platform/SingleInstance.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// An installation folder with the splash pictures beside it in "../fsdata".
struct Installation : TestSupport::Installation {
    Installation() {
        // Line 6 has a value, so the splash pictures are counted and the window is shown.
        WriteFile(game + "/settings.ini", "\n\n\n\n\nSplashes=1\n");
        // The folder exists but holds no picture, so a test that adds none runs without a splash.
        WriteFile(root / "fsdata/.keep", "");
    }
};

// A decoded screenshot: four bytes a pixel, rows from the top without padding. Load has to succeed
// before At is called, and At does not check its range.
struct Screenshot {
    int width = 0, height = 0;
    std::string rgba;
    bool Load(const std::string& path) { return Platform::ReadPng(path, width, height, rgba); }
    // Pixel at (x, y) with y from the top, as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        // In an 800 pixel wide picture (100, 100) starts at byte (100 * 800 + 100) * 4 = 320400.
        // The bytes are read as unsigned because a plain char may be signed, and 0xFF would then
        // spread its sign over the other channels. Alpha is left out.
        const unsigned char* p =
            reinterpret_cast<const unsigned char*>(&rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]);
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// Compares red, green and blue separately, since JPEG shifts each a little: 0xE70000 is still near
// 0xFF0000 (24 apart), 0xE60000 is not (25 apart).
bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        // Both sides become int before the subtraction; unsigned values would wrap round when b is
        // the greater.
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(KernelRun, SplashFromTheParentFolderFillsTheScreenUpright) {
    Installation inst;
    // The plain name only has to exist; the picture itself is read from the "_base" file.
    WriteFile(inst.root / "fsdata/splash2.jpg", "not a picture");
    ASSERT_TRUE(WriteJpeg(inst.root / "fsdata/splash2_base.jpg", 640, 480, [](int x, int y) -> uint32_t {
        if (y >= 400) {
            return 0x00FF00; // a green strip along the bottom
        }
        return x < 320 && y < 240 ? 0xFF0000 : 0x0000FF; // red top-left quarter on blue
    }));
    std::string shot = inst.root / "s.png";
    auto run = inst.Run({"--headless", "--frames", "5", "--screenshot", shot, "--no-splash-delay"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    Screenshot s;
    ASSERT_TRUE(s.Load(shot));
    ASSERT_EQ(s.width, 800);
    ASSERT_EQ(s.height, 600);
    // The 640x480 picture is stretched by 1.25 to 800x600, so the red quarter ends at x = 400 and
    // y = 300 and the green strip starts at y = 500. The points lie close to both sides of the red
    // edges and just inside the strip; a flipped picture would show green at the top.
    EXPECT_TRUE(Near(s.At(100, 100), 0xFF0000)) << std::hex << s.At(100, 100);
    EXPECT_TRUE(Near(s.At(390, 290), 0xFF0000));
    EXPECT_TRUE(Near(s.At(410, 100), 0x0000FF));
    EXPECT_TRUE(Near(s.At(100, 310), 0x0000FF));
    EXPECT_TRUE(Near(s.At(700, 400), 0x0000FF));
    EXPECT_TRUE(Near(s.At(10, 590), 0x00FF00));
    EXPECT_TRUE(Near(s.At(790, 510), 0x00FF00));

    std::string log = inst.Log();
    for (const char* text :
         {"System information", "OS: Linux", "Memory: ", "D3D Driver: ", "Description: ", "Version: ",
          "Can't load KeyMap.xml!", "Start main loop", "Application shutdown!"}) {
        EXPECT_NE(log.find(text), std::string::npos) << text;
    }
    // This relies on the loop above having found both texts: a missing shutdown line would give
    // npos, the greatest value, and pass here.
    EXPECT_LT(log.find("Start main loop"), log.find("Application shutdown!"));
}

TEST(KernelRun, WithoutSplashTheFrameIsTheClearColour) {
    Installation inst;
    std::string shot = inst.root / "s.png";
    auto run = inst.Run(
        {"--headless", "--frames", "2", "--screenshot", shot, "--no-splash-delay", "--fixed-dt", "0.01"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    Screenshot s;
    ASSERT_TRUE(s.Load(shot));
    // No JPEG is involved, so the grey has to match exactly, in two opposite corners.
    EXPECT_EQ(s.At(0, 0), 0x3C3C3Cu);
    EXPECT_EQ(s.At(799, 599), 0x3C3C3Cu);
}

// The very first frame already blends: the main menu's pictures (fishes, ruins, rays) show
// no black boxes around them where their pictures are transparent.
TEST(KernelRun, TheFirstFrameBlendsLikeEveryOther) {
    TestSupport::Installation inst;
    inst.CopyWholeGame(R"(<GameInfo version="1"><Profiles><Player name="Ann" firstMultIsShow="1"/></Profiles>
<ActivePlayer name="Ann"/></GameInfo>)");
    // Frame 3 is the yardstick for frame 1: both get the same seed and the same limit.
    for (int frames : {1, 3}) {
        const std::string shot = inst.root / ("frame" + std::to_string(frames) + ".png");
        auto run = inst.RunHeadless(frames, {"--seed", "3", "--screenshot", shot});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        Screenshot s;
        ASSERT_TRUE(s.Load(shot));
        ASSERT_EQ(s.width, 800);
        int black = 0;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                // Counts pure black alone; the limit of 800 is one row's worth out of 480000
                // pixels.
                black += s.At(x, y) == 0 ? 1 : 0;
            }
        }
        // The menu's sea has no black of its own.
        EXPECT_LT(black, 800) << "frame " << frames;
    }
}

TEST(KernelRun, RecordedInputReachesTheHandlersWithYUpwards) {
    Installation inst;
    WriteFile(inst.game + "/KeyMap.xml", "<KeyMap><Key key=\"A\" script=\"x = 1\"/></KeyMap>");
    // Here y counts from the top, as in a window. Button events may leave out the position and
    // then happen where the pointer last was.
    WriteFile(inst.root / "input.txt", "# frame event numbers\n"
                                       "1 move 100 100\n"
                                       "2 ldown\n"
                                       "2 lup\n"
                                       "3 rdown 799 0\n"
                                       "3 rup\n"
                                       "4 keydown 65\n"
                                       "4 keydown 65\n"
                                       "4 char 97\n");
    auto run =
        inst.Run({"--headless", "--frames", "6", "--no-splash-delay", "--input", inst.root / "input.txt"},
                 {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Handlers get 600 - y: 100 becomes 500, and 0 becomes 600. The right button at a new place is
    // reported as a move first, then as the same down and up as the left one. Key 65 goes down
    // twice without a keyup between, yet appears once, while the character 97 is an event of its
    // own.
    EXPECT_EQ(run.output, "layer Blank\n"
                          "input ready\n"
                          "input move 100 500\n"
                          "input down 100 500\n"
                          "input up 100 500\n"
                          "input move 799 600\n"
                          "input down 799 600\n"
                          "input up 799 600\n"
                          "input key 65\n"
                          "input char 97\n");
    EXPECT_EQ(inst.Log().find("Can't load KeyMap.xml!"), std::string::npos);
}

TEST(KernelRun, BadInputFileIsReported) {
    Installation inst;
    WriteFile(inst.root / "input.txt", "1 wiggle\n");
    auto run =
        inst.Run({"--headless", "--frames", "1", "--no-splash-delay", "--input", inst.root / "input.txt"});
    // A bad input file does not stop the game; it is reported on standard error with its line
    // number, and in the log.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("line 1"), std::string::npos);
    EXPECT_NE(inst.Log().find("Input file"), std::string::npos);
}

TEST(KernelRun, SecondCopyAsksTheFirstToComeToTheFront) {
    Installation inst;
    // This run has to be over before Acquire, which needs the lock in the game's data folder to be
    // free.
    ASSERT_EQ(inst.Run({"--headless", "--frames", "0", "--no-splash-delay"}).exitCode, 0);
    Platform::SingleInstance first;
    ASSERT_EQ(first.Acquire(inst.dataFolder + "/instance.lock"), Platform::SingleInstance::Lock::Acquired);
    first.Listen();
    // Shows that no request is waiting yet, so the one found later comes from the second copy.
    EXPECT_FALSE(first.RaiseRequested());
    auto second = inst.Run({"--headless", "--frames", "1", "--no-splash-delay"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(first.RaiseRequested());
    EXPECT_FALSE(first.RaiseRequested()) << "one request, answered once";
}
