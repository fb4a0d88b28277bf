/*
 * Covers hints and the reshuffle that replaces them when a field has no move. The field observer
 * advances a tip timer, and once the timer passes the tip time a move is chosen and shown with a
 * frame and a lit chip. Without a move, a reshuffle gives the ordinary squares new kinds while the
 * field is blocked. The tests set the timer or call the steps directly, then count the live
 * controllers and the recorded tracks. Message boxes are caught in a list, so a test can require
 * that none was opened.
 */
#include "FlowTestSupport.h"
#include "core/MessageBox.h"
#include "game/field/FieldTexts.h"
#include "game/field/HintControllers.h"
#include "unit/script/LogCapture.h"

#include <map>

namespace {

using Field::Move;

class Hints : public FieldTest::FlowBoard {
protected:
    void SetUp() override {
        FlowBoard::SetUp();
        Core::SetMessageBoxPresenter([this](const std::string& text, const std::string& caption) {
            boxes.push_back(caption + ": " + text);
        });
    }
    // The presenter is shared by the whole program and captures this fixture. Left in place, it
    // would be called after the fixture is gone.
    void TearDown() override { Core::SetMessageBoxPresenter(nullptr); }

    std::vector<std::string> boxes;
};

TEST_F(Hints, TheHintComesAfterTheTipTimeAndAMoveClearsIt) {
    Build({"1230", "0012", "3201"}, "0123");
    field->MutableParameters().tipTime = 10;
    Begin();
    field->StartObserver();
    FieldTest::Mutable(*field).hints.tipTimer = 0;
    Move expected;
    // Asks for the choice in advance. The field does not change before the hint, so the hint has
    // to mark this same move.
    ASSERT_TRUE(field->ChooseHintMove(field->FindMoves(), expected));
    // With a tip time of 10 and the timer at 0, nothing may show at 9.9 s, and the hint must be
    // there by 10.1 s.
    Run(9.9f, 0.05f);
    EXPECT_EQ(Count<Field::SimpleFrame>(), 0);
    Run(0.2f, 0.05f);
    ASSERT_EQ(Count<Field::SimpleFrame>(), 1);
    ASSERT_EQ(Count<Field::SquareLight>(), 1);
    EXPECT_EQ(TrackCount("Hint"), 1);
    EXPECT_LT(field->GetHints().tipTimer, 0.2f) << "the hint restarts the timer";
    const Field::SimpleFrame* frame = Live<Field::SimpleFrame>()[0];
    EXPECT_EQ(frame->X(), float(field->OriginX() + 40 * std::min(expected.x1, expected.x2) - 4));
    // Two neighbouring cells measure 80 by 40, which adds up to 120 whichever way the move lies.
    // Four pixels on each of the four sides add 8 to the width and 8 to the height, so the sum is
    // 136.
    EXPECT_EQ(frame->W() + frame->H(), 40 * 3 + 16.0f) << "the move's two cells, 4 pixels outside";
    const Field::Square* lit = field->SquareAt(expected.x1, expected.y1);
    EXPECT_TRUE(lit->animation.playing) << "the hinted chip is lit";
    EXPECT_EQ(lit->animation.first, 36);

    Click(expected.x1, expected.y1);
    Click(expected.x2, expected.y2);
    Frame(0.01f);
    EXPECT_EQ(Count<Field::SimpleFrame>(), 0) << "a successful swap clears the hint";
    EXPECT_EQ(Count<Field::SquareLight>(), 0);
    EXPECT_FALSE(lit->animation.playing);
}

TEST_F(Hints, TheChoiceFavoursHorizontalMovesNearTheMiddleAndAvoidsPieces) {
    // The moves below are made by hand and need not be playable. What counts here is the field's
    // width of ten cells and, further down, the kind of the square at (5,0).
    Build(FieldTest::Overlay({"----------"}));
    struct Case {
        std::vector<Move> moves;
        Move expected;
    };
    const Move vertical0{0, 0, 0, 1};
    const Move horizontal5{5, 0, 6, 0};
    const Move verticalFar{9, 0, 9, 1};
    const Move vertical5{5, 0, 5, 1};
    const Move horizontal9{8, 0, 9, 0};
    // The first four cases show that a horizontal move beats a vertical one at the edge, that a
    // vertical move at the edge still serves when alone, and that a vertical move in the middle
    // beats a horizontal one at the edge. In the last case horizontal9 is listed first and wins,
    // although horizontal5 is nearer the middle.
    for (const Case& c :
         {Case{{vertical0, horizontal5}, horizontal5}, Case{{verticalFar}, verticalFar},
          Case{{vertical5, horizontal9}, vertical5}, Case{{vertical0, horizontal9}, horizontal9},
          Case{{horizontal9, horizontal5}, horizontal9}}) {
        Move chosen;
        ASSERT_TRUE(field->ChooseHintMove(c.moves, chosen));
        EXPECT_TRUE(chosen == c.expected) << chosen.x1 << "," << chosen.y1;
    }
    // A move that needs an artefact piece is hinted only when nothing else is left.
    Put(5, 0, 0x51);
    Move chosen;
    field->ChooseHintMove({horizontal5, vertical0}, chosen);
    EXPECT_TRUE(chosen == vertical0);
    field->ChooseHintMove({horizontal5}, chosen);
    EXPECT_TRUE(chosen == horizontal5);
    // Once the artefactSwap tip counts as shown, a piece no longer holds a move back, and
    // horizontal5 wins again.
    env.info.ShowHint("artefactSwap");
    field->ChooseHintMove({horizontal5, vertical0}, chosen);
    EXPECT_TRUE(chosen == horizontal5);
}

TEST_F(Hints, TheFirstHintOfTheGameOpensTheSwapTip) {
    Build({"1230", "0012", "3201"}, "0123");
    Begin();
    // Far beyond the tip time, so the hint is due in the first frame.
    FieldTest::Mutable(*field).hints.tipTimer = 1000;
    field->StartObserver();
    Frame(0.02f);
    EXPECT_EQ(TrackCount("Hint"), 1);
    ASSERT_EQ(screen->tipBoxes.size(), 1u);
    EXPECT_EQ(screen->tipBoxes[0], "msg_1");
    EXPECT_TRUE(env.info.IsHintShow("msg_1"));
}

TEST_F(Hints, ALevelLeftBeforeItsFirstHintIsNeverHintedOrReshuffled) {
    // A new player's first hint is due at once; leaving the level first empties the field
    // while the observer keeps running.
    Build({"1230", "0012", "3201"}, "0123");
    Begin();
    FieldTest::Mutable(*field).hints.tipTimer = 1000;
    field->AcceptMessage(Gui::Message("Reset"));
    field->SetBlocked(false, "the chips that were falling have gone");
    field->StartObserver();
    Run(1.0f, 0.02f);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(TrackCount("NoMoves"), 0);
    EXPECT_EQ(TrackCount("Hint"), 0);
    EXPECT_FALSE(field->GetHints().reshuffleRunning);
    field->NoMoves("Reshuffle!");
    EXPECT_FALSE(field->GetHints().reshuffleRunning) << "nothing to reshuffle on an empty field";
}

TEST_F(Hints, ADeadFieldIsReshuffledKeepingEveryFamilyOnItsCellAndLeavingAMove) {
    // No move: colours in a pattern no swap can line up, with fixed squares of every family.
    Build({"0330", "1201", "1233", "0120"}, "0123");
    // These replace squares of the built board, so the check for no moves has to come after them.
    Put(0, 0, 0x30);
    Put(1, 0, 0x11);
    Put(2, 0, 0xA2);
    Put(3, 0, Field::SquareKind::Trash);
    Put(0, 3, 0x43);
    Put(3, 3, 0x52);
    ASSERT_TRUE(field->FindMoves().empty());
    Begin();
    // Brings the grid up to date with the squares just put in, so that before holds what the
    // reshuffle starts from.
    field->RebuildKindGrid();
    Field::KindGrid before = field->Kinds();

    field->CheckNoMoves();
    EXPECT_EQ(TrackCount("NoMoves"), 1);
    EXPECT_TRUE(field->GetHints().reshuffleRunning);
    EXPECT_TRUE(field->IsBlocked());
    // A second call during a running reshuffle must add neither a track nor another reshuffle.
    field->NoMoves("again");
    EXPECT_EQ(TrackCount("NoMoves"), 1) << "one reshuffle at a time";

    // The squares first keep their old look, then take the new kinds in a wave.
    controllers.Commit();
    EXPECT_EQ(field->SquareAt(1, 1)->kind, before[1][1]);
    Run(1.25f);
    EXPECT_GE(field->GetDisplay().lights[0][0], field->GetDisplay().lights[3][3])
        << "the wave starts at the bottom-left";
    Settle();
    EXPECT_FALSE(field->GetHints().reshuffleRunning);
    EXPECT_FALSE(field->IsBlocked());
    EXPECT_FALSE(field->FindMoves().empty());
    EXPECT_FALSE(field->CheckMatch3(Field::MatchCheck::Test)) << "no ready-made line";
    EXPECT_EQ(field->Squares().size(), 16u);
    const auto& after = field->Kinds();
    EXPECT_EQ(after[0][0], 0x30);
    // The high digit is the family and must stay, while the low digit, the colour, may change for
    // 0x10 and 0xA0. The kinds compared without a mask must come through unchanged.
    EXPECT_EQ(after[1][0] & 0xF0, 0x10);
    EXPECT_EQ(after[2][0] & 0xF0, 0xA0);
    EXPECT_EQ(after[3][0], Field::SquareKind::Trash);
    EXPECT_EQ(after[0][3], 0x43);
    EXPECT_EQ(after[3][3], 0x52);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(Field::SquareKind::IsOrdinary(after[x][y]),
                      Field::SquareKind::IsOrdinary(before[x][y]));
        }
    }
    // The level's layout is separate from the squares and is not rewritten by the reshuffle.
    EXPECT_EQ(field->Layout().At(1, 1), 1);
}

TEST_F(Hints, AHintOnAFieldWithoutMovesReshufflesWithANoteAndNoMessageBox) {
    LogCapture log;
    Build({"0123", "2301", "0123", "2301"}, "0123");
    Begin();
    field->ShowHint();
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_NE(log.Text().find("Color = DarkBlue Face = Verdana>Warning! No moves. Reshuffle."),
              std::string::npos)
        << log.Text();
    EXPECT_EQ(log.Text().find("Color = Red"), std::string::npos) << log.Text();
    EXPECT_TRUE(field->GetHints().reshuffleRunning);
    EXPECT_EQ(TrackCount("Hint"), 0);
    // The title's controller joins the live ones at Commit, so the search for it comes after.
    controllers.Commit();
    bool shown = false;
    for (const auto* text : Live<Field::LetterText>()) {
        shown = shown || text->Text() == "Reshuffle!";
    }
    EXPECT_TRUE(shown);
}

} // namespace
