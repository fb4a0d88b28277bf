/*
 * Draws small boards as text and checks how lines are found, scored and cleared, and how swaps,
 * hits and chains behave. Many tests call CheckMatch3 directly, with Score to pay points and
 * remove chips, or with Test where only the answer matters; the swap tests reach it through clicks
 * and frames. Destroyers and movers are controllers that stay pending until a commit, so a test
 * must commit or run frames before looking for live ones. Tests that build several boards call
 * Reset between them, and clear the recorded samples themselves where sound counts must start
 * afresh. State that a picture cannot express, such as chain counters, is set through
 * FieldTest::Mutable.
 */
#include "FieldTestSupport.h"
#include "game/field/FieldTexts.h"
#include "game/field/Flights.h"
#include "game/field/SquareDestroyer.h"
#include "game/field/SquareMover.h"

using Field::SquareKind::Empty;
using FieldTest::Overlay;

namespace {

class Match : public FieldTest::Board {
protected:
    // The tests run as if inside an unfinished level. A test whose board has no move can switch
    // this off to keep the field from reshuffling.
    void SetUp() override {
        Board::SetUp();
        field->Context().levelNotComp = true;
    }

    // Keeps the order in which the effects were added. ComboText effects are passed over, so chain
    // messages and praise do not appear in this list.
    std::vector<std::string> ScoreTexts() const {
        std::vector<std::string> texts;
        for (const Field::FieldEffect* effect : field->Effects()) {
            if (auto* text = dynamic_cast<const Field::ScoreLevitation*>(effect)) {
                texts.push_back(text->Text());
            }
        }
        return texts;
    }

