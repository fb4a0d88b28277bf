/*
 * Feeds mouse presses, moves and releases to the field and checks what they select, swap or arm. A
 * press on a chip selects it, and a second press or a drag onto a neighbour starts a swap. Bonus
 * slots beside the cells are armed by a press and spent by the next press on a cell. The selection
 * record holds this state between calls, so the order of calls in a test matters. A blocked field,
 * or one that does not accept the mouse, must start nothing.
 */
#include "FieldTestSupport.h"
#include "game/field/HintControllers.h"
#include "game/field/SquareMover.h"

namespace {

class Input : public FieldTest::Board {
protected:
    void SetUp() override {
        Board::SetUp();
        Build(FieldTest::Overlay({"-----", "-----", "-----", "-----"}));
    }
    // Counts swaps from the notes that RunSwap leaves in the field's trace. The number covers the
    // whole test so far, not just the last click.
    int Swaps() const {
        int n = 0;
        for (const std::string& note : field->GetTrace().Notes()) {
            n += note.find("GameField::RunSwap") != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Input, TheFirstClickStartsTheClockAndIsAnOrdinaryClick) {
    EXPECT_TRUE(field->GetFlags().stopTime);
    // A press the field does not take returns false and must not start the clock.
    EXPECT_FALSE(field->MouseDown(750, 570)) << "the corner is not the field's";
    EXPECT_TRUE(field->GetFlags().stopTime);
    Click(1, 1);
    EXPECT_FALSE(field->GetFlags().stopTime);
    EXPECT_TRUE(field->GetSelection().selected);
    EXPECT_TRUE(field->SquareAt(1, 1)->selected);
    EXPECT_TRUE(field->SquareAt(1, 1)->animation.playing);
}

TEST_F(Input, ClickingTheSelectedSquareOrOneTwoCellsAwayOnlyDeselects) {
    Click(1, 1);
    Click(1, 1);
    EXPECT_FALSE(field->GetSelection().selected);
    EXPECT_FALSE(field->SquareAt(1, 1)->selected);
    EXPECT_FALSE(field->SquareAt(1, 1)->animation.playing);

    Click(1, 1);
    // (3,1) is two cells from (1,1), so no swap is possible. The click ends the old selection and
    // does not begin a new one.
    Click(3, 1);
    EXPECT_FALSE(field->GetSelection().selected);
    EXPECT_FALSE(field->SquareAt(3, 1)->selected) << "the second square is not selected";
    EXPECT_EQ(Swaps(), 0);
}

TEST_F(Input, FixedChipsCannotBeSelected) {
    for (int kind : {0x12, 0x22, 0x30, 0xA2, 0xB2, 0xC2}) {
        Put(2, 2, kind);
        // Cleared for each kind, so the count below belongs to this click alone.
        sound.samples.clear();
        Click(2, 2);
        EXPECT_EQ(sound.Count("ChipSelect"), 0) << std::hex << kind;
        EXPECT_FALSE(field->SquareAt(2, 2)->selected);
        EXPECT_FALSE(field->GetSelection().pressed);
    }
    // Pick-ups, artefact pieces and trash can be swapped with a neighbour.
    Put(2, 2, Field::SquareKind::Trash);
    Click(2, 2);
    EXPECT_TRUE(field->GetSelection().selected);
    // (2,3) lies directly above the selected (2,2). The press alone starts the swap, without a
    // release.
    field->MouseDown(PX(2), PY(3));
    EXPECT_EQ(Swaps(), 1);
}

TEST_F(Input, DraggingOntoANeighbourSwapsAtOnceAndOffTheFieldDeselects) {
    field->MouseDown(PX(1), PY(1));
    // A cell is 40 pixels wide, and 15 pixels from the pressed point do not leave it. Moving on to
    // PX(2) does.
    field->MouseMove(PX(1) + 15, PY(1), true);
    EXPECT_EQ(Swaps(), 0) << "still on the pressed cell";
    field->MouseMove(PX(2), PY(1), true);
    EXPECT_EQ(Swaps(), 1);
    EXPECT_TRUE(field->GetSelection().pendingSwap);
    EXPECT_FALSE(field->GetSelection().pressed);
    controllers.Commit();
    EXPECT_EQ(Live<Field::SquareMover>().size(), 2u);
    // The swap has to finish first, because a blocked field would not act on the next press.
    Settle();

    field->MouseDown(PX(0), PY(0));
    // The point is 30 pixels left of the first column with the button still held, which drops the
    // selection.
    field->MouseMove(field->OriginX() - 30, PY(0), true);
    EXPECT_FALSE(field->GetSelection().pressed);
    EXPECT_FALSE(field->SquareAt(0, 0)->selected);

    field->MouseDown(PX(0), PY(0));
    field->MouseMove(PX(0) + 5, PY(0) + 5, true);
    field->MouseUp(PX(0) + 5, PY(0) + 5);
    EXPECT_TRUE(field->GetSelection().selected) << "released over the field it stays selected";
}

TEST_F(Input, SlotsArmOnlyWithACountAndRightClickCancels) {
    const Field::ClickBonusSlot& bomb = field->GetSelection().slots[Field::ClickBonus::Bomb];
    field->MouseDown(bomb.x + 20, bomb.y + 20);
    EXPECT_EQ(field->GetSelection().clickBonus, std::nullopt) << "a slot with count 0 cannot be armed";

    FieldTest::Mutable(*field).selection.slots[Field::ClickBonus::Bomb].count = 2;
    EXPECT_TRUE(field->MouseDown(bomb.x + 20, bomb.y + 20));
    EXPECT_EQ(field->GetSelection().clickBonus, Field::ClickBonus::Bomb);
    // A slot's hover value is 2 while the slot is armed, 1 with the pointer over it and 0
    // otherwise.
    EXPECT_EQ(field->GetSelection().slots[Field::ClickBonus::Bomb].hover, 2);
    // The third argument marks the right button. The press lands on a cell, yet it must cancel the
    // bomb and not use it.
    field->MouseDown(PX(1), PY(1), true);
    EXPECT_EQ(field->GetSelection().clickBonus, std::nullopt);
    EXPECT_EQ(field->GetSelection().slots[Field::ClickBonus::Bomb].hover, 0);

    // Applying the armed bomb spends one and stores the new count.
    field->MouseDown(bomb.x + 20, bomb.y + 20);
    field->MouseDown(PX(1), PY(1));
    // The count goes from 2 to 1 over both presses, so the cancelled one cost nothing.
    EXPECT_EQ(field->GetSelection().slots[Field::ClickBonus::Bomb].count, 1);
    EXPECT_EQ(host.stock.back(), (std::pair<int, int>{3, 1}));
    EXPECT_EQ(field->GetSelection().clickBonus, std::nullopt);
}

// A lesson's or the demo's scripted pointer passing a slot leaves the player's cursor alone.
TEST_F(Input, OnlyThePlayersOwnPointerTurnsTheCursorIntoAHand) {
    Field::ClickBonusSlot& bomb = FieldTest::Mutable(*field).selection.slots[Field::ClickBonus::Bomb];
    bomb.count = 1;
    field->MouseMove(bomb.x + 20, bomb.y + 20, false);
    ASSERT_FALSE(host.handCursor.empty());
    EXPECT_TRUE(host.handCursor.back());
    field->MouseMove(PX(1), PY(1), false);
    EXPECT_FALSE(host.handCursor.back());

    // Runs the same check under each of the two flags, using a pointer to the member. The flag is
    // put back at the end so that the second pass tests demoPlay alone.
    for (bool Field::LevelContext::*mode :
         {&Field::LevelContext::helpPlayback, &Field::LevelContext::demoPlay}) {
        // Emptied first, so an empty list afterwards means the host was not told about the cursor
        // at all.
        host.handCursor.clear();
        field->Context().*mode = true;
        field->MouseMove(bomb.x + 20, bomb.y + 20, false);
        EXPECT_TRUE(host.handCursor.empty());
        EXPECT_EQ(bomb.hover, 1) << "the slot itself still lights under the scripted pointer";
        field->Context().*mode = false;
    }
}

TEST_F(Input, NothingStartsWhileTheFieldIsBlocked) {
    // Selects a chip before blocking, so the next press would start a swap if the block did not
    // stop it.
    Click(1, 1);
    field->SetBlocked(true, "test");
    field->MouseDown(PX(2), PY(1));
    EXPECT_EQ(Swaps(), 0);
    field->SetCanAcceptMouse(false, "test");
    // Blocking and refusing the mouse are separate states. In the second, MouseDown reports the
    // press as not taken.
    EXPECT_FALSE(field->MouseDown(PX(2), PY(1)));
}

} // namespace

namespace {

// A drag held over a field that became busy meanwhile (here a reshuffle that recolours the
// squares it holds) must wait: a swap then would run its own match check in the middle of the
// reshuffle and unblock the field under it.
TEST_F(Input, ADragHeldWhileTheFieldBecameBusyStartsNoSwap) {
    field->MouseDown(PX(1), PY(1));
    ASSERT_TRUE(field->GetSelection().pressed);
    // The press came before the block, so the selection still counts as pressed when the drag
    // arrives.
    field->AddController(new Field::Reshuffle(*field, 400.0f, 1, 1, 0));
    controllers.Commit();
    ASSERT_TRUE(field->IsBlocked());
    field->MouseMove(PX(2), PY(1), true);
    EXPECT_EQ(Swaps(), 0);
    Settle();
    EXPECT_FALSE(field->IsBlocked());
}

} // namespace
