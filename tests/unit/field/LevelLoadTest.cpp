/*
 * Loads levels from XML files and checks the resulting parameters, cells, squares and log.
 * LoadLevel finds the level whose name stands in the field's context, reads its attributes and
 * turns its text lines into a layout. FillField then puts squares on that layout, and
 * RebuildKindGrid makes their kinds readable as a grid. The failure tests load a good level first
 * and check that a rejected one leaves its cells in place. Others cover mouse positions,
 * repeatable filling and the limits of the trace.
 */
#include "FieldTestSupport.h"
#include "core/Log.h"
#include "core/MessageBox.h"
#include "core/Services.h"
#include "game/state/GameInfo.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <regex>

using Field::SquareKind::Empty;

namespace {

const std::string kLevels = std::string(ZEPHYRA_FIXTURES_DIR) + "/levels/";

class LevelLoad : public FieldTest::Board {
protected:
    // The name goes into the context and only the file into LoadLevel, so a failed load still
    // leaves the new name in the context.
    bool Load(const std::string& name, const std::string& file = "level.xml") {
        field->Context().levelName = name;
        return field->LoadLevel(kLevels + file);
    }
    int Cell(int x, int y) const { return field->Layout().At(x, y); }
};

TEST_F(LevelLoad, ReadsEveryAttribute) {
    ASSERT_TRUE(Load("Plain"));
    const Field::LevelParameters& p = field->Parameters();
    EXPECT_FLOAT_EQ(p.levelTime, 100);
    EXPECT_FLOAT_EQ(p.tipTime, 12);
    EXPECT_EQ(p.trashInterval, 7) << "qMusor is read as a real and truncated";
    EXPECT_FLOAT_EQ(p.sunIncrements[4], 0.25f);
    EXPECT_FLOAT_EQ(p.sunIncrements[5], 0.5f);
    EXPECT_FLOAT_EQ(p.sunIncrements[6], 1);
    // Index 15 reads the same 1 as index 6, while index 3, below the others, stays 0.
    EXPECT_FLOAT_EQ(p.sunIncrements[15], 1);
    EXPECT_FLOAT_EQ(p.sunIncrements[3], 0);
    EXPECT_EQ(p.chipColours, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(field->Columns(), 8);
    EXPECT_EQ(field->Rows(), 8);
    EXPECT_TRUE(field->GetFlags().stopTime);
    EXPECT_TRUE(field->GetFlags().fieldActive);
    // The host is told the time limit as part of loading.
    EXPECT_FLOAT_EQ(host.timeToLevel, 100);
    EXPECT_FLOAT_EQ(field->GetClock().artefactFlashInterval, 20);
    EXPECT_EQ(field->GetFalls().trashChanceDivisor, 5);
    EXPECT_EQ(field->BackgroundTexture(), "#FieldBG_1");
    EXPECT_EQ(field->ScopeTexture(), "#scope_tex1");
}

TEST_F(LevelLoad, UnevenLinesTopRowFirst) {
    // The first line becomes the highest row. With four lines "000" is y = 3 and "11" is y = 0.
    // The first line also sets the width at 3, so two characters of "11111" are dropped.
    ASSERT_TRUE(Load("Uneven"));
    EXPECT_EQ(field->Columns(), 3) << "the first line's length";
    EXPECT_EQ(field->Rows(), 4);
    // Lines top first: "000", "111", "11111", "11".
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Cell(x, 3), 0) << "top row is the first line";
        EXPECT_EQ(Cell(x, 2), 1);
        EXPECT_EQ(Cell(x, 1), 1);
    }
    EXPECT_EQ(Cell(3, 1), 0) << "a longer line's extra characters are ignored";
    EXPECT_EQ(Cell(0, 0), 1);
    EXPECT_EQ(Cell(1, 0), 1);
    EXPECT_EQ(Cell(2, 0), 0) << "a shorter line leaves holes";
    // One cell outside the layout may be read, so a look at the neighbours of an edge cell needs
    // no check of its own.
    EXPECT_EQ(Cell(-1, 0), 0) << "the border reads empty";
}

TEST_F(LevelLoad, ArtefactPiecesCountOnFromArtefactBeginInReadingOrder) {
    // The level begins at piece 3, so the first A read becomes 0x50 + 3 = 0x53 and the fifth 0x57.
    // Pieces 0 to 2 come before the start and are listed as already held.
    ASSERT_TRUE(Load("Artefacts"));
    // "A11A" / "1A11" / "11A1" / "A111", top line first.
    EXPECT_EQ(Cell(0, 3), 0x53);
    EXPECT_EQ(Cell(3, 3), 0x54);
    EXPECT_EQ(Cell(1, 2), 0x55);
    EXPECT_EQ(Cell(2, 1), 0x56);
    EXPECT_EQ(Cell(0, 0), 0x57);
    EXPECT_EQ(field->ArtefactPieces(), (std::vector<int>{0, 1, 2}));
}

