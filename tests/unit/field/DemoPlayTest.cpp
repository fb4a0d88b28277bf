#include "../state/StateFixture.h"
#include "FieldTestSupport.h"
#include "game/field/EndLevelManager.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"

#include <map>

namespace {

// A level of seven by seven with pick-ups and artefact pieces, under every name the map gives
// its first two countries.
std::string DemoLevels() {
    const char* lines = "<Line>1111111</Line><Line>11L1A11</Line><Line>1111111</Line><Line>1A11B11</Line>"
                        "<Line>1111111</Line><Line>111T111</Line><Line>1111111</Line>";
    std::string xml = "<Levels>";
    // The names run from s1l1 to s2l9, so 18 levels share one layout and it does not matter which
    // of them the demo loads.
    for (int stage = 1; stage <= 2; ++stage) {
        for (int level = 1; level <= 9; ++level) {
            xml += "<Level name=\"s" + std::to_string(stage) + "l" + std::to_string(level) +
                   "\" time=\"60\" tip_time=\"5\" qMusor=\"4\" chips=\"01234\" sun_inc4=\"0.2\">" + lines +
                   "</Level>";
        }
    }
    return xml + "</Levels>";
}

// The screen as far as the demo reaches it: the country's menu button.
struct DemoHost : Field::IFieldScreen {
    std::map<std::string, std::pair<int, int>> widgets{{"StageLayer_2/Menu", {670, 52}}};
    // On an unknown widget x and y keep the caller's values and the result is false.
    bool WidgetPosition(const std::string& layer, const std::string& widget, int& x, int& y) override {
        auto it = widgets.find(layer + "/" + widget);
        if (it == widgets.end()) {
            return false;
        }
        x = it->second.first;
        y = it->second.second;
        return true;
    }
    // Writes to the map that WidgetPosition reads, so a moved widget reports its new place from
    // then on.
    void PlaceWidget(const std::string& layer, const std::string& widget, int x, int y) override {
        widgets[layer + "/" + widget] = {x, y};
    }
};

class DemoPlay : public FieldTest::Board {
protected:
    StateTest::StateEnv env{std::vector<int>{5, 9}};
    std::unique_ptr<DemoHost> screen;
    // Declared after env and screen, which it is built from, so it is destroyed before them.
    std::unique_ptr<FieldTest::ProfileProgress> progress;

    void SetUp() override {
        Board::SetUp();
        TestSupport::WriteFile(env.game + "/level.xml", DemoLevels());
        env.info.LoadLevelMap();
        ASSERT_TRUE(env.info.AddNewPlayer("Ann"));
        Game::PlayerProfile& ann = env.info.ActiveProfile();
        // Each value set from here to the bonuses is checked again after StopDemo, so a change the
        // demo failed to undo would show.
        ann.stage = 2;
        ann.level = 3;
        ann.score = 4321;
        ann.levelTime = 17;
        ann.levelNotComp = true;
        ann.hintsEnabled = true;
        ann.bonuses = {1, 0, 0, 0};
        // Puts the profile on disk, so that the file can be compared before and after the demo as
        // well.
        ASSERT_TRUE(env.info.Save());
        screen = std::make_unique<DemoHost>();
        progress = std::make_unique<FieldTest::ProfileProgress>(*field, env.info, *screen);
        field->StartObserver();
    }
};

TEST_F(DemoPlay, PlaysWithTheClockHeldNeverEndsTheLevelAndLeavesThePlayerAlone) {
    const std::string fileBefore = TestSupport::ReadFile(env.PlayerFile());
    field->AcceptMessage(Gui::Message("RunDemo", 2));
    ASSERT_TRUE(env.info.DemoMode());
    // Only x changes, from 670 to 1000; the button keeps its height of 52.
    EXPECT_EQ(screen->widgets["StageLayer_2/Menu"], std::make_pair(1000, 52));
    EXPECT_EQ(field->Context().stage, 2);
    EXPECT_EQ(field->GetDisplay().levelTitle, "Country2"); // only the country's name
    // The layout has 49 cells, so more than 40 squares means a nearly full board.
    ASSERT_GT(field->Squares().size(), 40u);
    for (Field::ClickBonus bonus : Field::kClickBonuses) {
        EXPECT_GE(field->GetSelection().slots[bonus].count, 2);
        EXPECT_LE(field->GetSelection().slots[bonus].count, 4);
    }

    // Counts the frames in which the cursor's x differs from the frame before, so it measures
    // movement of the cursor rather than presses.
    int clicksSeen = 0;
    int lastX = field->Demo().State().cursorX;
    for (int frame = 0; frame < 6000; ++frame) { // two minutes of play, twice the level's time
        Frame(0.02f);
        ASSERT_EQ(field->GetClock().elapsed, 0.0f) << "frame " << frame;
        ASSERT_FALSE(field->GetFlags().levelEnded);
        ASSERT_TRUE(Live<Field::EndLevelManager>().empty());
        clicksSeen += field->Demo().State().cursorX != lastX ? 1 : 0;
        lastX = field->Demo().State().cursorX;
    }
    // Ann's own levelTime is 17, so during the demo the active profile holds other values; 17 must
    // be back after StopDemo.
    EXPECT_EQ(env.info.ActiveProfile().levelTime, 0.0f);
    EXPECT_EQ(env.info.ActiveProfile().timeToLevel, 100.0f);
    EXPECT_EQ(field->Demo().State().overlayAlpha, 0.0f);
    EXPECT_GT(clicksSeen, 50);
    // Adding the two accepts either sign of a move, a counted move or points scored.
    EXPECT_GT(field->GetScoring().moveCounter + field->GetScoring().score, 0) << "the demo made no move";
    // The flag is up although the loop found no live EndLevelManager, so here it does not mean
    // that a level is ending.
    EXPECT_TRUE(field->GetFlags().endLevelManager);

    field->AcceptMessage(Gui::Message("StopDemo"));
    EXPECT_FALSE(env.info.DemoMode());
    EXPECT_FALSE(field->Context().demoPlay);
    const Game::PlayerProfile& ann = env.info.ActiveProfile();
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.stage, 2);
    EXPECT_EQ(ann.level, 3);
    EXPECT_EQ(ann.score, 4321);
    EXPECT_EQ(ann.levelTime, 17.0f);
    EXPECT_TRUE(ann.levelNotComp);
    EXPECT_TRUE(ann.hintsEnabled);
    EXPECT_EQ(ann.bonuses, (std::array<int, Game::kBonusKinds>{1, 0, 0, 0}));
    EXPECT_EQ(TestSupport::ReadFile(env.PlayerFile()), fileBefore);
}

