/*
 * Plays the click bonuses, the sun and the pick-ups on small boards and checks the field, the
 * profile, the level record and the sounds. A test builds the board from rows of text, the last
 * row being y = 0, places special squares with Put(), calls Begin() and then clicks. The effects
 * run as controllers over time: Commit() comes before newly made ones are looked up, Run() and
 * Frame() advance them, and Settle() lets the board come to rest. While a bonus is at work the
 * field has to stay blocked.
 */
#include "FlowTestSupport.h"
#include "game/field/BonusControllers.h"
#include "game/field/SquareDestroyer.h"

namespace {

using Field::ClickBonus;
using Field::SquareKind::Trash;

class Bonuses : public FieldTest::FlowBoard {
protected:
    // Arms a click-bonus slot holding one bonus.
    void Arm(ClickBonus bonus, int count = 1) {
        // The slot on the field and the profile hold the count separately; both are set so that
        // they agree before the bonus is spent. BonusNumber() gives the place in the profile.
        FieldTest::Mutable(*field).selection.slots[bonus].count = count;
        Profile().bonuses[size_t(Field::BonusNumber(bonus))] = count;
        const Field::ClickBonusSlot& s = field->GetSelection().slots[bonus];
        // Choosing a slot takes a press and a release inside it, here 20 units in from its corner.
        field->MouseDown(s.x + 20, s.y + 20);
        field->MouseUp(s.x + 20, s.y + 20);
        if (bonus != ClickBonus::Time) { // the time bonus applies at the release
            ASSERT_EQ(field->GetSelection().clickBonus, bonus);
        }
    }
    // Reads the level record, which is a separate count from the slot and the profile.
    int Used(int slot) { return env.info.GetLevelRecord(0, 0).used(slot); }
};

TEST_F(Bonuses, LightningStrikesEveryChipOfTheColourThenShattersThemAndRefills) {
    Build(FieldTest::Overlay({"-----", "-4-4-", "--4--", "4---4", "-----"}), "01234");
    Put(2, 0, 0x14); // a locked chip of the colour only loses its lock
    Put(1, 0, 0x30);
    Begin();
    Arm(ClickBonus::Lightning);
    // A stone is no target: the click is refused and nothing is spent.
    Click(1, 0);
    // The refused click leaves the bonus armed, which is why the next click can fire it without
    // another Arm().
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Lightning].count, 1);
    EXPECT_EQ(Used(0), 0);
    EXPECT_FALSE(field->IsBlocked());

    // Drops the sounds of arming and of the refused click, so the counts below belong to the
    // strike.
    tracks.samples.clear();
    Click(2, 2);
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Lightning].count, 0);
    EXPECT_EQ(Profile().bonuses[0], 0);
    EXPECT_EQ(Used(0), 1);
    EXPECT_TRUE(field->IsBlocked());
    EXPECT_TRUE(env.info.IsHintShow("FlashBonusTip"));
    EXPECT_EQ(TrackCount("FlashStart"), 1);
    controllers.Commit();
    auto wonder = Live<Field::WonderBonus>();
    ASSERT_EQ(wonder.size(), 1u);
    // The board holds five chips of kind 4. The clicked one is the source and not a target, which
    // leaves four, and the locked chip at (2, 0) makes five.
    EXPECT_EQ(wonder[0]->Targets().size(), 5u) << "four chips and the locked one";

    Run(2.0f);
    EXPECT_EQ(TrackCount("Flash"), 5) << "one bolt per target";
    EXPECT_EQ(TrackCount("Boom"), 6) << "the clicked chip and five targets shatter";
    // 0x14 carries the lock in its upper digit and the colour in its lower one; an upper digit of
    // 0 means an ordinary chip.
    EXPECT_EQ(KindAt(2, 0) & 0xF0, 0) << "the lock is gone, the chip stays";
    EXPECT_EQ(KindAt(1, 0), 0x30);
    Settle();
    EXPECT_FALSE(field->IsBlocked());
    EXPECT_EQ(int(field->Squares().size()), 25) << "the falls filled the field again";
}

