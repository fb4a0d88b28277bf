// The bot's field planner on small hand-drawn boards: its clicks, fed back to the real field as
// the window would, make the lines it meant; it prefers what brings an artefact piece down; it
// fires a charged sun and spends a click bonus where that pays; it waits when there is nothing to
// do, closes tip boxes beside them, and tidies up what a broken-off action left.
#include "autoplay/FieldPlanner.h"

#include "core/ScreenSize.h"
#include "game/field/BonusControllers.h"
#include "unit/field/FieldTestSupport.h"
#include "unit/field/FlowTestSupport.h"

#include <set>

namespace {

using Autoplay::FieldAction;
using Autoplay::FieldPlanner;
using Autoplay::WindowPoint;
using Field::ClickBonus;
namespace Kind = Field::SquareKind;

constexpr int kPiece = Kind::Artefact;

void ToField(const WindowPoint& click, int& x, int& y) {
    x = click.x;
    y = Core::kScreenHeight - click.y; // the window counts y downwards, the field upwards
}

// The cell a click lands on, as the field reads it; (-1, -1) for none.
Field::Cell CellOf(const Field::FieldModel& field, const WindowPoint& click) {
    int x = 0, y = 0, cx = -1, cy = -1;
    ToField(click, x, y);
    if (!field.PointToCell(x, y, cx, cy)) {
        return {-1, -1};
    }
    return {cx, cy};
}

bool OnSlot(const Field::FieldModel& field, const WindowPoint& click, ClickBonus bonus) {
    int x = 0, y = 0;
    ToField(click, x, y);
    return field.GetSelection().slots[bonus].Hit(x, y);
}

// A swap's two clicks land on the two cells, in either order.
bool SwapsCells(const Field::FieldModel& field, const FieldAction& action, Field::Cell a, Field::Cell b) {
    if (action.clicks.size() != 2) {
        return false;
    }
    const Field::Cell first = CellOf(field, action.clicks[0]);
    const Field::Cell second = CellOf(field, action.clicks[1]);
    return (first == a && second == b) || (first == b && second == a);
}

// What the tests share: performing an action as the driver does (for each click a move, a press,
// two frames, a release, two frames) and reading where its clicks land.
template <typename Base> class PlannerFixture : public Base {
protected:
    FieldPlanner planner{7};

    void Perform(const FieldAction& action) {
        for (const WindowPoint& click : action.clicks) {
            int x = 0, y = 0;
            ToField(click, x, y);
            this->field->MouseMove(x, y);
            this->field->MouseDown(x, y);
            this->Frame(0.02f);
            this->Frame(0.02f);
            this->field->MouseUp(x, y);
            this->Frame(0.02f);
            this->Frame(0.02f);
        }
    }
    Field::Cell CellOf(const WindowPoint& click) const { return ::CellOf(*this->field, click); }
    bool OnSlot(const WindowPoint& click, ClickBonus bonus) const {
        return ::OnSlot(*this->field, click, bonus);
    }
    bool SwapsCells(const FieldAction& action, Field::Cell a, Field::Cell b) const {
        return ::SwapsCells(*this->field, action, a, b);
    }
    // The artefact piece's cell, or (-1, -1) when it has left the field.
    Field::Cell Piece() const {
        for (const Field::SquarePtr& square : this->field->Squares()) {
            if (Kind::IsArtefact(square->kind)) {
                return {square->x, square->y};
            }
        }
        return {-1, -1};
    }
    void Hold(ClickBonus bonus, int count) {
        FieldTest::Mutable(*this->field).selection.slots[bonus].count = count;
    }
    void SetElapsed(float seconds) { this->field->SetElapsed(seconds); }
    int Matches() const { return this->host.matches; }
    int WrongMoves() const { return this->sound.Count("ChipWrongMove"); }
};

class Planner : public PlannerFixture<FieldTest::Board> {
protected:
    // A board drawn over the background that never lines up, in a level that is running (so
    // the strikes of the bonuses refill and a field left without a move reshuffles).
    // The lines and sounds are counted afresh for each board.
    void Lay(const std::vector<std::string>& picture) {
        Build(FieldTest::Overlay(picture), "0123");
        field->Context().levelNotComp = true;
        host.matches = 0;
        sound.samples.clear();
    }
};

struct LineCase {
    const char* name;
    std::vector<std::string> picture;
    Field::Cell a, b; // the one swap that makes a line
};

TEST_F(Planner, TheSwapItChoosesMakesALineOnTheRealField) {
    const LineCase cases[] = {
        {"a row closed from the side", {"-----", "-----", "-----", "44-4-"}, {2, 0}, {3, 0}},
        {"a column closed from the side", {"-----", "4----", "4----", "-4---"}, {0, 0}, {1, 0}},
        {"a row closed from above", {"-----", "-----", "--4--", "44-5-"}, {2, 0}, {2, 1}},
        {"a column beside a hole", {"#----", "-4---", "4----", "4----"}, {0, 2}, {1, 2}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Lay(c.picture);
        ASSERT_EQ(field->FindMoves().size(), 1u) << "the board has one move";
        const FieldAction action = planner.Plan(*field);
        ASSERT_EQ(action.kind, FieldAction::Kind::Swap) << action.what;
        EXPECT_TRUE(SwapsCells(action, c.a, c.b)) << action.what;
        Perform(action);
        Settle();
        EXPECT_GE(Matches(), 1) << "a line was scored";
        EXPECT_GE(field->GetScoring().score, 15);
        EXPECT_EQ(WrongMoves(), 0) << "the swap was not sent back";
    }
}

TEST_F(Planner, EverySwapOnADealtFieldScoresForThirtyMovesRunning) {
    Build(std::vector<std::string>(8, "--------"), "01234");
    field->Context().levelNotComp = true; // a field left without a move reshuffles
    field->FillField();
    int swaps = 0;
    for (int turn = 0; turn < 40 && swaps < 30; ++turn) {
        Settle();
        const FieldAction action = planner.Plan(*field);
        if (action.kind == FieldAction::Kind::Wait) {
            Run(0.5f);
            continue;
        }
        ASSERT_EQ(action.kind, FieldAction::Kind::Swap) << action.what;
        const int before = Matches();
        Perform(action);
        Settle();
        EXPECT_GT(Matches(), before) << "turn " << turn << ": " << action.what;
        ++swaps;
    }
    EXPECT_EQ(swaps, 30);
    EXPECT_EQ(WrongMoves(), 0);
}

TEST_F(Planner, PrefersTheMoveUnderAPieceToALongerLineElsewhere) {
    // Under the piece a line of three; on the right a line of five that does nothing for it.
    Lay({"--------", "-----5--", "---55-55", "-4------", "4-4-----"});
    Put(1, 4, kPiece);
    const FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::Swap);
    EXPECT_TRUE(SwapsCells(action, {1, 0}, {1, 1})) << action.what;
    Perform(action);
    Settle();
    EXPECT_EQ(Piece().x, 1);
    EXPECT_LE(Piece().y, 3) << "the piece came down";
}

TEST_F(Planner, SwapsThePieceItselfDownWhenTheChipItLiftsMakesALine) {
    Lay({"-------", "-------", "4-4----", "-4--5-5", "---55--"});
    Put(1, 2, kPiece);
    const FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::Swap);
    EXPECT_TRUE(SwapsCells(action, {1, 2}, {1, 1})) << action.what;
    Perform(action);
    Settle();
    EXPECT_EQ(Piece().x, 1);
    EXPECT_LE(Piece().y, 1);
}