TEST_F(LevelLoad, TakenPickUpsBecomeOrdinaryCellsOnePerTakenCount) {
    // The first number belongs to L and the fourth to B. One L and the single B are taken, while T
    // and R keep their pick-ups.
    field->Context().takenCounts = {1, 0, 0, 1, 0, 0, 0};
    ASSERT_TRUE(Load("Pickups"));
    // "L1T1" / "1111" / "11L1" / "V1RB".
    EXPECT_EQ(Cell(0, 3), 1) << "the first L in reading order is taken";
    EXPECT_EQ(Cell(2, 1), 0x40) << "the second L keeps its pick-up";
    EXPECT_EQ(Cell(2, 3), 0x41);
    EXPECT_EQ(Cell(0, 0), 0x4C);
    EXPECT_EQ(Cell(2, 0), 0x42);
    EXPECT_EQ(Cell(3, 0), 1);
    // Loading has to count down on a copy. If it changed the context, loading the level again
    // would bring taken pick-ups back.
    EXPECT_EQ(field->Context().takenCounts[0], 1) << "the profile's counts are not used up";

    Reset();
    field->Context().takenCounts = {1, 0, 0, 1, 0, 0, 0};
    field->Context().demoPlay = true;
    ASSERT_TRUE(Load("Pickups"));
    EXPECT_EQ(Cell(0, 3), 0x40) << "demo play ignores taken counts";
}

TEST_F(LevelLoad, DifficultyAdjustsTheLevelTime) {
    for (auto [difficulty, expected] : {std::pair<int, float>{-1, 90}, {0, 100}, {2, 112}}) {
        // Each pass starts from a reset board, so the adjustment for one difficulty cannot carry
        // over to the next.
        Reset();
        field->Context().difficultyLevel = difficulty;
        ASSERT_TRUE(Load("Plain"));
        // The file's 100 seconds become 90 at -1 and 112 at 2. The host must get the adjusted
        // time, not the one in the file.
        EXPECT_NEAR(field->Parameters().levelTime, expected, 1e-4) << difficulty;
        EXPECT_NEAR(host.timeToLevel, expected, 1e-4);
    }
}

