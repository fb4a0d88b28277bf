/*
 * Plays scripted help lessons on a real field and checks the chips, the pointer and the fade they
 * produce. A test writes a lesson file and the field state it names into the game folder, starts
 * the lesson with Run, then steps time in small frames. The recorded pointer positions and presses
 * act on the field as a player's would, so a lesson can select, swap and match chips. The last
 * test feeds broken files and checks that the field is left empty, the reason logged and a later
 * lesson still playable.
 */
#include "../state/StateFixture.h"
#include "FieldTestSupport.h"
#include "game/field/SquareMover.h"
#include "support/TestSupport.h"

#include <sstream>

namespace {

// A field state file: `rows` lists the chip kinds top row first; every cell exists.
std::string StateFile(const std::vector<std::vector<int>>& rows, int artefact = 0) {
    const int r = int(rows.size());
    const int c = int(rows.front().size());
    std::ostringstream out;
    out << c << " " << r << " 0 5 100 30 0.1 0.2 0.3 " << artefact << " 0\n0 1 2 3 4\n";
    // The file holds the cells column by column from the bottom up, while rows is written top
    // first. With three rows, y = 0 therefore reads rows[2].
    for (int x = 0; x < c; ++x) {
        for (int y = 0; y < r; ++y) {
            out << rows[size_t(r - 1 - y)][size_t(x)] << " ";
        }
        out << "\n";
    }
    // The cell map has a border one cell wide on each side, marked 0. A 5 x 3 board gives 7 x 5 =
    // 35 numbers, 15 of them 1.
    for (int x = 0; x < c + 2; ++x) {
        for (int y = 0; y < r + 2; ++y) {
            out << (x >= 1 && x <= c && y >= 1 && y <= r ? 1 : 0) << " ";
        }
    }
    return out.str() + "\n";
}

// Builds one lesson called window1 that reads its field from one.txt, so tests must write their
// state under that name. The extra elements go inside the lesson, after its steps.
std::string Lessons(const std::string& steps, const std::string& extra = "") {
    return "<HelpFile><help><lesson name=\"window1\" mouse_x=\"0\" mouse_y=\"0\" state=\"one.txt\">" + steps +
           extra + "</lesson></help></HelpFile>";
}

class HelpPlayback : public FieldTest::Board {
protected:
    StateTest::StateEnv env;

