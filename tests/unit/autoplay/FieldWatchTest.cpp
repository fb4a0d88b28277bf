// The bot's watch over the field: each fault a player would notice is told, and ordinary play
// is not taken for one.
#include "autoplay/FieldWatch.h"

#include "unit/field/FieldStateAccess.h"
#include "unit/field/FieldTestSupport.h"

#include <gtest/gtest.h>

namespace {

class Watch : public FieldTest::Board {
protected:
    Autoplay::FieldWatch watch;

    // Frames of the field and the watch together; the first fault seen, or "".
    std::string Watched(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            Frame(dt);
            std::string fault = watch.Frame(*field, controllers, dt);
            if (!fault.empty()) {
                return fault;
            }
        }
        return "";
    }
};

TEST_F(Watch, ALineScoredOnTheActiveFieldFliesAwayButOneThatVanishesIsAFault) {
    // A field that was never made active scores its lines without their flights.
    for (bool active : {true, false}) {
        watch.Reset();
        Build({"0001", "1230", "0001"});
        FieldTest::Mutable(*field).flags.isActive = active;
        EXPECT_EQ(Watched(2), "");
        field->CheckMatch3(Field::MatchCheck::Score); // the column of three 0s at the left
        EXPECT_EQ(Watched(60), active ? "" : "a line left the field without its destroy animation") << active;
    }
    watch.Reset();
    Build({"0001", "1230", "0001"});
    EXPECT_EQ(Watched(2), "");
    for (int y = 0; y < 3; ++y) {
        field->RemoveSquareAt(0, y); // gone without a flight
    }
    EXPECT_EQ(Watched(60), "a line left the field without its destroy animation");
}

TEST_F(Watch, ChipsThatLandAndFallAgainWithNothingTakenAreAFault) {
    Build({"0123", "1230"});
    auto parts = FieldTest::Mutable(*field);
    EXPECT_EQ(Watched(1), "");
    parts.falls.running = 1; // the deal falls
    EXPECT_EQ(Watched(1), "");
    parts.falls.running = 0; // and lands
    EXPECT_EQ(Watched(1), "");
    field->RemoveSquareAt(3, 1); // a chip goes: the next fall is the field's answer
    parts.falls.running = 1;
    EXPECT_EQ(Watched(1), "");
    parts.falls.running = 0;
    EXPECT_EQ(Watched(1), "");
    parts.falls.running = 1; // the same chips fall again
    EXPECT_EQ(Watched(1), "chips that had landed fell again with nothing taken from below them");
}

TEST_F(Watch, ASunGaugeThatDoesNotFollowItsEnergyIsAFault) {
    Build({"0123", "1230"});
    auto parts = FieldTest::Mutable(*field);
    // Energy that keeps coming in faster than the gauge eases toward it is no fault.
    for (int second = 1; second <= 8; ++second) {
        parts.sun.energy = 0.1f * float(second);
        parts.sun.displayedEnergy = 0.1f * float(second) - 0.08f;
        EXPECT_EQ(Watched(60), "") << second;
    }
    parts.sun.energy = 0.5f;
    parts.sun.displayedEnergy = 0.1f; // the field's clock does not run here, so it stays behind
    EXPECT_EQ(Watched(4 * 60), "") << "a gauge may take a while to catch up";
    EXPECT_EQ(Watched(2 * 60), "the sun's gauge shows 10 % while its energy is 50 %");
}

TEST_F(Watch, AFieldBlockedForHalfAMinuteIsAFault) {
    Build({"0123", "1230"});
    field->SetBlocked(true, "test");
    EXPECT_EQ(Watched(29, 1.0f), "");
    EXPECT_EQ(Watched(2, 1.0f), "the field has been blocked for 30 s");
}

} // namespace
