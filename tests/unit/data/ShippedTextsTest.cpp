// The game's wording and its end-of-level screens, read from the source tree with the game's
// own loaders: every text the field and the screens look up exists, and every layer and
// widget the field reaches is in the GUI file.
#include "game/screens/ScreenWidgets.h"
#include "game/screens/levelend/GameStatistics.h"
#include "game/state/GameplayConstants.h"
#include "gui/GUIManager.h"
#include "gui/Layer.h"
#include "gui/WidgetFactory.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// Ends in a slash, so file names below are appended to it directly.
const std::string kData = std::string(ZEPHYRA_SOURCE_DIR) + "/data/";

} // namespace

TEST(ShippedTexts, EveryTextTheFieldAndTheEndScreensReadExists) {
    Gui::TextResources texts;
    ASSERT_TRUE(texts.Load(kData + "text/game.xml"));

    std::vector<std::string> strings = {
        "Pause",           "PiecesOfArtefact", "NoMovesReshuffle", "HarryUpTimeIsOut", "Stage",
        "LevelStartStage", "LevelComplete",    "YouLoseLife",      "OneLifeLeft",      "LivesLeft",
        "FlashBonusTip",   "SwapBonusTip1",    "SwapBonusTip2",    "BombBonusTip"};
    // Six of these ids also stand in the list above and must answer both lookups: as a non-empty
    // string and as a block.
    std::vector<std::string> blocks = {"OneLifeLeft",   "LivesLeft",          "FlashBonusTip",
                                       "SwapBonusTip1", "SwapBonusTip2",      "BombBonusTip",
                                       "EndGame",       "EndGameAndLostLife", "EndGameAndLostLastLife"};
    for (int stage = 1; stage <= 7; ++stage) {
        strings.push_back("Country" + std::to_string(stage));
    }
    for (int stage = 1; stage <= 8; ++stage) {
        strings.push_back("CountryUpper" + std::to_string(stage));
    }
    for (const std::string& id : strings) {
        EXPECT_FALSE(texts.String(id).empty()) << id;
    }
    for (const std::string& id : blocks) {
        EXPECT_NE(texts.Block(id), nullptr) << id;
    }
    // A wording without the placeholder would still be non-empty and pass the loop above, so it is
    // checked by itself.
    EXPECT_NE(texts.String("LivesLeft").find("%LivesLeftCount%"), std::string::npos);

    // One wise tip for each the tuning counts, each short enough for the statistics.
    Game::GameplayConstants constants;
    Game::ChainMessages chains;
    ASSERT_TRUE(
        Game::ParseGameplayConstants(TestSupport::ReadFile(kData + "GameplayConst.xml"), constants, chains));
    // With a total of zero the loop below would make no pass, and the test would succeed without
    // looking at a single tip.
    ASSERT_GT(constants.wiseTipsTotal, 0);
    for (int tip = 1; tip <= constants.wiseTipsTotal; ++tip) {
        const Gui::TextBlock* block = texts.Block("Tip" + std::to_string(tip));
        ASSERT_NE(block, nullptr) << tip;
        EXPECT_GE(block->lines.size(), 1u) << tip;
        EXPECT_LE(block->lines.size(), size_t(Screens::GameStatistics::kTipLines)) << tip;
    }
    // The tip after the last must be missing, so a tip added to the text without raising
    // wiseTipsTotal fails here: with a total of 20, Tip21 may not exist.
    EXPECT_EQ(texts.Block("Tip" + std::to_string(constants.wiseTipsTotal + 1)), nullptr);
}

TEST(ShippedTexts, TheEndScreensHoldTheWidgetsTheFieldReaches) {
    Gui::WidgetFactory factory;
    Gui::RegisterBasicWidgets(factory);
    Screens::RegisterLevelEndWidgets(factory);
    Gui::GUIManager gui(factory);
    TestSupport::ScopedCurrentFolder inData(kData);
    gui.LoadLayers("gui/levelend.xml");

    const struct {
        const char* layer;
        std::vector<const char*> widgets;
    } required[] = {
        {"Statistics", {"GameStatistics", "Ok"}},
        {"Fade", {"Fade"}},
        {"Fade_2", {"Fade_2"}},
        {"LoseLife", {"LoseLife", "LivesLeft", "Ok"}},
        {"GameOver", {"GameOver", "Ok"}},
        {"ExitGame", {"ConfirmText", "Yes", "No"}},
        {"ExitGameNoLostLife", {"ConfirmText", "Yes", "No"}},
    };
    for (const auto& r : required) {
        Gui::Layer* layer = gui.FindLayer(r.layer);
        ASSERT_NE(layer, nullptr) << r.layer;
        for (const char* widget : r.widgets) {
            EXPECT_NE(layer->FindWidget(widget), nullptr) << r.layer << " / " << widget;
        }
    }
    EXPECT_NE(
        dynamic_cast<Screens::GameStatistics*>(gui.FindLayer("Statistics")->FindWidget("GameStatistics")),
        nullptr);
}

// The first file loaded keeps a text id, so an id given twice shows one of its wordings
// depending on the loading order: each id is defined once over all the text files.
TEST(ShippedTexts, NoTextIdIsDefinedTwice) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kData + "text")) {
        if (entry.path().extension() == ".xml") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 9u);
    // Strings and text blocks are two tables: one id may name one of each.
    std::map<std::string, std::string> seen[2];
    const char* const kinds[2] = {"string", "text"};
    for (const std::string& file : files) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        const std::string name = std::filesystem::path(file).filename().string();
        for (pugi::xml_node node : doc.child("TextResources").children()) {
            for (int kind = 0; kind < 2; ++kind) {
                if (std::string(node.name()) != kinds[kind] || !node.attribute("id")) {
                    continue;
                }
                const std::string id = node.attribute("id").value();
                const auto [at, isNew] = seen[kind].emplace(id, name);
                EXPECT_TRUE(isNew) << kinds[kind] << " \"" << id << "\" in " << name << " and " << at->second;
            }
        }
    }
    EXPECT_GT(seen[0].size(), 100u);
}