    // Compares the whole kind, not just the colour: a locked 0x19 is not counted as a 9.
    int CountKind(int kind) const {
        int n = 0;
        for (const auto& square : field->Squares()) {
            n += square->kind == kind ? 1 : 0;
        }
        return n;
    }
};

struct ScoringCase {
    const char* name;
    std::vector<std::string> picture;
    int score;
    std::vector<std::string> texts;
    int runs;
};

// gtest finds this by argument-dependent lookup and prints the case's name in failure messages in
// place of the raw bytes of the struct.
void PrintTo(const ScoringCase& c, std::ostream* os) {
    *os << c.name;
}

class Scoring : public Match, public ::testing::WithParamInterface<ScoringCase> {};

TEST_P(Scoring, LinesAndGroupsScoreOnceWithTheirTexts) {
    const ScoringCase& c = GetParam();
    Build(Overlay(c.picture));
    // Counted before the check, since the matched chips are gone from the list afterwards.
    int nines = CountKind(9);

    EXPECT_TRUE(field->CheckMatch3(Field::MatchCheck::Score));

    EXPECT_EQ(field->GetScoring().score, c.score);
    EXPECT_EQ(host.lastScore, c.score);
    EXPECT_EQ(ScoreTexts(), c.texts);
    EXPECT_EQ(host.matches, c.runs);
    EXPECT_EQ(host.tiles, nines);
    EXPECT_EQ(CountKind(9), 0) << "every matched chip leaves the square list";
    // The counter goes up once per check, not per line: the two_lines case also ends at 1.
    EXPECT_EQ(field->GetScoring().chainCounter, 1);
    EXPECT_EQ(sound.Count("Match1"), 1);
    // A score above 30 here means a group of more than three chips. Two separate lines of three
    // give exactly 30 and stay without this sound.
    EXPECT_EQ(sound.Count("ChipToSun"), c.score > 30 ? 1 : 0);
}

// Lines that cross are paid as one group by its number of chips, while each line still counts as a
// run. The scores fit 5 * n * (n - 2): 3 chips give 15, 4 give 40, 5 give 75, and the crossed
// shape with 7 chips gives 175 from 2 runs. Lines that do not touch are paid separately, hence two
// texts of 15.
INSTANTIATE_TEST_SUITE_P(
    Field, Scoring,
    ::testing::Values(
        ScoringCase{"vertical3", {"-------", "---9---", "---9---", "---9---", "-------"}, 15, {"+15"}, 1},
        ScoringCase{"line4", {"-------", "-9999--", "-------"}, 40, {"+40"}, 1},
        ScoringCase{"line5", {"-------", "-99999-", "-------"}, 75, {"+75"}, 1},
        ScoringCase{"ell5", {"-------", "-9-----", "-9-----", "-999---", "-------"}, 75, {"+75"}, 2},
        ScoringCase{"tee5", {"-------", "-999---", "--9----", "--9----", "-------"}, 75, {"+75"}, 2},
        ScoringCase{"five_crossed_by_three",
                    {"-------", "---9---", "-99999-", "---9---", "-------"},
                    175,
                    {"+175"},
                    2},
        ScoringCase{"two_lines",
                    {"-------", "-999---", "-------", "----9--", "----9--", "----9--"},
                    30,
                    {"+15", "+15"},
                    2}),
    [](const ::testing::TestParamInfo<ScoringCase>& info) { return std::string(info.param.name); });

TEST_F(Match, ScoreTextOfAVerticalLineSitsAboveItsMiddleCell) {
    Build(Overlay({"-------", "---9---", "---9---", "---9---", "-------"}));
    ASSERT_TRUE(field->CheckMatch3(Field::MatchCheck::Score));
    auto* text = dynamic_cast<const Field::ScoreLevitation*>(field->Effects().back());
    ASSERT_NE(text, nullptr);
    // Cells are 40 wide, so column 3 has its centre at 120 + 20 = 140 from the origin. The chips
    // lie in rows 1 to 3; the centre of row 2 is at 40 * 2.5 = 100, and the text starts 30 beyond
    // it.
    EXPECT_FLOAT_EQ(text->X(), float(field->OriginX() + 40 * 3 + 20));
    EXPECT_FLOAT_EQ(text->StartY(), float(field->OriginY()) + 40 * 2.5f + 30);
    // The line's chips fly away as destroyers that own them.
    EXPECT_EQ(Live<Field::SquareDestroyer>().size(), 0u); // pending until the next commit
    controllers.Commit();
    int flying = 0;
    // One flying destroyer is expected per chip of the line, three in all.
    for (auto* destroyer : Live<Field::SquareDestroyer>()) {
        flying += destroyer->GetStyle() == Field::SquareDestroyer::Style::Flying ? 1 : 0;
    }
    EXPECT_EQ(flying, 3);
}

TEST_F(Match, ChainTextsFromTheSecondCascadeAndTheFifthShowsTheChainMessage) {
    std::vector<std::string> board = Overlay({"-------", "---9---", "---9---", "---9---", "-------"});
    Build(board);
    ASSERT_TRUE(field->CheckMatch3(Field::MatchCheck::Score));
    EXPECT_EQ(ScoreTexts(), (std::vector<std::string>{"+15"})) << "the player's own line has no combo text";

    Reset();
    Build(board);
    // Stands in for one earlier cascade, so the line below is the second of its chain and earns
    // the "x2" text and the Match2 sound.
    FieldTest::Mutable(*field).scoring.chainCounter = 1;
    ASSERT_TRUE(field->CheckMatch3(Field::MatchCheck::Score));
    EXPECT_EQ(ScoreTexts(), (std::vector<std::string>{"+15", "x2"}));
    EXPECT_EQ(dynamic_cast<const Field::ScoreLevitation*>(field->Effects().back())->Size(), 2);
    EXPECT_EQ(sound.Count("Match2"), 1);

    Reset();
    sound.samples.clear();
    Build(board);
    // With four cascades already counted this line is the fifth. It shows a ComboText in place of
    // "x5" and sets the first progress entry back to 0, leaving the second at 3.
    FieldTest::Mutable(*field).scoring.chainCounter = 4;
    FieldTest::Mutable(*field).scoring.chainProgress = {3, 3, 3};
    ASSERT_TRUE(field->CheckMatch3(Field::MatchCheck::Score));
    EXPECT_EQ(ScoreTexts(), (std::vector<std::string>{"+15"})) << "no x5";
    auto* combo = dynamic_cast<const Field::ComboText*>(field->Effects().back());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Text(), "Chain1");
    EXPECT_EQ(combo->Texture(), "#Chain1Tex");
    EXPECT_EQ(sound.Count("Chain1"), 1);
    EXPECT_EQ(sound.Count("Match5"), 1);
    EXPECT_EQ(field->GetScoring().chainProgress[0], 0);
    EXPECT_EQ(field->GetScoring().chainProgress[1], 3);
}