TEST_F(Bonuses, SwapBonusExchangesAnyTwoDifferentChipsWithoutUndoing) {
    Build(FieldTest::Overlay({"-----", "-----", "-----", "-----"}));
    Put(0, 0, 0);
    Put(4, 3, 2);
    Put(2, 2, 2);
    Put(3, 1, 0x42);
    Begin();
    Arm(ClickBonus::Swap);
    Click(0, 0); // picks the first square
    EXPECT_TRUE(field->GetSelection().selected);
    EXPECT_EQ(field->GetSelection().clickBonus, ClickBonus::Swap);

    // Same kinds, and anything but two ordinary chips, are refused and spend nothing.
    Put(1, 1, 0);
    // (1, 1) was just given kind 0, the same as the picked square, so an exchange would change
    // nothing.
    Click(1, 1);
    EXPECT_EQ(TrackCount("ChipWrongMove"), 1);
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Swap].count, 1);
    // Sets the selection again by hand, so that the next click counts as the choice of the second
    // square.
    FieldTest::Mutable(*field).selection.selected = true;

    // The two squares lie in opposite corners: this bonus does not ask for neighbours.
    Click(4, 3);
    EXPECT_EQ(TrackCount("FlyChipSwap"), 1);
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Swap].count, 0);
    EXPECT_EQ(Used(2), 1);
    EXPECT_TRUE(env.info.IsHintShow("SwapBonusTip"));
    EXPECT_TRUE(field->IsBlocked());
    // Looks in the middle of the one-second flight, then at 1.1 s, just after the landing.
    Run(0.5f);
    EXPECT_TRUE(field->IsBlocked()) << "the squares fly for a second";
    Run(0.6f);
    EXPECT_EQ(KindAt(0, 0), 2);
    EXPECT_EQ(KindAt(4, 3), 0) << "a swap that makes no line stays";
    // Still the one wrong move from the refused click: the swap was not taken back for lack of a
    // line.
    EXPECT_EQ(TrackCount("ChipWrongMove"), 1);
    bool traced = false;
    // The mover's destructor leaves a note in the trace, which shows that the controller was
    // released after the landing.
    for (const std::string& note : field->GetTrace().Notes()) {
        traced = traced || note.find("SwapBonusSquareMover::~SwapBonusSquareMover") != std::string::npos;
    }
    EXPECT_TRUE(traced);
}

