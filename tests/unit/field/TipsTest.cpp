// One-time tips: when each is given, where its box goes, how the box holds the field, and the
// pointer captions of the armed click bonuses.
#include "FlowTestSupport.h"
#include "game/field/ShowMessage.h"
#include "game/field/SquareKind.h"
#include "game/field/SquareMover.h"
#include "unit/script/LogCapture.h"

namespace {

using Field::ShowMessage;
namespace Kind = Field::SquareKind;

class Tips : public FieldTest::FlowBoard {
protected:
    void SetUp() override {
        FlowBoard::SetUp();
        // Tips are refused once levelTime has passed this value. NoTipOutsideAPlayedLevel uses
        // that by setting levelTime to 200.
        Profile().timeToLevel = 100; // a level is running
    }
    bool Shown(const std::string& tip) const { return env.info.IsHintShow(tip); }
    // Closes the open box the way a press on the field does, and lets it fade out.
    void CloseBox() {
        // A press is ignored while the box is young, so the wait must come before it. Without the
        // wait the box would stay open and later offers would be refused.
        Run(1.1f);
        field->MouseDown(10, 10);
        field->MouseUp(10, 10);
        Run(0.3f);
    }
};

// The stone and the locked chip are both on the board from the start, yet each offer opens one box
// only. The second tip needs the first box closed and a new offer, and a third offer finds nothing
// left to tell.
TEST_F(Tips, FamilyTipsComeInListOrderOncePerPlayer) {
    Build({"0123", "1230", "2301"}, "0123");
    Put(0, 2, Kind::Stone);
    Put(1, 2, Kind::Locked | 1);
    Begin();
    field->Tips().Offer(Field::TipCase::NewSquare);
    EXPECT_EQ(screen->tipBoxes, std::vector<std::string>{"stone"});
    EXPECT_TRUE(field->Tips().Box().open);
    // Anchored at the middle of the stone's top edge.
    int left = 0, bottom = 0;
    // Row 2 starts 80 above the field's origin and a square is 40 high, so its top edge is at 120;
    // the 20 is half a square's width. The recorded box is compared with what Place gives for a
    // box of 200 by 100.
    ShowMessage::Place(field->OriginX() + 20, field->OriginY() + 120, true, 200, 100,
                       field->Tips().Box().arrowX, left, bottom);
    EXPECT_EQ(bottom, field->OriginY() + 180) << "60 above the point";
    EXPECT_EQ(screen->boxPlace, std::make_pair(left, bottom));
    field->Tips().Offer(Field::TipCase::NewSquare); // ignored while a box is open
    EXPECT_EQ(screen->tipBoxes.size(), 1u);
    CloseBox();
    EXPECT_FALSE(field->Tips().Box().open);
    EXPECT_EQ(screen->boxesClosed, 1);
    field->Tips().Offer(Field::TipCase::NewSquare);
    EXPECT_EQ(screen->tipBoxes, (std::vector<std::string>{"stone", "locked_chip"}));
    CloseBox();
    field->Tips().Offer(Field::TipCase::NewSquare);
    EXPECT_EQ(screen->tipBoxes.size(), 2u) << "each tip once per player";
    EXPECT_TRUE(Shown("stone") && Shown("locked_chip"));
}

// The stone stays on the board and the sun stays charged through all the rounds, so a moment that
// looked at more than its own condition would open the wrong box.
TEST_F(Tips, EachMomentOffersOnlyItsOwnTip) {
    // A board on which every moment's tip would be due.
    Build({"0123", "1230", "2301"}, "0123");
    Put(0, 2, Kind::Stone);
    Begin();
    Profile().level = 4;
    FieldTest::Mutable(*field).levelStart.level = 4; // past the first level: the sun's tips may come
    FieldTest::Mutable(*field).sun.energy = 1;
    FieldTest::Mutable(*field).sun.charged = true;
    const std::vector<std::pair<Field::TipCase, std::string>> cases = {
        {Field::TipCase::NewSquare, "stone"},
        {Field::TipCase::Timer, "thisIsTimer"},
        {Field::TipCase::SunEnergy, "soYouCollectSun"},
        {Field::TipCase::SunCharged, "youTakeSun"},
        {Field::TipCase::PickupCollected, "clickBonus_4"},
    };
    for (const auto& [tip, name] : cases) {
        screen->tipBoxes.clear();
        field->Tips().Offer(tip, Field::ClickBonus::Bomb);
        EXPECT_EQ(screen->tipBoxes, std::vector<std::string>{name});
        EXPECT_TRUE(Shown(name)) << name;
        // An open box makes the next offer a no-op, so each round has to end with its box gone.
        CloseBox();
    }
    screen->tipBoxes.clear();
    for (Field::TipCase tip : {Field::TipCase::FirstPiece, Field::TipCase::MorePieces,
                               Field::TipCase::WrongMove, Field::TipCase::ArtefactSwap}) {
        // No box is closed between these offers because none is expected to open. A single list
        // check after the loop covers all four.
        field->Tips().Offer(tip);
    }
    EXPECT_TRUE(screen->tipBoxes.empty()) << "no piece, no swap: those moments have nothing to tell";
}

// Each case changes one condition on a board where the stone's tip would otherwise be due. Besides
// the box staying shut, the tip must not be marked as shown, or the player would never get it.
TEST_F(Tips, NoTipOutsideAPlayedLevel) {
    struct Case {
        const char* what;
        std::function<void(Field::FieldModel&, Game::PlayerProfile&)> set;
    };
    const std::vector<Case> cases = {
        {"help playback",
         [](Field::FieldModel& f, Game::PlayerProfile&) { f.Context().helpPlayback = true; }},
        {"demo play", [](Field::FieldModel& f, Game::PlayerProfile&) { f.Context().demoPlay = true; }},
        {"the level's time is up", [](Field::FieldModel&, Game::PlayerProfile& p) { p.levelTime = 200; }},
        {"the level is ending",
         [](Field::FieldModel& f, Game::PlayerProfile&) {
             FieldTest::Mutable(f).flags.endLevelManager = true;
         }},
        {"tips switched off", [](Field::FieldModel&, Game::PlayerProfile& p) { p.hintsEnabled = false; }},
        {"the field has not settled",
         [](Field::FieldModel& f, Game::PlayerProfile&) { FieldTest::Mutable(f).falls.settled = false; }},
        {"a click bonus is armed",
         [](Field::FieldModel& f, Game::PlayerProfile&) {
             FieldTest::Mutable(f).selection.clickBonus = Field::ClickBonus::Bomb;
         }},
    };
    for (const Case& c : cases) {
        Build({"0123", "1230", "2301"}, "0123");
        Put(2, 1, Kind::Stone);
        Begin();
        // These two flags are cleared before the case is applied, so that help playback or demo
        // play set by an earlier round cannot be what refuses the tip in a later one.
        field->Context().helpPlayback = field->Context().demoPlay = false;
        c.set(*field, Profile());
        field->Tips().Offer(Field::TipCase::NewSquare);
        EXPECT_TRUE(screen->tipBoxes.empty()) << c.what;
        EXPECT_FALSE(field->Tips().Box().open) << c.what;
        EXPECT_FALSE(Shown("stone")) << c.what << ": a refused tip is offered again later";
    }
}

TEST_F(Tips, AnOpenBoxHoldsTheFieldUntilItHasFadedOut) {
    Build({"0123", "1230", "2301"}, "0123");
    Begin();
    field->StartObserver();
    Click(0, 0);
    Click(1, 0); // a swap starts moving
    Frame(0.01f);
    ASSERT_FALSE(Live<Field::SquareMover>().empty());
    // The square is followed by pointer, because the swap changes which square stands at a cell
    // while this one keeps its own position.
    const Field::Square* moving = field->SquareAt(0, 0);
    ASSERT_TRUE(field->Tips().Show("stone", 300, 300, true, false));
    // One frame passes before the movers are checked, as the pause reaches them when the field is
    // updated. The position and the clock are read after it, so they are the values at rest.
    Frame(0.02f);
    for (const Field::SquareMover* mover : Live<Field::SquareMover>()) {
        EXPECT_TRUE(mover->Paused());
    }
    const float x = moving->position.x;
    const float clock = field->GetClock().elapsed;
    Run(0.5f);
    EXPECT_FLOAT_EQ(moving->position.x, x) << "movement stands";
    EXPECT_FLOAT_EQ(field->GetClock().elapsed, clock) << "the clock stands";
    EXPECT_EQ(screen->boxAlpha, 255) << "faded in after half a second";

    field->MouseDown(10, 10); // 0.5 s: too early to close
    field->MouseUp(10, 10);
    // The box has been open for 0.52 s at the refused press and for 0.82 s after this run. It is
    // still open, which shows that an early press is dropped and not saved up. The next run brings
    // it to 1.12 s, when a press counts.
    Run(0.3f);
    EXPECT_TRUE(field->Tips().Box().open);
    Run(0.3f);
    field->MouseDown(10, 10); // after 1.1 s: the fade-out starts
    field->MouseUp(10, 10);
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_FALSE(screen->boxInput);
    EXPECT_NE(moving->position.x, x) << "the swap goes on as the box fades out";
    Run(0.3f);
    EXPECT_FALSE(field->Tips().Box().open);
    EXPECT_EQ(screen->boxesClosed, 1);
    // Movement returns during the fade-out, but the clock is checked only here, after the box has
    // closed and some more time has passed.
    Run(0.1f);
    EXPECT_GT(field->GetClock().elapsed, clock);
}

// Leaving the level has to drop both the open box and its pending flag. If pending stayed set, the
// field would go on holding back presses, and the click on the next board would select nothing.
TEST_F(Tips, ALevelLeftWhileABoxIsOpenTakesPressesOnTheNextOne) {
    Build({"0123", "1230", "2301"}, "0123");
    Begin();
    field->StartObserver();
    ASSERT_TRUE(field->Tips().Show("stone", 300, 300, true, false));
    FieldTest::Mutable(*field).tipBox.pending = true; // as an offered tip has it
    Run(0.5f);
    field->AcceptMessage(Gui::Message("Reset")); // Menu, then Yes: the level is left
    // The box is checked after one more frame, so the field has had an update in which to act on
    // the message.
    Frame(0.02f);
    EXPECT_FALSE(field->Tips().Box().open);
    EXPECT_FALSE(field->Tips().Box().pending) << "the box no longer holds presses";

    Build({"0123", "1230", "2301"}, "0123");
    Begin();
    field->SetBlocked(false, "test"); // the next level has started
    Click(0, 0);
    EXPECT_TRUE(field->GetSelection().selected) << "the next level takes the player's press";
}

TEST_F(Tips, TheBoxButtonKeepsTheCheckBoxAsHintsEnabled) {
    Build({"0123", "1230", "2301"}, "0123");
    Begin();
    for (int state : {0, 1}) {
        ASSERT_TRUE(field->Tips().Show("msg_3", 300, 300, true, false));
        // The check box is set after the box is shown and before its button is pressed, so the
        // value kept in the profile has to be read when the button is handled.
        screen->checkState = state;
        field->AcceptMessage(Gui::Message("MessageBoxBtn2", "press"));
        EXPECT_EQ(Profile().hintsEnabled, state > 0);
        Run(0.3f);
        EXPECT_FALSE(field->Tips().Box().open);
        // The round with state 0 leaves hints switched off. They are switched on again so that the
        // next box is shown under the same setting as the first.
        Profile().hintsEnabled = true;
    }
}

TEST_F(Tips, TheFirstWrongMoveOnTheFirstLevelOpensTheSwapTip) {
    Build({"0123", "1230", "2301"}, "0123");
    Begin();
    Click(0, 0);
    Click(1, 0); // makes no line
    // The swap needs time to run and be judged before the tip can open, so the clicks alone are
    // not enough.
    Run(1.0f);
    EXPECT_EQ(screen->tipBoxes, std::vector<std::string>{"msg_3"});
    EXPECT_TRUE(Shown("msg_3"));
    // On a later cycle the same wrong move says nothing.
    CloseBox();
    // With the list of shown tips emptied, the tip would be due again as far as the player's
    // record goes. That leaves the cycle as the one reason for it to stay away.
    env.info.ActiveProfile().shownTips.clear();
    Profile().cycle = 2;
    Click(0, 0);
    Click(1, 0);
    Run(1.0f);
    EXPECT_EQ(screen->tipBoxes.size(), 1u);
}

TEST_F(Tips, AMissingTextIsLoggedOnceAndTheGameGoesOn) {
    LogCapture log;
    Build({"0123", "1230", "2301"}, "0123");
    Put(2, 1, Kind::Ice | 2);
    // The ice on the board is due a tip, but the texts hold only the stone's. The offer therefore
    // gets as far as choosing "ice" and fails on its text.
    field->Tips().SetTexts({{"stone", "A stone."}});
    Begin();
    field->Tips().Offer(Field::TipCase::NewSquare);
    field->Tips().Offer(Field::TipCase::NewSquare);
    EXPECT_FALSE(field->Tips().Box().open);
    EXPECT_TRUE(screen->tipBoxes.empty());
    // A tip without a text is not marked as shown, so the second offer tries it again. The error
    // must still be counted once and not once per offer.
    EXPECT_FALSE(Shown("ice"));
    int errors = 0;
    for (const auto& e : log.Errors()) {
        // The comparison adds 1 for an error that names the tip in quotes and 0 for any other, so
        // unrelated errors do not disturb the count.
        errors += e.detail.find("\"ice\"") != std::string::npos;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(Tips, ALifePickUpNearTheRightEdgeGetsItsBoxLeftAndAGrowingArrowColumn) {
    Build({"0123", "1230", "2301", "3012"}, "0123");
    Put(2, 3, Kind::BonusLife);
    Begin();
    field->StartObserver();
    field->Tips().Offer(Field::TipCase::NewSquare);
    ASSERT_EQ(screen->tipBoxes, std::vector<std::string>{"LifeBonus"});
    const int ax = field->OriginX() + 40 * 2 + 20;
    // The piece is in row 3, whose bottom edge is 120 above the origin. The anchor at 80 is one
    // square lower, and the three arrows match the three rows under the piece.
    const int ay = field->OriginY() + 40 * 2;
    EXPECT_EQ(field->Tips().Box().arrowX, ax);
    EXPECT_EQ(field->Tips().Box().arrowY, ay);
    EXPECT_EQ(field->Tips().Box().arrowCount, 3);
    EXPECT_TRUE(field->Tips().ArrowsShowing());
    EXPECT_TRUE(field->Tips().PickupTipShowing());
    // Not anchored: centred on the point 200 left of (or right of) the anchor.
    const int bx = ax < 401 ? ax + 200 : ax - 200;
    const int by = ay < 201 ? ay + 150 : ay - 50;
    EXPECT_EQ(screen->boxPlace, std::make_pair(bx - 100, by - 50));
    Run(0.25f, 0.01f);
    // Growth is a counter that rises with time: 2 after 0.25 s, and by 1.25 s it has reached its
    // limit of 6, twice the arrowCount of 3.
    EXPECT_EQ(field->Tips().Box().arrowGrowth, 2);
    Run(1.0f, 0.01f);
    EXPECT_EQ(field->Tips().Box().arrowGrowth, 6) << "stops at twice the column";
}

TEST(TipBoxPlace, BesideOrCentredOnItsPoint) {
    struct Case {
        int x, y;
        bool anchored;
        int left, bottom;
    };
    const int w = 200, h = 100;
    // An anchored box stands 60 above its point: 300 + 60 = 360. From 460 its top would be at 620,
    // past 540, so it goes below with a gap of 90: 460 - 90 - 100 = 270. At the sides the gap is
    // 40: 790 - 40 - 200 = 550 and 50 + 40 = 90.
    const std::vector<Case> cases = {
        {400, 300, false, 300, 250}, // centred
        {400, 300, true, 300, 360},  // above the point
        {400, 460, true, 300, 270},  // top would pass 540: below
        {790, 300, true, 550, 360},  // right edge: to the left of the point
        {50, 300, true, 90, 360},    // left edge: to the right
        {400, 100, true, 300, 160},
    };
    for (const Case& c : cases) {
        int left = 0, bottom = 0;
        ShowMessage::Place(c.x, c.y, c.anchored, w, h, -1, left, bottom);
        EXPECT_EQ(left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(bottom, c.bottom) << c.x << "," << c.y;
    }
    // Too tall for either side: centred vertically on the point.
    int left = 0, bottom = 0;
    // Above the point, a box 300 high would reach 660, past 540; below, it would start at -90. So
    // it is centred: 300 - 150 = 150.
    ShowMessage::Place(400, 300, true, 200, 300, -1, left, bottom);
    EXPECT_EQ(bottom, 150);
}

TEST_F(Tips, CaptionsFollowTheArmedBonusUntilItsFirstUse) {
    Build({"0123", "1230", "2301"}, "0123");
    Begin();
    field->StartObserver();
    field->Tips().ShowSlotCaption(Field::ClickBonus::Lightning);
    // The caption is an optional value, so it is asserted before it is read; reading an empty one
    // would bring the test down instead of failing it.
    ASSERT_TRUE(field->Tips().Caption().current);
    EXPECT_EQ(*field->Tips().Caption().current, "FlashBonusTip");
    Run(0.3f);
    EXPECT_FLOAT_EQ(field->Tips().Caption().alpha, 255);
    // A new caption waits until the old one has faded.
    field->Tips().ShowSlotCaption(Field::ClickBonus::Swap);
    EXPECT_EQ(*field->Tips().Caption().current, "FlashBonusTip");
    // This run covers the end of the old caption's fade, after which the waiting one becomes
    // current without another call.
    Run(0.3f);
    ASSERT_TRUE(field->Tips().Caption().current);
    EXPECT_EQ(*field->Tips().Caption().current, "SwapBonusTip1");
    field->CancelClickBonus();
    Run(0.3f);
    EXPECT_FALSE(field->Tips().Caption().current) << "cancelling the bonus hides it";
    // Marks the bomb's caption as already shown, which is the state its first use leaves behind.
    // The request that follows must then be ignored.
    env.info.ShowHint("BombBonusTip");
    field->Tips().ShowSlotCaption(Field::ClickBonus::Bomb);
    EXPECT_FALSE(field->Tips().Caption().current) << "used once: no caption";
}

} // namespace

TEST_F(Tips, TheGoalCardComesOnceOnThePlayersFirstLevelOnly) {
    struct Case {
        const char* what;
        int level;
        bool alreadyShown;
        bool card;
    };
    for (const Case& c :
         {Case{"a new player's first level", 1, false, true}, Case{"the second level", 2, false, false},
          Case{"the first level again", 1, true, false}}) {
        Build({"0123", "1230", "2301"}, "0123");
        Begin();
        // The screen's record carries over from round to round, so it is emptied just before the
        // offer. The list checked below then holds this offer's box or nothing.
        screen->tipBoxes.clear();
        Profile().level = c.level;
        if (c.alreadyShown) {
            env.info.ShowHint("goalCard");
        }
        field->Tips().Offer(Field::TipCase::GoalCard);
        EXPECT_EQ(field->Tips().GoalCardShowing(), c.card) << c.what;
        EXPECT_EQ(screen->tipBoxes,
                  c.card ? std::vector<std::string>{"goalCard"} : std::vector<std::string>{})
            << c.what;
        if (c.card) {
            EXPECT_TRUE(Shown("goalCard")) << "kept in the player's shown tips";
            CloseBox();
        }
    }
}

TEST_F(Tips, EnterSpaceOrEscapePutTheGoalCardAwayAndTheClocksTipFollows) {
    struct Case {
        const char* what;
        Gui::Message message;
    };
    // The rounds share one field, so the observer is started in the first round only and serves
    // the later ones too.
    bool observing = false;
    for (const Case& c :
         {Case{"Enter", Gui::Message("KeyPress", "13")}, Case{"Space", Gui::Message("KeyPress", "32")},
          Case{"Escape, through the screen", Gui::Message("CloseGoalCard")}}) {
        Build({"0123", "1230", "2301"}, "0123");
        Begin();
        if (!observing) {
            field->StartObserver(); // the observer lets the clock's tip follow the card
            observing = true;
        }
        // The goal card and the clock's tip are given once per player. Without this the second
        // round would open neither.
        env.info.ActiveProfile().shownTips.clear();
        screen->tipBoxes.clear();
        field->Tips().Offer(Field::TipCase::GoalCard);
        ASSERT_TRUE(field->Tips().GoalCardShowing()) << c.what;
        field->AcceptMessage(Gui::Message("KeyPress", "65"));
        EXPECT_TRUE(field->Tips().GoalCardShowing()) << "another key leaves it";
        field->AcceptMessage(c.message);
        EXPECT_FALSE(field->Tips().GoalCardShowing()) << c.what;
        // Half a second lets the card fade out and the clock's tip open behind it. The tip arrives
        // without a further Offer, which is why the list holds two names.
        Run(0.5f);
        EXPECT_EQ(screen->tipBoxes, (std::vector<std::string>{"goalCard", "thisIsTimer"})) << c.what;
        EXPECT_FALSE(field->Tips().GoalCardShowing());
        CloseBox();
    }
}

TEST_F(Tips, TheClocksTipComesOnTheFirstLevelAndSpeaksOfPieces) {
    Build({"0123", "1230", "2301"}, "0123");
    Begin();
    ASSERT_EQ(Profile().level, 1);
    field->Tips().Offer(Field::TipCase::Timer);
    EXPECT_EQ(screen->tipBoxes, std::vector<std::string>{"thisIsTimer"});
    // A second advisor on the same field loads the shipped message file, so the wording is checked
    // on the text players read and the texts of the field's own advisor are left alone.
    Field::TipAdvisor shipped(*field);
    ASSERT_TRUE(shipped.LoadTexts(std::string(ZEPHYRA_SOURCE_DIR) + "/data/Messages.xml"));
    ASSERT_NE(shipped.Text("thisIsTimer"), nullptr);
    const std::string& text = *shipped.Text("thisIsTimer");
    // The wording is part of the test: the shipped text must speak of a "piece" and must not
    // contain "field" anywhere, even inside a longer word.
    EXPECT_EQ(text.find("field"), std::string::npos) << text;
    EXPECT_NE(text.find("piece"), std::string::npos) << text;
}