// The boards hold one line of 4, 5, 6 and 8 chips above a row without lines. Four chips earn no
// word, and eight still get PraiseGroup7, the same word serving longer groups.
TEST_F(Match, AGroupOfFiveOrMoreEarnsAWordOfPraiseOverItsPoints) {
    struct Case {
        std::vector<std::string> board;
        std::string praise; // "" for none
    };
    for (const Case& c :
         {Case{{"0000", "1231"}, ""}, Case{{"00000", "12312"}, "PraiseGroup5"},
          Case{{"000000", "123123"}, "PraiseGroup6"}, Case{{"00000000", "12312312"}, "PraiseGroup7"}}) {
        Reset();
        Build(c.board);
        ASSERT_TRUE(field->CheckMatch3(Field::MatchCheck::Score));
        std::vector<std::string> praise;
        for (const Field::FieldEffect* effect : field->Effects()) {
            if (auto* combo = dynamic_cast<const Field::ComboText*>(effect)) {
                praise.push_back(combo->Text());
                EXPECT_TRUE(combo->Texture().empty()) << "a word, in letters";
            }
        }
        EXPECT_EQ(praise, c.praise.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.praise})
            << c.board[0];
    }
}

// The high hex digit of these kinds is the number of locks and the low digit the colour. All three
// chips count as colour 9, but 0x19 only drops to 0x09 and 0x29 to 0x19, while the unlocked chip
// is removed. The counts of 1 show that a chip losing a lock stays on its cell without a second
// one appearing.
TEST_F(Match, LockedChipsLoseOneLockPerLine) {
    Build(Overlay({"-------", "-------", "-9-----", "-9-----", "-9-----"}));
    Put(1, 0, 0x19);
    Put(1, 1, 0x29);
    ASSERT_TRUE(field->CheckMatch3(Field::MatchCheck::Score));
    EXPECT_EQ(KindAt(1, 0), 0x09);
    EXPECT_EQ(KindAt(1, 1), 0x19);
    EXPECT_EQ(KindAt(1, 2), Empty);
    EXPECT_EQ(SquaresOn(1, 0), 1);
    EXPECT_EQ(SquaresOn(1, 1), 1);
    EXPECT_EQ(sound.Count("ChipUnlock"), 2);
}

TEST_F(Match, NonMatchableKindsNeitherFormNorBreakIntoLines) {
    for (int kind : {0x30, 0x40, 0x55, 0xD0}) {
        Reset();
        Build(Overlay({"-------", "-------", "-------", "-------"}));
        // Row 0 becomes 9 9 kind 9 9. If the odd kind were skipped over or taken as a 9, the row
        // would be a line; three of the kind side by side in row 2 must not make one either.
        for (int x : {0, 1, 3, 4}) {
            Put(x, 0, 9);
        }
        Put(2, 0, kind);
        for (int x : {0, 1, 2}) {
            Put(x, 2, kind);
        }
        EXPECT_FALSE(field->CheckMatch3(Field::MatchCheck::Test)) << std::hex << kind;
    }
    // Matchable families match by colour whatever the family.
    Reset();
    Build(Overlay({"-------", "-------", "-------"}));
    // All three share the low digit 9, and that alone makes them a line.
    Put(0, 1, 0x19);
    Put(1, 1, 0xA9);
    Put(2, 1, 0xB9);
    EXPECT_TRUE(field->CheckMatch3(Field::MatchCheck::Test));
}