    void SetUp() override {
        Board::SetUp();
        field->Context().helpPlayback = true;
        field->StartObserver();
    }
    void Write(const std::string& name, const std::string& text) {
        TestSupport::WriteFile(env.game + "/" + name, text);
    }
};

// Swapping (2,1) with (3,1) lines up three 0s in column 3.
const std::vector<std::vector<int>> kSwapBoard = {
    {3, 4, 3, 0, 3},
    {4, 2, 1, 1, 4},
    {2, 4, 3, 0, 4},
};

TEST_F(HelpPlayback, TheRecordedMovesPickAChipAndSwapItWithItsNeighbourAtHelpSpeed) {
    // The 0 at (2,1) is swapped into (3,1), between the 0s at (3,0) and (3,2), and completes a
    // column of three.
    Write("one.txt", StateFile({{3, 4, 3, 0, 3}, {4, 2, 0, 1, 4}, {2, 4, 3, 0, 4}}));
    // Cells are 40 pixels wide. The point (100,40) falls in cell (2,1), since 100 / 40 is 2 and 40
    // / 40 is 1, and x = 140 falls in column 3.
    Write("help.xml", Lessons("<action name=\"mousemove\" duration=\"1.0\" x=\"100\" y=\"40\"/>"
                              "<action name=\"mousedown\"/>"
                              "<action name=\"mousemove\" duration=\"0.5\" x=\"140\" y=\"40\"/>"
                              "<action name=\"mousedown\"/>"));
    ASSERT_TRUE(field->Help().Run("window1"));
    ASSERT_EQ(field->Columns(), 5);
    Run(1.0f, 0.01f); // the first move
    EXPECT_FALSE(field->GetSelection().selected);
    Run(0.04f, 0.01f); // the press acts the frame after the move ends
    ASSERT_TRUE(field->GetSelection().selected);
    EXPECT_EQ(field->GetSelection().x, 2);
    EXPECT_EQ(field->GetSelection().y, 1);
    EXPECT_EQ(field->Help().State().cursorX, 100);
    EXPECT_EQ(field->Help().State().cursorY, 40);
    // The second move, then its press starts the swap.
    float t = 0;
    // Waits for the swap instead of assuming its frame. The limit of one second keeps a lesson
    // that never swaps from looping for ever.
    while (Live<Field::SquareMover>().empty() && t < 1.0f) {
        Frame(0.01f);
        t += 0.01f;
    }
    ASSERT_EQ(Live<Field::SquareMover>().size(), 2u);
    // Half a second for the move and a frame or two for the press.
    EXPECT_NEAR(t, 0.52f, 0.03f);
    EXPECT_EQ(field->Help().State().cursorX, 140);
    // Speed 3: a third of a second from place to place.
    Run(0.30f, 0.01f);
    // At speed 3 a cell takes about 0.333 s. The movers are still there after 0.30 s and gone
    // after 0.35 s.
    EXPECT_EQ(Live<Field::SquareMover>().size(), 2u);
    Run(0.05f, 0.01f);
    EXPECT_TRUE(Live<Field::SquareMover>().empty());
}

TEST_F(HelpPlayback, AFadeBringsTheArtefactPanelInOverItsDuration) {
    Write("one.txt", StateFile(kSwapBoard));
    Write("help.xml", Lessons("<action name=\"fade\" duration=\"2.0\" alpha=\"1\"/>"));
    ASSERT_TRUE(field->Help().Run("window1"));
    Frame(0.01f); // the first step is taken
    EXPECT_FLOAT_EQ(field->Help().State().alpha, 0.0f);
    Run(1.0f, 0.01f);
    // The first frame only takes the step, so the fade runs from there: one second of two gives
    // 0.5. The next 1.02 s pass the end, and alpha must stop at exactly 1.
    EXPECT_NEAR(field->Help().State().alpha, 0.5f, 0.01f);
    Run(1.02f, 0.01f);
    EXPECT_FLOAT_EQ(field->Help().State().alpha, 1.0f);
}

TEST_F(HelpPlayback, NewChipsTakeTheLessonsKindsInTurn) {
    // Swapping (2,0) and (2,1) makes a line of four 1s along the bottom: four new chips.
    Write("one.txt", StateFile({{3, 4, 3, 4, 3}, {4, 3, 4, 3, 4}, {2, 4, 1, 2, 4}, {1, 1, 0, 1, 2}}));
    Write("help.xml", Lessons("<action name=\"mousemove\" duration=\"0.2\" x=\"100\" y=\"20\"/>"
                              "<action name=\"mousedown\"/>"
                              "<action name=\"mousemove\" duration=\"0.2\" x=\"100\" y=\"60\"/>"
                              "<action name=\"mousedown\"/>",
                              "<rnd r=\"5\"/><rnd r=\"6\"/><rnd r=\"7\"/>"));
    ASSERT_TRUE(field->Help().Run("window1"));
    ASSERT_EQ(field->Help().Chips(), (std::vector<int>{5, 6, 7}));
    // Long enough for the two moves, the swap, the match and the fall to finish before the top row
    // is read.
    Run(6.0f, 0.01f);
    EXPECT_EQ(KindAt(0, 3), 5);
    EXPECT_EQ(KindAt(1, 3), 6);
    EXPECT_EQ(KindAt(2, 3), 7);
    EXPECT_EQ(KindAt(3, 3), 5); // the fourth takes the first again
    EXPECT_EQ(KindAt(4, 3), 3); // untouched
}

TEST_F(HelpPlayback, AMissingOrDamagedLessonIsSkippedWithALoggedErrorAndAnEmptyField) {
    const std::string good = StateFile(kSwapBoard);
    const std::string moves = "<action name=\"mousedown\"/>";
    struct Case {
        const char* what;
        std::string help;
        std::string state;
        const char* logged;
    };
    // Each case spoils one thing and leaves the rest usable, so the logged words show which check
    // stopped the lesson. An empty help or state string means that the file is to be absent. The
    // trailing word is refused although the numbers before it are complete, and 21 columns is one
    // more than a field holds.
    const Case cases[] = {
        {"no lessons file", "", good, "help.xml"},
        {"no such lesson", "<HelpFile><help/></HelpFile>", good, "no lesson"},
        {"no state file", Lessons(moves), "", "cannot be read"},
        {"cut short", Lessons(moves), good.substr(0, good.size() / 2), "ends before"},
        {"a word", Lessons(moves), good + " x", "no number"},
        {"too big", Lessons(moves), "21 3 0 1 1 1 0 0 0 0 0 0", "no field"},
        {"bad colour", Lessons(moves), "1 1 0 1 1 1 0 0 0 0 0 99 0 0 0 0 0 0 0 0 0 0 0", "colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("help.xml", c.help);
        if (!c.state.empty()) {
            Write("one.txt", c.state);
        } else {
            // A file from an earlier case is still in the folder, so absence has to be made by
            // removing it.
            std::remove((env.game + "/one.txt").c_str());
        }
        if (c.help.empty()) {
            std::remove((env.game + "/help.xml").c_str());
        }
        EXPECT_FALSE(field->Help().Run("window1"));
        EXPECT_TRUE(field->Squares().empty());
        EXPECT_NE(env.LogText().find(c.logged), std::string::npos) << env.LogText();
        Run(0.1f, 0.01f); // the field goes on without a lesson
    }
    // A good lesson after the bad ones plays.
    Write("one.txt", good);
    Write("help.xml", Lessons(moves));
    EXPECT_TRUE(field->Help().Run("window1"));
    // The state has 5 columns and 3 rows.
    EXPECT_EQ(field->Squares().size(), 15u);
}

} // namespace