TEST_F(Planner, APieceOneStepAboveTheBottomIsBroughtHome) {
    Lay({"-----", "-----", "-----", "44-4-"});
    Put(1, 1, kPiece);
    Perform(planner.Plan(*field));
    Settle();
    EXPECT_EQ(Piece().x, -1) << "collected";
    EXPECT_EQ(field->ArtefactPieces(), std::vector<int>{0});
}

TEST_F(Planner, FiresTheChargedSunWithOneClickOnIt) {
    Lay({"-----", "-----", "-----", "44-4-"});
    Put(1, 3, kPiece);
    FieldTest::Mutable(*field).sun.charged = true;
    FieldTest::Mutable(*field).sun.energy = 1;
    const FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::Sun);
    ASSERT_EQ(action.clicks.size(), 1u);
    int x = 0, y = 0;
    ToField(action.clicks[0], x, y);
    EXPECT_TRUE(field->GetSun().Contains(x, y));
    Perform(action);
    EXPECT_EQ(sound.Count("SunStart"), 1);
    EXPECT_FALSE(field->GetSun().charged);
    Settle();
    EXPECT_LE(Piece().y, 2) << "the ray under the piece brought it down";
}

TEST_F(Planner, TakesTheTimeBonusOnlyWhenTheClockRunsShort) {
    Lay({"-----", "-----", "-----", "44-4-"});
    Put(1, 3, kPiece);
    Hold(ClickBonus::Time, 1);
    Click(4, 3); // the clock starts with the first click
    Click(4, 3);
    SetElapsed(40);
    EXPECT_EQ(planner.Plan(*field).kind, FieldAction::Kind::Swap) << "time to spare";

    SetElapsed(93);
    const FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::ClickBonus) << action.what;
    ASSERT_EQ(action.clicks.size(), 1u);
    EXPECT_TRUE(OnSlot(action.clicks[0], ClickBonus::Time));
    Perform(action);
    EXPECT_TRUE(field->GetClock().timeBonusRunning);
    Run(4.0f);
    EXPECT_LT(field->GetClock().elapsed, 70) << "the clock was wound back";
}