TEST_F(Match, SwapWithoutALineIsUndone) {
    Build(Overlay({"-------", "-------", "-------", "-------"}));
    FieldTest::Mutable(*field).flags.fieldActive = true;
    field->Context().levelNotComp = false; // the board has no move: no reshuffle outside a level
    // The first level running and at rest, with the wrong-move tip's text: the tip may come.
    field->Profile().timeToLevel = 100;
    FieldTest::Mutable(*field).falls.settled = true;
    field->Tips().SetTexts({{"msg_3", "Swap back."}});
    Click(0, 0);
    ASSERT_TRUE(field->GetSelection().selected);
    EXPECT_EQ(sound.Count("ChipSelect"), 1);
    // Pressing on the neighbour of the selected chip starts the swap at once; no release is
    // needed.
    ASSERT_TRUE(field->MouseDown(PX(1), PY(0)));
    EXPECT_TRUE(field->IsBlocked());
    controllers.Commit();
    EXPECT_EQ(Live<Field::SquareMover>().size(), 2u);

    Settle();
    int swaps = 0;
    // RunSwap leaves a trace note each time it blocks the field, so the number of such notes is
    // the number of swaps run: one out and one back.
    for (const std::string& note : field->GetTrace().Notes()) {
        swaps +=
            note.find("isBlocked=true in .\\GameField GameField::RunSwap pole1") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(swaps, 2) << "there and back";
    EXPECT_EQ(sound.Count("ChipWrongMove"), 1);
    // A swap that is undone costs nothing: it is not counted as a move and starts no chain.
    EXPECT_EQ(field->GetScoring().moveCounter, 0);
    EXPECT_EQ(field->GetScoring().score, 0);
    EXPECT_EQ(field->GetScoring().chainCounter, 0);
    EXPECT_FALSE(field->IsBlocked());
    EXPECT_FALSE(field->GetSelection().pendingSwap);
    EXPECT_EQ(KindAt(0, 0), 0);
    EXPECT_EQ(KindAt(1, 0), 1);
    // The square must be back on its cell exactly, at column 1 * 40, not just assigned to it.
    EXPECT_EQ(field->SquareAt(1, 0)->position.x, 40.0f);
    EXPECT_EQ(host.tipBoxes, std::vector<std::string>{"msg_3"}) << "wrong-move tip";
    // The last note has to be the unblocking one. A later block would leave the field deaf to
    // clicks.
    EXPECT_NE(
        field->GetTrace().Notes().back().find("isBlocked=false in .\\GameField GameField::CheckMatch3 pole1"),
        std::string::npos);
}

TEST_F(Match, SwapMakingALineScoresFallsAndRefillsUntilTheFieldRests) {
    Build(Overlay({"-------", "-------", "-------", "--9----", "99-----"}));
    // Row 0 is the bottom row of the picture. The 9 at (2,1) moves down to (2,0) and completes the
    // line with the two in columns 0 and 1.
    Click(2, 1);
    ASSERT_TRUE(field->MouseDown(PX(2), PY(0)));
    // Long enough for the swap and the first match, but the refill has not come to rest yet. The
    // score is only bounded from below, as random chips may add lines of their own.
    Run(0.25f);
    EXPECT_EQ(field->GetScoring().moveCounter, 1);
    EXPECT_GE(field->GetScoring().score, 15);
    EXPECT_EQ(field->GetScoring().chainProgress[0], 1);
    EXPECT_EQ(sound.Count("Match1"), 1);

    Settle();
    EXPECT_FALSE(field->IsBlocked());
    EXPECT_EQ(field->GetFalls().running, 0);
    // At rest each cell holds exactly one square, and the square stands at its row times 40, so
    // none is missing, doubled or stopped between cells.
    for (int x = 0; x < field->Columns(); ++x) {
        for (int y = 0; y < field->Rows(); ++y) {
            EXPECT_EQ(SquaresOn(x, y), 1) << x << "," << y;
            EXPECT_EQ(field->SquareAt(x, y)->position.y, 40.0f * y);
        }
    }
    EXPECT_FALSE(field->CheckMatch3(Field::MatchCheck::Test));
    EXPECT_EQ(field->GetScoring().chainCounter, 0);
    EXPECT_GE(sound.Count("ChipFall"), 1);
}

TEST_F(Match, FinishingTheMoversMidSwapLeavesBothSquaresOnTheirCells) {
    Build(Overlay({"-------", "-------", "-------"}));
    Field::Square* a = field->SquareAt(0, 0);
    Field::Square* b = field->SquareAt(1, 0);
    field->RunSwap(*a, *b);
    Run(0.1f);
    // Ends both movers by name while the squares are between cells. The running count must return
    // to 0 as well, or the field would go on looking busy.
    field->FinishControllers("SquareMover");
    Frame(0.01f);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->x, 1);
    EXPECT_EQ(field->GetSelection().squareMoversRunning, 0);
}