TEST_F(DemoPlay, PlansTwoClicksOnAPossibleMoveAndNothingOnADeadField) {
    field->AcceptMessage(Gui::Message("RunDemo", 1));
    // With the sun uncharged and the bonus slots empty, a move is all that is left to plan.
    FieldTest::Mutable(*field).sun.charged = false;
    for (Field::ClickBonus bonus : Field::kClickBonuses) {
        FieldTest::Mutable(*field).selection.slots[bonus].count = 0; // no bonus to use: every plan is a move
    }
    for (int round = 0; round < 20; ++round) {
        // No frame runs between rounds, so the board stays the same, and the size of 2 also shows
        // that each plan replaces the last one instead of adding to it.
        field->Demo().PlanAction();
        ASSERT_EQ(field->Demo().State().paths.size(), 2u);
        // The last key of x and of y gives the point where a path ends, which PointToCell turns
        // back into a cell.
        const Field::DemoPath& first = field->Demo().State().paths[0];
        const Field::DemoPath& second = field->Demo().State().paths[1];
        int ax = 0, ay = 0, bx = 0, by = 0;
        ASSERT_TRUE(
            field->PointToCell(int(first.x.Keys().back().value), int(first.y.Keys().back().value), ax, ay));
        ASSERT_TRUE(
            field->PointToCell(int(second.x.Keys().back().value), int(second.y.Keys().back().value), bx, by));
        // The second path starts where the first ends, and the two cells make a move.
        EXPECT_EQ(second.x.Keys().front().value, first.x.Keys().back().value);
        const std::vector<Field::Move> moves = field->FindMoves();
        EXPECT_TRUE(std::any_of(moves.begin(), moves.end(),
                                [&](const Field::Move& m) { return m.Joins(ax, ay, bx, by); }));
        EXPECT_GT(first.speed, 0.0f);
    }

    // A field of stones has no move: nothing is planned.
    for (const auto& square : field->Squares()) {
        square->kind = Field::SquareKind::Stone;
    }
    // The kinds were changed directly on the squares, so the grid has to be rebuilt before moves
    // are searched for.
    field->RebuildKindGrid();
    ASSERT_TRUE(field->FindMoves().empty());
    // The last round left two paths behind, so an empty list shows that a failed plan also clears
    // the old one.
    field->Demo().PlanAction();
    EXPECT_TRUE(field->Demo().State().paths.empty());
}

// The 17 seconds and levelNotComp come from SetUp; a StopDemo that restored or reset the profile
// without a running demo would lose them.
TEST_F(DemoPlay, StopDemoWithoutADemoLeavesTheFieldAndTheProfileAsTheyAre) {
    field->AcceptMessage(Gui::Message("StopDemo"));
    EXPECT_FALSE(env.info.DemoMode());
    EXPECT_TRUE(env.info.ActiveProfile().levelNotComp);
    EXPECT_EQ(env.info.ActiveProfile().levelTime, 17.0f);
}

} // namespace