TEST_F(Bonuses, ASwapBonusThatMakesALineHoldsTheFieldUntilItsFallsHaveRun) {
    Build(FieldTest::Overlay({"-----", "-----", "-----", "-----"}));
    Put(1, 0, 0);
    Put(2, 0, 1); // the bottom row reads 0 0 1 3 0
    Begin();
    Arm(ClickBonus::Swap);
    Click(2, 0);
    Click(2, 3); // its 0 comes down: 0 0 0
    ASSERT_TRUE(field->IsBlocked());
    bool landed = false, fell = false;
    // Steps of a hundredth of a second, for three seconds at most, so that the short gap between
    // landing and falling is not jumped over.
    for (int step = 0; step < 300 && !fell; ++step) {
        Frame(0.01f);
        // The cell held 1 before the swap, so a 0 there means that the chip has landed. An empty
        // cell counts too, as the line may already have been cleared by then.
        landed = landed || KindAt(2, 0) == 0 || !field->SquareAt(2, 0);
        fell = field->GetFalls().running > 0;
        if (landed && !fell) {
            // Between the landing and the falls the line is being cleared: no move may start.
            ASSERT_TRUE(field->IsBlocked()) << "step " << step;
        }
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(fell) << "the line was cleared and the chips above it fell";
    Settle();
    EXPECT_FALSE(field->IsBlocked());
}

TEST_F(Bonuses, BombHitsItsThirteenCellsInsideTheFieldAndSparesStonesAndPickUps) {
    struct Case {
        int x, y;
        int hitCells;
    };
    // In a corner only six of the thirteen cells lie inside the field; in the middle all do.
    int round = 0;
    // The blast covers the cells within two steps of the clicked one, counted along rows and
    // columns: 1 + 4 + 8 = 13. From the corner (0, 0) there remain three in the bottom row, two
    // above it and one above those, which is 6.
    for (const Case& c : {Case{0, 0, 6}, Case{3, 3, 13}}) {
        ++round;
        Reset();
        Attach();
        tracks.samples.clear();
        Build(FieldTest::Overlay(
            {"-------", "-------", "-------", "-------", "-------", "-------", "-------"}));
        Put(c.x + 1, c.y, 0x30);      // a stone stays
        Put(c.x, c.y + 1, 0x43);      // a pick-up stays
        Put(c.x + 1, c.y + 1, Trash); // trash shatters
        Begin();
        Arm(ClickBonus::Bomb);
        // Two across and one up makes three steps, just beyond the blast.
        Field::Square* outside = field->SquareAt(c.x + 2, c.y + 1);
        Click(c.x, c.y);
        controllers.Commit();
        // Every covered chip and the trash shatter; the stone and the pick-up are spared.
        EXPECT_EQ(Count<Field::SquareDestroyer>(), c.hitCells - 2) << c.x;
        EXPECT_EQ(KindAt(c.x + 1, c.y), 0x30);
        EXPECT_NE(field->SharedSquare(outside), nullptr) << "outside the blast";
        EXPECT_EQ(TrackCount("Bomb"), 1);
        EXPECT_EQ(screen->Particles("BombExplode"), 1);
        // The level record is not cleared between the rounds, so the uses add up to 1 and then 2.
        EXPECT_EQ(Used(3), round);
        EXPECT_TRUE(field->IsBlocked());
        Settle();
        EXPECT_FALSE(field->IsBlocked());
    }
}

TEST_F(Bonuses, TimeBonusHoldsTheClockThenRollsItBackAndIsSpentAtItsEnd) {
    Build(FieldTest::Overlay({"----", "----", "----"}));
    field->MutableParameters().levelTime = 200;
    Begin();
    field->StartObserver();
    FieldTest::Mutable(*field).clock.elapsed = 100;
    FieldTest::Mutable(*field).clock.hurryUp = true;
    Arm(ClickBonus::Time);
    EXPECT_TRUE(field->GetClock().timeBonusRunning);
    // The warning that time is short is withdrawn as soon as the bonus begins, before any time has
    // been given back.
    EXPECT_FALSE(field->GetClock().hurryUp);
    EXPECT_EQ(TrackCount("AddTime"), 1);
    EXPECT_NE(std::find(tracks.tracks.begin(), tracks.tracks.end(), "out:TimeOut"), tracks.tracks.end());
    // A second time bonus while the first runs is ignored.
    field->ApplyTimeBonus();
    // Only one roll back can be under way, so the repeated call starts no second one and plays no
    // second sample.
    EXPECT_EQ(TrackCount("AddTime"), 1);

    Run(1.4f, 0.02f);
    EXPECT_NEAR(field->GetClock().elapsed, 100, 0.01f) << "held while the bonus waits";
    Run(1.2f, 0.02f);
    // By now 2.6 s have passed. The wait takes 1.5 s, and for the other 1.1 s the clock goes back
    // at 60 x 0.45 = 27 a second, to about 70.3.
    EXPECT_NEAR(field->GetClock().elapsed, 100 - 60 * 0.45f * 1.1f, 2.5f);
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Time].count, 1) << "not spent before it ends";
    Run(1.2f, 0.02f);
    EXPECT_FALSE(field->GetClock().timeBonusRunning);
    // Giving back all 60 takes about 2.2 s after the wait, so the bonus ends near 3.7 s. By 3.8 s
    // the clock has reached 40 and is moving forward again.
    EXPECT_NEAR(field->GetClock().elapsed, 40, 0.5f) << "the clock ran on from 40";
    EXPECT_NEAR(Profile().levelTime, field->GetClock().elapsed, 0.05f);
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Time].count, 0);
    EXPECT_EQ(Profile().bonuses[1], 0);
    EXPECT_EQ(Used(1), 1);
}

TEST_F(Bonuses, SunChargesByGroupSizeAndLargeGroupsCountAsFifteen) {
    Build({"0"});
    auto& inc = field->MutableParameters().sunIncrements;
    // Empties the table, so a group of three adds nothing.
    inc = {};
    inc[4] = 0.25f;
    inc[5] = 0.5f;
    for (int n = 6; n <= 15; ++n) {
        inc[size_t(n)] = 0.125f;
    }
    struct Step {
        int group;
        float energy;
    };
    // The steps add up: 0, then 0.5 for five, 0.625 for sixteen, 0.875 for four and 1 for forty.
    // Sixteen and forty both use the entry for fifteen, 0.125.
    for (const Step& s : {Step{3, 0}, Step{5, 0.5f}, Step{16, 0.625f}, Step{4, 0.875f}, Step{40, 1.0f}}) {
        field->AddSunEnergy(s.group);
        EXPECT_FLOAT_EQ(field->GetSun().energy, s.energy) << s.group;
        EXPECT_FLOAT_EQ(Profile().sunEnergy, s.energy);
    }
    EXPECT_TRUE(field->GetSun().charged);
    EXPECT_EQ(TrackCount("SunComplete"), 1);
    // Would add 0.5 if the sun were not already charged.
    field->AddSunEnergy(5);
    EXPECT_FLOAT_EQ(field->GetSun().energy, 1.0f) << "nothing is added while charged";
    EXPECT_EQ(TrackCount("SunComplete"), 1);
}