TEST_F(Planner, BombsUnderAPieceThatNoMoveCanReach) {
    // No move at all; five chips under the piece, all within the blast of (2, 2).
    Lay({"-----", "-----", "-----", "-----", "-----", "-----"});
    Put(2, 5, kPiece);
    ASSERT_TRUE(field->FindMoves().empty());
    Hold(ClickBonus::Bomb, 1);
    const FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::ClickBonus) << action.what;
    ASSERT_EQ(action.clicks.size(), 2u);
    EXPECT_TRUE(OnSlot(action.clicks[0], ClickBonus::Bomb));
    EXPECT_EQ(CellOf(action.clicks[1]).x, 2);
    Perform(action);
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Bomb].count, 0) << "spent";
    Settle();
    EXPECT_EQ(Piece().x, -1) << "the piece fell to the bottom and was collected";
}

TEST_F(Planner, KeepsTheBombWhileAMoveDoesTheWorkAndTimeIsAmple) {
    // The piece too high for the bomb to bring it home.
    Lay({"--------", "--------", "--------", "--------", "-----5--", "---55-55", "-4------", "4-4-----"});
    Put(1, 7, kPiece);
    Hold(ClickBonus::Bomb, 1);
    const FieldAction action = planner.Plan(*field);
    EXPECT_EQ(action.kind, FieldAction::Kind::Swap) << action.what;
}

TEST_F(Planner, StrikesTheColourThatLiesUnderThePiece) {
    // Three chips of colour 4 under the piece, none in a line, and no move; no other colour
    // has as many there.
    Lay({"-----", "-----", "-4---", "-----", "-----", "-4---", "-4---"});
    Put(1, 6, kPiece);
    ASSERT_TRUE(field->FindMoves().empty());
    Hold(ClickBonus::Lightning, 1);
    SetElapsed(60);
    const FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::ClickBonus) << action.what;
    ASSERT_EQ(action.clicks.size(), 2u);
    EXPECT_TRUE(OnSlot(action.clicks[0], ClickBonus::Lightning));
    const Field::Cell target = CellOf(action.clicks[1]);
    ASSERT_NE(field->SquareAt(target.x, target.y), nullptr);
    EXPECT_EQ(Kind::Colour(field->SquareAt(target.x, target.y)->kind), 4);
    Perform(action);
    Settle();
    EXPECT_EQ(Piece().x, 1);
    EXPECT_LE(Piece().y, 3) << "three chips under it were struck";
}