struct LifeCase {
    int start;
    int points;
    int lives;
};

TEST_F(Match, CrossingALifeStepGivesExactlyOneLife) {
    field->Context().constants.lifeBonusScores = 5000;
    // The step is 5000. 4990 + 20 = 5010 passes it once; 4990 + 10020 = 15010 passes 5000, 10000
    // and 15000 but still gives a single life. Starting on 5000 gives nothing for a step already
    // reached, and 4999 falls one short.
    for (LifeCase c :
         {LifeCase{4990, 20, 1}, LifeCase{4990, 10020, 1}, LifeCase{5000, 10, 0}, LifeCase{0, 4999, 0}}) {
        // Drops what the previous case left running, so that a late life cannot be counted in this
        // one.
        controllers.Clear();
        FieldTest::Mutable(*field).scoring.score = c.start;
        FieldTest::Mutable(*field).scoring.lives = 3;
        field->AddScore(c.points);
        EXPECT_EQ(field->GetScoring().score, c.start + c.points);
        // The life is not read straight after AddScore; it is given time to arrive.
        Run(1.2f);
        EXPECT_EQ(field->GetScoring().lives, 3 + c.lives) << c.start << "+" << c.points;
    }
    EXPECT_EQ(host.lastLives, 4);
    // Only the first two cases give a life, so the sound is heard twice over the whole loop.
    EXPECT_EQ(sound.Count("AddLife"), 2);
}

TEST_F(Match, DisplayedScoreFollowsInTenthsThenOnes) {
    FieldTest::Mutable(*field).scoring.score = 100;
    // The step is a tenth of the gap, at least 1. From 0 to 100 it is 10; from 95 the gap is 5,
    // whose tenth is 0 in whole numbers, so the display moves on by 1.
    field->StepDisplayedScore();
    EXPECT_EQ(field->GetScoring().displayedScore, 10);
    FieldTest::Mutable(*field).scoring.displayedScore = 95;
    field->StepDisplayedScore();
    EXPECT_EQ(field->GetScoring().displayedScore, 96);
}

// An empty sample means that sound is not checked, not that silence is required.
struct HitCase {
    int kind;
    int style;
    int left; // kind left on the cell
    const char* sample;
};

