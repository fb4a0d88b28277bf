// The end of a level through the real program and the game's own end screens: a level won at
// once (a key runs "FastCompleteLevel") shows the results, and their Ok shows the map, where
// the flag travels to the next level.
#include "platform/PngFile.h"
#include "support/Installation.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// After the level's drop-in the key wins it; the clock then drains for 5.5 s and the results
// take a few seconds more to appear.
constexpr int kWinFrame = 400;
constexpr int kResultsShownFrame = 1100;
// The Ok button under the results, in window pixels (y down).
constexpr int kOkX = 535;
constexpr int kOkY = 600 - 96;

class LevelEndScreensRun : public ::testing::Test {
protected:
    void SetUp() override {
        inst.CopyGeneratedContent();
        const std::string from = ZEPHYRA_GAME_DIR;
        for (const char* part : {"text", "gui"}) {
            fs::copy(from + "/" + part, inst.game + "/" + part,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        fs::copy_file(from + "/GameplayConst.xml", inst.game + "/GameplayConst.xml");
        fs::copy_file(std::string(ZEPHYRA_FIXTURES_DIR) + "/levels/field_run.xml", inst.game + "/level.xml");
        TestSupport::WriteFile(inst.game + "/LevelMap.xml", R"(<LevelMap><Stage name="One">
            <Level name="Square4"/><Level name="Square4"/></Stage></LevelMap>)");
        TestSupport::WriteFile(inst.game + "/KeyMap.xml", R"xml(<KeyMap>
            <Key key="F" script="GUI:getLayer('Game'):getWidget('pole1'):AcceptMessage(Message('FastCompleteLevel'))"/>
            </KeyMap>)xml");
        TestSupport::WriteFile(inst.game + "/start.lua", R"(
            LoadResource("resources\\common.xml")
            UploadResourceGroup("Game")
            GUI:LoadText("text\\game.xml")
            GUI:LoadLayers("gui\\game.xml")
            GUI:LoadLayers("gui\\levelend.xml")
            function onGame(message) end
            local game = GUI:getLayer("Game")
            local field = game:getWidget("pole1")
            function StartCurrentLevel()
                print("StartCurrentLevel " .. gameInfo:getStage() .. " " .. gameInfo:getLevel())
                field:AcceptMessage(Message("InitLevelView"))
                field:AcceptMessage(Message("Start"))
            end
            function ShowMainMenu() print("ShowMainMenu") end
            function ShowMap(how) print("ShowMap " .. tostring(how) .. " " .. gameInfo:getStage() .. " " .. gameInfo:getLevel()) end
            Screen:pushLayer(game)
            field:AcceptMessage(Message("InitLevelView"))
            field:AcceptMessage(Message("Start"))
        )");
    }

    TestSupport::Installation inst;
};

std::string Attribute(const std::string& text, const std::string& name) {
    std::smatch m;
    if (std::regex_search(text, m, std::regex(" " + name + "=\"([^\"]*)\""))) {
        return m[1];
    }
    return "";
}

} // namespace

TEST_F(LevelEndScreensRun, AWonLevelShowsItsResultsOverTheField) {
    TestSupport::WriteFile(inst.game + "/events.txt", std::to_string(kWinFrame) + " keydown 70\n" +
                                                          std::to_string(kWinFrame + 1) + " keyup 70\n");
    auto run = inst.RunHeadless(kResultsShownFrame,
                                {"--seed", "7", "--input", "events.txt", "--screenshot", "results.png"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(inst.Log().find("Level complete"), std::string::npos);

    // The results panel is a dark blue body in a gilt frame right of the sun; the field
    // under it is faded towards white.
    int width = 0, height = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(inst.game + "/results.png", width, height, rgba));
    ASSERT_EQ(width, 800);
    auto pixel = [&](int x, int yDown, int channel) {
        return int(uint8_t(rgba[(size_t(yDown) * 800 + x) * 4 + channel]));
    };
    int bluish = 0;
    for (int yDown = 120; yDown < 500; yDown += 20) {
        const int x = 340;
        bluish += pixel(x, yDown, 2) > pixel(x, yDown, 0) + 10 && pixel(x, yDown, 2) < 140 ? 1 : 0;
    }
    EXPECT_GT(bluish, 15);
    // The Ok button is shown (enabled) once the results are all there: gilt, not blue.
    EXPECT_GT(pixel(kOkX, kOkY, 0), pixel(kOkX, kOkY, 2));
}

TEST_F(LevelEndScreensRun, OkUnderTheResultsLetsTheFlagTravelToTheNextLevel) {
    const int click = kResultsShownFrame;
    TestSupport::WriteFile(inst.game + "/events.txt",
                           std::to_string(kWinFrame) + " keydown 70\n" + std::to_string(kWinFrame + 1) +
                               " keyup 70\n" + std::to_string(click) + " move " + std::to_string(kOkX) + " " +
                               std::to_string(kOkY) + "\n" + std::to_string(click + 1) + " ldown\n" +
                               std::to_string(click + 2) + " lup\n");
    auto run = inst.RunHeadless(click + 30, {"--seed", "7", "--input", "events.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    EXPECT_NE(run.output.find("ShowMap MoveFlag 1 2"), std::string::npos) << run.output;
    const std::string player = inst.PlayerFile();
    EXPECT_EQ(Attribute(player, "level"), "2") << player;
    EXPECT_EQ(Attribute(player, "wiseTipNumber"), "1") << player;
}