TEST_F(Planner, TradesTwoFarChipsWithTheSwapBonusToMakeALineUnderThePiece) {
    Lay({"-----", "-----", "-----", "-----", "-----", "-----"});
    Put(1, 5, kPiece);
    ASSERT_TRUE(field->FindMoves().empty());
    Hold(ClickBonus::Swap, 1);
    SetElapsed(80);
    const FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::ClickBonus) << action.what;
    ASSERT_EQ(action.clicks.size(), 3u);
    EXPECT_TRUE(OnSlot(action.clicks[0], ClickBonus::Swap));
    const Field::Cell a = CellOf(action.clicks[1]);
    const Field::Cell b = CellOf(action.clicks[2]);
    ASSERT_TRUE(field->SquareAt(a.x, a.y) && field->SquareAt(b.x, b.y));
    EXPECT_TRUE(Kind::IsOrdinary(KindAt(a.x, a.y)) && Kind::IsOrdinary(KindAt(b.x, b.y)));
    EXPECT_NE(KindAt(a.x, a.y), KindAt(b.x, b.y)) << "two chips of one colour would not trade";
    EXPECT_GT(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1) << "neighbours need no bonus";
    Perform(action);
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Swap].count, 0) << "spent";
    Settle();
    EXPECT_GE(Matches(), 1);
    EXPECT_EQ(Piece().x, 1);
    EXPECT_LE(Piece().y, 4);
}

TEST_F(Planner, WaitsWithoutAClickWhenNothingCanBeDone) {
    Lay({"-----", "-----", "-----", "-----"});
    Put(1, 3, kPiece);
    ASSERT_TRUE(field->FindMoves().empty());
    FieldAction action = planner.Plan(*field);
    EXPECT_EQ(action.kind, FieldAction::Kind::Wait);
    EXPECT_TRUE(action.clicks.empty());

    // A move, but the field is busy, or still has a fall to come (a chip missing mid-column).
    Reset();
    Lay({"-----", "-----", "-----", "44-4-"});
    field->SetBlocked(true, "test");
    EXPECT_EQ(planner.Plan(*field).kind, FieldAction::Kind::Wait);
    field->SetBlocked(false, "test");
    field->RemoveSquareAt(4, 1);
    action = planner.Plan(*field);
    EXPECT_EQ(action.kind, FieldAction::Kind::Wait) << action.what;
    EXPECT_TRUE(action.clicks.empty());

    // A tip that holds the field without a box to close: every press would be refused.
    Reset();
    Lay({"-----", "-----", "-----", "44-4-"});
    FieldTest::Mutable(*field).tipBox.pending = true;
    action = planner.Plan(*field);
    EXPECT_EQ(action.kind, FieldAction::Kind::Wait);
    EXPECT_TRUE(action.clicks.empty());
}

TEST_F(Planner, LetsGoOfAPickedChipAndDisarmsABonusBeforeItsOwnMove) {
    Lay({"-----", "-----", "-----", "44-4-"});
    Click(0, 3); // a chip picked and left so
    FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::Swap);
    ASSERT_EQ(action.clicks.size(), 3u);
    EXPECT_EQ(CellOf(action.clicks[0]), (Field::Cell{0, 3}));
    Perform(action);
    Settle();
    EXPECT_GE(Matches(), 1);

    // A chip pressed and never released.
    Reset();
    Lay({"-----", "-----", "-----", "44-4-"});
    field->MouseDown(PX(1), PY(1));
    ASSERT_TRUE(field->GetSelection().pressed);
    action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::Swap);
    ASSERT_EQ(action.clicks.size(), 4u);
    Perform(action);
    Settle();
    EXPECT_GE(Matches(), 1);
    EXPECT_EQ(WrongMoves(), 0);

    Reset();
    Lay({"-----", "-----", "-----", "44-4-"});
    Hold(ClickBonus::Bomb, 1);
    const Field::ClickBonusSlot& bomb = field->GetSelection().slots[ClickBonus::Bomb];
    field->MouseDown(bomb.CentreX(), bomb.CentreY());
    field->MouseUp(bomb.CentreX(), bomb.CentreY());
    ASSERT_EQ(field->GetSelection().clickBonus, ClickBonus::Bomb);
    action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::Swap);
    ASSERT_EQ(action.clicks.size(), 3u);
    EXPECT_TRUE(OnSlot(action.clicks[0], ClickBonus::Bomb));
    Perform(action);
    Settle();
    EXPECT_GE(Matches(), 1);
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Bomb].count, 1) << "the bomb was not spent";
}