TEST_F(Bonuses, AGroupOfFiveFliesToTheSunAndItsFirstChipCharges) {
    ReadFirstLevelTips();
    Build({"23012", "01230", "00100", "12033"});
    field->MutableParameters().sunIncrements[5] = 0.5f;
    Begin();
    // Past the first level the sun's energy is worth a tip; its box is refused, so nothing holds
    // the field.
    FieldTest::Mutable(*field).levelStart.level = 2;
    screen->refuseBox = true;
    // Sets up by hand the state that a player's swap leaves, so that CheckMatch3() can be called
    // directly without waiting for a move.
    FieldTest::Mutable(*field).selection.pendingSwap = true;
    FieldTest::Mutable(*field).selection.swapFirst = field->SharedSquare(field->SquareAt(2, 0));
    FieldTest::Mutable(*field).selection.swapSecond = field->SharedSquare(field->SquareAt(2, 1));
    // Exchanges the 0 at (2, 0) with the 1 at (2, 1), so the second row from the bottom becomes
    // five zeros.
    std::swap(field->GetSelection().swapFirst->kind,
              field->GetSelection().swapSecond->kind); // the swapped-in chip completes the line
    field->CheckMatch3(Field::MatchCheck::Score);
    controllers.Commit();
    ASSERT_EQ(Count<Field::ChipSunEnergy>(), 1);
    EXPECT_EQ(Live<Field::ChipSunEnergy>()[0]->Chips().size(), 5u);
    // The first chip arrives between 0.39 s and 0.44 s. Checking on both sides shows that the
    // energy comes with the arrival and not with the match.
    Run(0.39f);
    EXPECT_FLOAT_EQ(field->GetSun().energy, 0);
    Run(0.05f);
    EXPECT_FLOAT_EQ(field->GetSun().energy, 0.5f) << "the first arrival adds the group's increment";
    Run(1.0f);
    EXPECT_FLOAT_EQ(field->GetSun().energy, 0.5f) << "the others only play their sample";
    // One sample for each of the five chips, although only the first arrival raised the energy.
    EXPECT_EQ(TrackCount("SunAdd"), 5);
    Run(2.0f);
    EXPECT_EQ(Count<Field::ChipSunEnergy>(), 0);
    EXPECT_EQ(screen->tipBoxes, std::vector<std::string>{"soYouCollectSun"}) << "once the energy is in";
}

TEST_F(Bonuses, FiringTheSunStrikesUnderPickUpsOneTrashChipAndTenMore) {
    Build(FieldTest::Overlay({"------", "------", "------", "------", "------", "------"}));
    Put(0, 0, Trash);
    Put(5, 5, Trash);
    Put(3, 2, Trash);
    Put(4, 4, 0x41); // marks the chip below it
    Begin();
    FieldTest::Mutable(*field).sun.energy = 1;
    FieldTest::Mutable(*field).sun.charged = true;
    // The press only makes the sun clickable; the release inside it fires.
    field->MouseDown(field->GetSun().x + 50, field->GetSun().y + 50);
    EXPECT_TRUE(field->GetSun().clickable);
    field->MouseUp(field->GetSun().x + 50, field->GetSun().y + 50);
    // The charge is gone from the field and the profile at the shot, before any ray has struck.
    EXPECT_FALSE(field->GetSun().charged);
    EXPECT_FLOAT_EQ(Profile().sunEnergy, 0);
    EXPECT_TRUE(field->IsBlocked());
    EXPECT_TRUE(field->GetSun().running);
    controllers.Commit();
    auto sun = Live<Field::KillerSun>();
    ASSERT_EQ(sun.size(), 1u);
    const auto& rays = sun[0]->Rays();
    EXPECT_EQ(rays.size(), 12u) << "one under the pick-up, one trash chip, ten more";
    int trashTargets = 0;
    bool underPickUp = false;
    for (const auto& ray : rays) {
        // Read before time moves on, while the targets are still standing on their cells.
        trashTargets += KindAt(ray.target.x, ray.target.y) == Trash ? 1 : 0;
        // The pick-up lies at (4, 4), so the cell below it is (4, 3).
        underPickUp = underPickUp || (ray.target.x == 4 && ray.target.y == 3);
    }
    EXPECT_EQ(trashTargets, 1);
    EXPECT_TRUE(underPickUp);
    Run(2.0f);
    EXPECT_EQ(TrackCount("SunRay"), 12);
    EXPECT_EQ(TrackCount("SunChipDestroy"), 12);
    int trashLeft = 0;
    for (const auto& square : field->Squares()) {
        trashLeft += square->kind == Trash ? 1 : 0;
    }
    // Three trash chips were placed and one was a target, so two must be left.
    EXPECT_EQ(trashLeft, 2);
    Settle();
    EXPECT_FALSE(field->GetSun().running);
    EXPECT_FALSE(field->IsBlocked());
}