// With style 1 a hit takes off one layer: 0x23 becomes 0x13, 0xC3 becomes 0xB3, and a bare 0x03 is
// removed. 0x30, 0x41 and 0xD0 withstand it, but style 3 removes even 0xD0.
TEST_F(Match, HitSquareByFamily) {
    for (HitCase c : {HitCase{0x03, 1, Empty, ""}, HitCase{0x13, 1, 0x03, "ChipUnlock"},
                      HitCase{0x23, 1, 0x13, "ChipUnlock"}, HitCase{0xA3, 1, 0x03, ""},
                      HitCase{0xB3, 1, 0x03, "IceBreak"}, HitCase{0xC3, 1, 0xB3, "IceBreak"},
                      HitCase{0x30, 1, 0x30, ""}, HitCase{0x41, 1, 0x41, ""}, HitCase{0xD0, 1, 0xD0, ""},
                      HitCase{0xD0, 3, Empty, ""}, HitCase{0x03, 3, Empty, ""}}) {
        Reset();
        sound.samples.clear();
        Build({"...", "..."});
        field->AddSquare(1, 1, c.kind);
        field->HitSquare(1, 1, 0, c.style, 0, 0);
        EXPECT_EQ(KindAt(1, 1), c.left) << std::hex << c.kind << " style " << c.style;
        // A chip that survives must still be the only square on its cell; replacing it without
        // removing the old one would show up as 2.
        EXPECT_EQ(SquaresOn(1, 1), c.left == Empty ? 0 : 1) << std::hex << c.kind;
        if (*c.sample) {
            EXPECT_EQ(sound.Count(c.sample), 1) << c.sample;
        }
    }
}

TEST_F(Match, ShatteringMakesFourPiecesWhenPushedAndEightOtherwise) {
    Build({"...", "..."});
    field->AddSquare(0, 0, 2);
    field->AddSquare(1, 0, 2);
    // The last two arguments are the push. (1, 0) gives four pieces, and (0, 0) in the next call
    // gives eight.
    field->HitSquare(0, 0, 0, 3, 1, 0);
    field->HitSquare(1, 0, 0, 3, 0, 0);
    controllers.Commit();
    auto shatters = Live<Field::SquareDestroyer>();
    ASSERT_EQ(shatters.size(), 2u);
    EXPECT_EQ(shatters[0]->Pieces().size(), 4u);
    EXPECT_EQ(shatters[1]->Pieces().size(), 8u);
}

TEST_F(Match, FlyingDestroyerEndsOnAnInactiveFieldWhileAShrinkingOneGoesOn) {
    Build({"...", "..."});
    field->AddSquare(0, 0, 2);
    field->AddSquare(1, 0, 2);
    field->HitSquare(0, 0, 0, 1, 0, 0);
    field->HitSquare(1, 0, 0, 2, 0, 0);
    // Switched off before any frame has run, so both destroyers meet an inactive field from their
    // first step. Only the shrinking one, made with style 2, may still be live afterwards.
    FieldTest::Mutable(*field).flags.isActive = false;
    Frame(0.01f);
    Frame(0.01f);
    auto left = Live<Field::SquareDestroyer>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->GetStyle(), Field::SquareDestroyer::Style::Shrinking);
    EXPECT_EQ(left[0]->Name(), "pole1_SquareDestroyer");
}

TEST_F(Match, ChainRewardsGiveGenerousRefills) {
    Build(Overlay({"-------", "-------", "-------"}));
    field->Context().maxStage = 2;
    FieldTest::Mutable(*field).scoring.chainProgress = {5, 9, 12};
    // The rewards are paid by a check that finds no line, and the progress is then cleared. With
    // several entries filled the highest reward counts: {5, 9, 12} gives 12, not the sum.
    EXPECT_FALSE(field->CheckMatch3(Field::MatchCheck::Score));
    EXPECT_EQ(field->GetScoring().generousRefills, 12);
    EXPECT_EQ(field->GetScoring().chainProgress, (std::array<int, 3>{0, 0, 0}));

    FieldTest::Mutable(*field).scoring.chainProgress = {5, 3, 0};
    field->CheckMatch3(Field::MatchCheck::Score);
    // The 3 in the second entry is too little to count, so the first entry's 5 is paid. It
    // replaces the earlier 12 and is not added to it, just as the last case brings the value down
    // to 0.
    EXPECT_EQ(field->GetScoring().generousRefills, 5);

    field->Context().maxStage = 1;
    FieldTest::Mutable(*field).scoring.chainProgress = {5, 9, 0};
    field->CheckMatch3(Field::MatchCheck::Score);
    EXPECT_EQ(field->GetScoring().generousRefills, 0) << "none in the first country of the first cycle";
}

} // namespace