TEST_F(Planner, ClicksLandInTheirCellsForEverySeed) {
    Lay({"-----", "-----", "-----", "44-4-"});
    std::set<std::pair<int, int>> points;
    for (uint32_t seed = 0; seed < 50; ++seed) {
        FieldPlanner seeded(seed);
        const FieldAction action = seeded.Plan(*field);
        ASSERT_EQ(action.kind, FieldAction::Kind::Swap);
        EXPECT_TRUE(SwapsCells(action, {2, 0}, {3, 0})) << "seed " << seed;
        for (const WindowPoint& click : action.clicks) {
            points.insert({click.x, click.y});
        }
        FieldPlanner again(seed);
        const FieldAction repeat = again.Plan(*field);
        ASSERT_EQ(repeat.clicks.size(), action.clicks.size());
        for (size_t i = 0; i < action.clicks.size(); ++i) {
            EXPECT_EQ(repeat.clicks[i].x, action.clicks[i].x) << "the same seed clicks the same pixels";
            EXPECT_EQ(repeat.clicks[i].y, action.clicks[i].y);
        }
    }
    EXPECT_GT(points.size(), 20u) << "the seeds spread the clicks about the cells";
    const WindowPoint corner = FieldPlanner::ToWindow(300, 100);
    EXPECT_EQ(corner.x, 300);
    EXPECT_EQ(corner.y, 500);
}

// ---- Tip boxes, with a screen that opens 200 x 100 boxes ----

class PlannerTips : public PlannerFixture<FieldTest::FlowBoard> {
protected:
    void SetUp() override {
        FlowBoard::SetUp();
        Profile().timeToLevel = 100; // a level is running
        Build(FieldTest::Overlay({"-----", "-----", "-----", "44-4-"}), "0123");
        Begin();
        field->StartObserver();
    }
};

TEST_F(PlannerTips, ClosesATipBoxAfterItsFirstSecondWithAPressBesideIt) {
    // Not anchored: the box is centred on the point, over the quiet place under the panel.
    ASSERT_TRUE(field->Tips().Show("stone", 140, 300, false, false));
    Frame(0.02f);
    const Field::TipBox& box = field->Tips().Box();
    ASSERT_TRUE(box.open);
    EXPECT_EQ(box.left, screen->boxPlace.first);
    EXPECT_EQ(box.bottom, screen->boxPlace.second);
    EXPECT_EQ(box.width, 200);
    EXPECT_EQ(box.height, 100);
    EXPECT_EQ(planner.Plan(*field).kind, FieldAction::Kind::Wait) << "too young to close";

    Run(1.1f);
    const FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::CloseTip);
    ASSERT_EQ(action.clicks.size(), 1u);
    int x = 0, y = 0;
    ToField(action.clicks[0], x, y);
    EXPECT_FALSE(x >= box.left && x <= box.left + box.width && y >= box.bottom &&
                 y <= box.bottom + box.height)
        << "beside the box, not on it";
    EXPECT_EQ(CellOf(action.clicks[0]).x, -1) << "on no cell";
    Perform(action);
    Run(0.3f);
    EXPECT_FALSE(field->Tips().Box().open);
    EXPECT_EQ(planner.Plan(*field).kind, FieldAction::Kind::Swap);
}

TEST_F(PlannerTips, ClosesTheBoxThatHoldsTheEndOfALevelToo) {
    // The field takes no other press while a won level waits for the box to go.
    field->SetCanAcceptMouse(false, "test");
    ASSERT_TRUE(field->Tips().Show("stone", 400, 300, true, false));
    Run(1.1f);
    const FieldAction action = planner.Plan(*field);
    ASSERT_EQ(action.kind, FieldAction::Kind::CloseTip);
    Perform(action);
    Run(0.3f);
    EXPECT_FALSE(field->Tips().Box().open);
    EXPECT_EQ(planner.Plan(*field).kind, FieldAction::Kind::Wait) << "the field is not in play";
}

} // namespace