TEST_F(Bonuses, PickUpsReachTheirSlotsAndLivesComeFromPickUpsAndScore) {
    Build(FieldTest::Overlay({"---", "---"}));
    Put(1, 0, 0x43);
    Put(2, 0, 0x4C);
    Begin();
    // Field and profile each keep the lives; both start from 3 so that they can be compared later.
    FieldTest::Mutable(*field).scoring.lives = Profile().lives = 3;
    // Both pick-ups already lie in the bottom row, so this check takes them at once.
    field->CheckBonusOrArtefactDown(false);
    // Two pick-ups are taken, yet the counter stands at 1; it must be back at 0 once the flight is
    // over.
    EXPECT_EQ(field->GetFlags().artInFly, 1);
    EXPECT_EQ(env.info.GetLevelRecord(0, 0).taken(3), 1);
    EXPECT_EQ(env.info.GetLevelRecord(0, 0).taken(4), 1) << "a taken life is not offered again";
    EXPECT_TRUE(env.info.NeedDecLivesOnExit());
    EXPECT_TRUE(screen->Sent("ExitGame/ConfirmText:SetText:EndGameAndLostLife"));
    Run(3.0f);
    EXPECT_EQ(field->GetSelection().slots[ClickBonus::Bomb].count, 1);
    EXPECT_EQ(Profile().bonuses[3], 1);
    EXPECT_EQ(field->GetFlags().artInFly, 0);
    // The life is looked for only after 4.6 s in all, later than the bomb's arrival in its slot.
    Run(1.6f);
    EXPECT_EQ(field->GetScoring().lives, 4);
    EXPECT_EQ(Profile().lives, 4);
    EXPECT_EQ(TrackCount("AddLife"), 1);

    field->Context().constants.lifeBonusScores = 1000;
    FieldTest::Mutable(*field).scoring.score = 990;
    // 990 + 15 passes the limit of 1000, which earns one life; like the other it needs time to
    // arrive.
    field->AddScore(15);
    Run(1.6f);
    EXPECT_EQ(Profile().lives, 5);
}

} // namespace

namespace {

TEST_F(Bonuses, StrikesBreakLockShellsWithoutPiecesAndLeaveOneChipOnTheCell) {
    Build(FieldTest::Overlay({"-----", "-----", "-----"}));
    struct Case {
        int shell;
        int freed; // the kind left on the cell
    } cases[] = {{0x12, 2}, {0x23, 0x13}, {0xB1, 1}, {0xC2, 0xB2}};
    for (const Case& c : cases) {
        // A failure prints the shell in decimal, so 0x12 appears as 18.
        SCOPED_TRACE(c.shell);
        Put(2, 1, c.shell);
        // Removes controllers left by the board or the previous case, so that those found below
        // come from this hit.
        controllers.Clear();
        // The strike of the lightning, the bomb and the sun: no pieces for the shell, and the
        // shell leaves the cell to the chip it held.
        field->HitSquare(2, 1, 0, 3, 0, 0);
        controllers.Commit();
        EXPECT_TRUE(Live<Field::SquareDestroyer>().empty());
        // The freed chip replaces the shell; two squares on the same cell would mean that the
        // shell had stayed behind.
        EXPECT_EQ(SquaresOn(2, 1), 1);
        EXPECT_EQ(KindAt(2, 1), c.freed);
        // A line's hit (style 1) still shatters the shell.
        Put(2, 1, c.shell);
        field->HitSquare(2, 1, 0, 1, 0, 0);
        controllers.Commit();
        EXPECT_EQ(Live<Field::SquareDestroyer>().size(), 1u);
        EXPECT_EQ(SquaresOn(2, 1), 1);
        controllers.Clear();
    }
}

} // namespace