TEST_F(LevelLoad, OriginDecorationAndClicksOnTheOriginLine) {
    ASSERT_TRUE(Load("Plain"));
    EXPECT_EQ(field->OriginX(), 377);
    EXPECT_EQ(field->OriginY(), 140);
    EXPECT_EQ(field->DecorationX(), 27);
    EXPECT_EQ(field->DecorationY(), 271);
    int x = -1, y = -1;
    EXPECT_FALSE(field->PointToCell(377, 200, x, y)) << "exactly on the origin line is on no cell";
    EXPECT_FALSE(field->PointToCell(400, 140, x, y));
    // One pixel past both origin lines is the first point on a cell, here (0,0).
    EXPECT_TRUE(field->PointToCell(378, 141, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Eight cells of 40 pixels are 320 wide, so an offset of 320 is already outside. Offset 319 is
    // the last one on the field, and 319 / 40 gives cell 7.
    EXPECT_FALSE(field->PointToCell(377 + 320, 150, x, y));
    EXPECT_TRUE(field->PointToCell(377 + 319, 140 + 319, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);

    // The origin height and the decoration depend on the stage. Stage 3 keeps the height of 140
    // seen above but moves the decoration from 27 to 10.
    for (auto [stage, originY, decorationX] :
         {std::tuple<int, int, int>{4, 180, 25}, {6, 155, 25}, {3, 140, 10}}) {
        Reset(stage);
        ASSERT_TRUE(Load("Plain"));
        EXPECT_EQ(field->OriginY(), originY) << stage;
        EXPECT_EQ(field->DecorationX(), decorationX) << stage;
        EXPECT_EQ(field->BackgroundTexture(), "#FieldBG_" + std::to_string(stage));
    }
}

TEST_F(LevelLoad, OversizedLevelsAreRejectedAndTheFieldKeepsItsCells) {
    TestSupport::TempDir dir;
    Core::Log log;
    // Declared after the log and therefore destroyed before it, as locals go in reverse order. The
    // services hold the log's address, so the log has to outlive this object.
    TestSupport::ScopedServices scoped;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    // Gives the field a 3 x 3 layout that both rejected levels must leave alone.
    ASSERT_TRUE(Load("Small", "too_wide.xml"));
    // Wide breaks the limit of 20 by its columns, 21 x 2, and Tall by its rows, 1 x 21, so each
    // direction is checked by itself.
    EXPECT_FALSE(Load("Wide", "too_wide.xml"));
    EXPECT_FALSE(Load("Tall", "too_wide.xml"));
    EXPECT_EQ(field->Columns(), 3);
    EXPECT_EQ(field->Rows(), 3);
    std::string text = TestSupport::ReadFile(dir / "log.htm");
    EXPECT_NE(text.find("is 21 x 2; a field holds at most 20 x 20"), std::string::npos);
    EXPECT_NE(text.find("is 1 x 21"), std::string::npos);
}

TEST_F(LevelLoad, AMissingLevelShowsTheMessageBoxAndEveryFailureIsNamedInTheLog) {
    TestSupport::TempDir dir;
    Core::Log log;
    TestSupport::ScopedServices scoped;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    std::vector<std::string> boxes;
    // The lambda refers to the local list, so the presenter must be removed before the test
    // returns.
    Core::SetMessageBoxPresenter(
        [&](const std::string& text, const std::string& caption) { boxes.push_back(caption + "|" + text); });
    // Only the first 50 characters of a good file are kept, so the XML breaks off and cannot be
    // parsed.
    TestSupport::WriteFile(dir / "cut.xml", TestSupport::ReadFile(kLevels + "level.xml").substr(0, 50));
    ASSERT_TRUE(Load("Plain"));
    EXPECT_FALSE(Load("NoSuchLevel"));
    EXPECT_FALSE(Load("Plain", "missing.xml"));
    // The cut file lies in the temporary folder, while Load looks in the fixtures, so the name is
    // set by hand.
    field->Context().levelName = "Plain";
    EXPECT_FALSE(field->LoadLevel(dir / "cut.xml"));
    Core::SetMessageBoxPresenter(nullptr);
    // Three loads failed but one box was shown, for the name missing from a readable file. A
    // missing or broken file is reported in the log alone.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error!|Level is not found!"}));
    // The eight columns of Plain are still there after the three failures.
    EXPECT_EQ(field->Columns(), 8);

    const std::string text = TestSupport::ReadFile(dir / "log.htm");
    const std::string detail = "Level load error : </B></Font><Font Size = 1 Color = Black Face = Verdana>";
    for (const std::string& record :
         {detail + "the level file has no level \"NoSuchLevel\": the field stays empty and Menu leaves it",
          detail + "cannot open " + kLevels + "missing.xml; level \"Plain\" cannot be played",
          detail + dir / "cut.xml: "}) {
        EXPECT_NE(text.find(record), std::string::npos) << record << "\n" << text;
    }
    const size_t cut = text.find(detail + dir / "cut.xml: ");
    ASSERT_NE(cut, std::string::npos);
    // Cuts out this one record, up to its closing tags, so the two checks below cannot be met by
    // text from another record.
    const std::string record = text.substr(cut, text.find("</Font><BR>", cut) - cut);
    EXPECT_NE(record.find(" at offset "), std::string::npos) << record;
    EXPECT_NE(record.find("; level \"Plain\" cannot be played"), std::string::npos) << record;
}

TEST_F(LevelLoad, AbsurdNumbersAreHeldWithinTheDataRange) {
    TestSupport::TempDir dir;
    // 1e39 is more than a float can hold and is not read at all. 3e38 still fits, so it is read
    // and then held at 16777216, which is 2 to the power of 24.
    TestSupport::WriteFile(dir / "level.xml", R"(<Levels>
        <Level name="Huge" time="1e39" tip_time="-3e38" qMusor="inf" sun_inc4="nan" sun_inc6="3e38"
               chips="012" artefact_begin="99999999999"><Line>111</Line></Level>
        <Level name="Wide" time="99999999" qMusor="-2147483649" chips="0"><Line>11</Line></Level></Levels>)");
    field->Context().levelName = "Huge";
    ASSERT_TRUE(field->LoadLevel(dir / "level.xml"));
    const Field::LevelParameters& p = field->Parameters();
    // Beyond a float, infinite or not a number: does not scan, the value stays.
    EXPECT_FLOAT_EQ(p.levelTime, 0.0f);
    EXPECT_EQ(p.trashInterval, 0);
    EXPECT_FLOAT_EQ(p.sunIncrements[4], 0.0f);
    EXPECT_FLOAT_EQ(p.tipTime, -16777216.0f);
    EXPECT_FLOAT_EQ(p.sunIncrements[6], 16777216.0f);
    EXPECT_EQ(p.artefactBegin, 0) << "out of range, logged and replaced";
    field->Context().levelName = "Wide";
    ASSERT_TRUE(field->LoadLevel(dir / "level.xml"));
    // -2147483649 is one below the smallest 32-bit int. It is held at the lower limit before it
    // becomes an int, so it does not wrap round.
    EXPECT_EQ(field->Parameters().trashInterval, -16777216);
}

TEST_F(LevelLoad, FillLeavesNoLineKeepsFixedKindsAndOffersAMove) {
    for (std::time_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        Reset();
        // The fill takes its random seed from the clock, so a fixed clock makes each pass
        // repeatable. Eight values try the rules on eight fills.
        field->SetWallClock([seed] { return seed; });
        field->Context().levelName = "Mixed";
        ASSERT_TRUE(field->LoadLevel(kLevels + "mixed.xml"));
        field->FillField();
        field->RebuildKindGrid();
        Field::RunMarks marks;
        Field::FindRuns(field->Kinds(), field->Columns(), field->Rows(), marks);
        // Both conditions must hold at the start of play: no line that would match by itself, and
        // at least one move for the player.
        EXPECT_EQ(marks.Runs(), 0) << "seed " << seed;
        EXPECT_FALSE(field->FindMoves().empty());
        // Fixed contents: stones and pick-ups exact, locks and ice keep their family.
        EXPECT_EQ(KindAt(2, 5), 0x30);
        EXPECT_EQ(KindAt(1, 1), 0x48);
        EXPECT_EQ(KindAt(4, 1), 0x49);
        EXPECT_EQ(KindAt(4, 3), 0x52);
        // Only the family in the high digit is compared, because the colour in the low digit is
        // drawn by the fill.
        EXPECT_EQ(KindAt(1, 6) & 0xF0, 0x10);
        EXPECT_EQ(KindAt(6, 6) & 0xF0, 0x20);
        EXPECT_EQ(KindAt(3, 4) & 0xF0, 0xA0);
        EXPECT_EQ(KindAt(6, 4) & 0xF0, 0xB0);
        EXPECT_EQ(KindAt(2, 2) & 0xF0, 0xC0);
        EXPECT_EQ(KindAt(0, 0), Empty) << "holes stay empty";
        // The layout has 80 cells and four of them are holes, which get no square.
        EXPECT_EQ(field->Squares().size(), size_t(80 - 4));
    }
}

TEST_F(LevelLoad, SameClockSameField) {
    // Returns the grid by value, so the first result survives the Reset at the start of the second
    // call.
    auto fill = [&] {
        Reset();
        field->Context().levelName = "Plain";
        EXPECT_TRUE(field->LoadLevel(kLevels + "level.xml"));
        field->FillField();
        field->RebuildKindGrid();
        return field->Kinds();
    };
    Field::KindGrid first = fill();
    EXPECT_EQ(fill(), first);
}

TEST_F(LevelLoad, TraceStampsNotesKeepsTheLatestThousandAndWritesThem) {
    ASSERT_TRUE(Load("Plain"));
    field->SetBlocked(true, "GameField::RunSwap");
    field->SetCanAcceptMouse(false, "GameField::Reset");
    // A reference to the field's own list, so the checks further down see the notes added later.
    const auto& notes = field->GetTrace().Notes();
    ASSERT_GE(notes.size(), 2u);
    std::regex stamped(
        R"(<\d\d\.\d\d\.\d{4} - \d\d:\d\d:\d\d> isBlocked=true in \.\\GameField GameField::RunSwap pole1)");
    // The two calls left one note each, so the blocking note is the last but one and the mouse
    // note the last.
    EXPECT_TRUE(std::regex_match(notes[notes.size() - 2], stamped)) << notes[notes.size() - 2];
    EXPECT_NE(notes.back().find("> _canAcceptMouse = 0 in .\\GameField GameField::Reset pole1"),
              std::string::npos);

    // Adds note 0 to note 1000, one more than the trace holds. Note 0 and the notes from before
    // are pushed out, and note 1 becomes the oldest.
    for (int i = 0; i < 1001; ++i) {
        field->Trace("note " + std::to_string(i));
    }
    EXPECT_EQ(notes.size(), 1000u);
    EXPECT_NE(notes.front().find("note 1"), std::string::npos);
    TestSupport::TempDir dir;
    ASSERT_TRUE(field->WriteTrace(dir / "log2.txt"));
    std::string written = TestSupport::ReadFile(dir / "log2.txt");
    // Each note is written as one line, so the thousand notes kept give a thousand line ends.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1000);
    EXPECT_NE(written.find("> note 1000\n"), std::string::npos);
}

} // namespace

namespace {

TEST_F(LevelLoad, ALoadedLevelClearsTheGameOverAndAMissingOneKeepsIt) {
    field->Info().SetGameOver(true);
    // Takes the message box that the missing level opens and does nothing with it.
    Core::SetMessageBoxPresenter([](const std::string&, const std::string&) {});
    EXPECT_FALSE(Load("NoSuchLevel"));
    Core::SetMessageBoxPresenter(nullptr);
    // The flag may be cleared only after a level has been read. A failed load must not take the
    // game out of its ended state.
    EXPECT_TRUE(field->Info().IsGameOver());
    ASSERT_TRUE(Load("Plain"));
    EXPECT_FALSE(field->Info().IsGameOver());
}

} // namespace
