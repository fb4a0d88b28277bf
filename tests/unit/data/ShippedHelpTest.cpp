// The help screen's shipped lessons: every lesson of help.xml loads its field state file
// through the field's own reader, plays all its steps within one turn of the screen's
// timeline with no error in the log, and its field shows the rule the lesson teaches.
#include "core/ControllerManager.h"
#include "core/Log.h"
#include "core/Services.h"
#include "game/field/ArtefactPanel.h"
#include "game/field/FieldModel.h"
#include "game/field/GameField.h"
#include "game/field/PlayScreen.h"
#include "game/field/SquareKind.h"
#include "game/screens/help/HelpScreen.h"
#include "gui/Message.h"
#include "render/Font.h"
#include "support/ScopedServices.h"
#include "support/ShippedFonts.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

namespace Kind = Field::SquareKind;

// Used both as the current folder and as a prefix for paths opened after the folder has changed,
// so the source folder must be an absolute path.
const std::string kData = std::string(ZEPHYRA_SOURCE_DIR) + "/data/";

// What a lesson's field went through, sampled every frame.
struct Observed {
    std::map<int, int> familiesAtStart; // squares per family (kind & 0xF0; trash is 0xD0)
    std::map<int, int> familiesAtEnd;
    // The highest count each bonus slot reached and its count at the end. The index is the
    // ClickBonus value, which the lessons below use as 0 for lightning, 1 for extra time, 2 for a
    // free swap and 3 for a bomb.
    std::array<int, 4> slotMost{};
    std::array<int, 4> slotAtEnd{};
    bool sunCharged = false;
    bool sunChargedAtEnd = false;
    // Starts above any count a lesson expects, so the first sample replaces it when the minimum is
    // taken.
    int livesLeast = 99;
    int livesAtEnd = 0;
    // The peak is kept because a clock that was wound back can only be seen against it: with a
    // peak of 40, lesson 9 needs an end value below 35.
    float elapsedMost = 0;
    float elapsedAtEnd = 0;
    int score = 0;
    float helpAlpha = 0;
    std::vector<int> stoneCellsAtStart, stoneCellsAtEnd;
};

std::map<int, int> Families(const Field::FieldModel& field) {
    std::map<int, int> count;
    for (const Field::SquarePtr& square : field.Squares()) {
        // The mask drops the low four bits, so kinds 0x21 and 0x23 both count under 0x20. A family
        // with no square gets no entry at all, which Count turns into 0.
        ++count[square->kind & 0xF0];
    }
    return count;
}

std::vector<int> StoneCells(const Field::FieldModel& field) {
    std::vector<int> cells;
    for (const Field::SquarePtr& square : field.Squares()) {
        if (square->kind == Kind::Stone) {
            // Packs a cell into one number, column 3 and row 4 giving 304. Sorting afterwards
            // makes two lists comparable whatever order the field keeps its squares in.
            cells.push_back(square->x * 100 + square->y);
        }
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

int Count(const std::map<int, int>& families, int family) {
    auto found = families.find(family);
    return found == families.end() ? 0 : found->second;
}

// One row of the table: the lesson's name in help.xml, the words shown when a check fails, and the
// test applied to the samples once the lesson has played through.
struct Lesson {
    const char* name;
    const char* teaches;
    std::function<bool(const Observed&)> shown;
};

// The peak must be exactly one: a slot that never filled fails, and so does one that reached two.
// The zero at the end proves the bonus was spent.
bool SlotFilledAndSpent(const Observed& o, int slot) {
    return o.slotMost[size_t(slot)] == 1 && o.slotAtEnd[size_t(slot)] == 0;
}

// The order matters. Row i is compared with the i-th lesson of help.xml and played on the field
// named "pole" plus i + 1, so a new lesson goes in at the same place as in the file.
const std::vector<Lesson>& Lessons() {
    static const std::vector<Lesson> lessons = {
        {"window1", "a swap makes a line", [](const Observed& o) { return o.score > 0; }},
        {"window2", "the artefact panel fades in while lines are made",
         [](const Observed& o) { return o.score > 0 && o.helpAlpha == 1.0f; }},
        {"window3", "a pick-up brought down fills its slot",
         [](const Observed& o) { return o.score > 0 && o.slotMost[0] == 1; }},
        {"window4", "two lines free a double-locked chip",
         [](const Observed& o) {
             // Family 0x10 must be gone as well, so a chip that merely passed from 0x20 to 0x10
             // does not count as freed.
             return Count(o.familiesAtStart, 0x20) == 1 && Count(o.familiesAtEnd, 0x20) == 0 &&
                    Count(o.familiesAtEnd, 0x10) == 0;
         }},
        {"window5", "a stone stays on its cell while lines vanish beside it",
         [](const Observed& o) {
             // The list at the start must not be empty, or a field without stones would pass by
             // comparing nothing with nothing.
             return o.score > 0 && !o.stoneCellsAtStart.empty() && o.stoneCellsAtStart == o.stoneCellsAtEnd;
         }},
        {"window6", "a line frees a nailed chip",
         [](const Observed& o) {
             return Count(o.familiesAtStart, 0xB0) == 1 && Count(o.familiesAtEnd, 0xB0) == 0;
         }},
        {"window7", "trash leaves at the bottom",
         [](const Observed& o) {
             return Count(o.familiesAtStart, 0xD0) == 1 && Count(o.familiesAtEnd, 0xD0) == 0;
         }},
        {"window8", "lightning is collected and spent",
         [](const Observed& o) { return SlotFilledAndSpent(o, 0); }},
        {"window9", "extra time is collected, spent and winds the clock back",
         [](const Observed& o) { return SlotFilledAndSpent(o, 1) && o.elapsedAtEnd < o.elapsedMost - 5; }},
        {"window10", "a free swap is collected and spent",
         [](const Observed& o) { return SlotFilledAndSpent(o, 2); }},
        {"window11", "a bomb is collected and spent",
         [](const Observed& o) { return SlotFilledAndSpent(o, 3); }},
        {"window12", "the sun is filled and fired",
         [](const Observed& o) { return o.sunCharged && !o.sunChargedAtEnd; }},
        {"window13", "the clock costs a heart and a heart chip brings one back",
         [](const Observed& o) { return o.livesLeast == 2 && o.livesAtEnd == 3; }},
        {"window14", "a line through an iced chip breaks its ice",
         [](const Observed& o) {
             return o.score > 0 && Count(o.familiesAtStart, 0xA0) == 1 && Count(o.familiesAtEnd, 0xA0) == 0;
         }},
    };
    return lessons;
}

TEST(ShippedHelp, EveryLessonLoadsAndPlaysItsStepsAndShowsItsRule) {
    TestSupport::TempDir dir;
    Core::Log log;
    // Declared after the log so that it is destroyed first, and the services stop pointing at the
    // log before the log goes.
    TestSupport::ScopedServices scoped;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    TestSupport::ScopedCurrentFolder inData(kData); // state files are named from the game folder

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kData + "help.xml").c_str()));
    pugi::xml_node main = doc.document_element().child("MainHelp");
    // A missing attribute reads as 0, and with that the play loop would not run even once; the
    // check below stops the test instead.
    const float timeline = main.attribute("duration").as_float();
    ASSERT_GT(timeline, 0.0f);
    std::vector<std::string> shipped;
    for (pugi::xml_node lesson : doc.document_element().child("help").children()) {
        shipped.push_back(lesson.attribute("name").value());
    }
    // One lesson for every window of the screen, and every one of them checked below.
    ASSERT_EQ(shipped.size(),
              size_t(std::distance(main.children("Window").begin(), main.children("Window").end())));
    // Guards the indexing below: the table is read with the index of the shipped list, so both
    // must have the same length.
    ASSERT_EQ(shipped.size(), Lessons().size());

    for (size_t i = 0; i < shipped.size(); ++i) {
        const Lesson& lesson = Lessons()[i];
        SCOPED_TRACE(std::string(lesson.name) + ": " + lesson.teaches);
        ASSERT_EQ(shipped[i], lesson.name);
        // Controllers and field are made anew for every lesson, so no score, slot or running
        // controller carries over to the next one.
        Core::ControllerManager controllers;
        Field::FieldModel field("pole" + std::to_string(i + 1), controllers);
        field.Context().helpPlayback = true;
        field.StartObserver();
        ASSERT_TRUE(field.Help().Run(lesson.name, kData + "help.xml"));
        ASSERT_GT(field.Columns(), 0);

        Observed o;
        // Taken after Run has set the field up and before the first update, so this is the state
        // the player sees before any step is played.
        o.familiesAtStart = Families(field);
        o.stoneCellsAtStart = StoneCells(field);
        // The screen starts the lesson a moment into its timeline and starts over at its end.
        const float dt = 0.02f;
        // Starting at 0.1 gives the lesson slightly less time than the timeline's length: with a
        // timeline of 10 seconds it gets about 9.9, in some 495 steps, and must be finished by
        // then.
        for (float t = 0.1f; t < timeline; t += dt) {
            controllers.Commit();
            controllers.Update(dt);
            controllers.Commit();
            // Sampled every frame because a bonus can be collected and spent well before the end,
            // when its slot reads 0 again.
            for (size_t s = 0; s < 4; ++s) {
                o.slotMost[s] =
                    std::max(o.slotMost[s], field.GetSelection().slots[Field::ClickBonus(s)].count);
            }
            // Stays true once the sun has been charged, so a later discharge does not hide it; the
            // end value is read separately after the loop.
            o.sunCharged = o.sunCharged || field.GetSun().charged;
            o.livesLeast = std::min(o.livesLeast, field.GetScoring().lives);
            o.elapsedMost = std::max(o.elapsedMost, field.GetClock().elapsed);
        }
        for (size_t s = 0; s < 4; ++s) {
            o.slotAtEnd[s] = field.GetSelection().slots[Field::ClickBonus(s)].count;
        }
        o.familiesAtEnd = Families(field);
        o.stoneCellsAtEnd = StoneCells(field);
        o.sunChargedAtEnd = field.GetSun().charged;
        o.livesAtEnd = field.GetScoring().lives;
        o.elapsedAtEnd = field.GetClock().elapsed;
        o.score = field.GetScoring().score;
        o.helpAlpha = field.Help().State().alpha;

        // All steps have been played once the index of the next one has reached the number of
        // steps.
        EXPECT_EQ(field.Help().State().next, field.Help().State().steps.size())
            << "steps left when the timeline starts over";
        EXPECT_FALSE(field.IsBlocked()) << "the field is still busy when the timeline starts over";
        EXPECT_TRUE(lesson.shown(o));
        field.Help().Stop();
    }
    // One log serves all lessons, so this looks for error entries from any of them, and a failure
    // prints the whole log.
    const std::string text = TestSupport::ReadFile(log.Path());
    EXPECT_EQ(text.find("Color = Red"), std::string::npos) << text;
}

TEST(ShippedHelp, TheScreenPlaysEveryPageOnAndOnAndTurnsThroughThemAll) {
    TestSupport::TempDir dir;
    Core::Log log;
    TestSupport::ScopedServices scoped;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    TestSupport::ScopedCurrentFolder inData(kData);
    Core::ControllerManager controllers;
    Screens::HelpScreen help("Help", "help.xml", controllers);
    ASSERT_GT(help.PageCount(), 1);
    // Moves the controllers on in steps of 0.05 seconds, committing before each update. The screen
    // is driven through them alone; nothing here is drawn.
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            controllers.Commit();
            controllers.Update(0.05f);
        }
    };
    help.AcceptMessage(Gui::Message("Start"));
    // Every round ends with NextPage, so the message is sent once per page, and the last one has
    // to lead back to page 0, which is checked after the loop.
    for (int page = 0; page < help.PageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(help.Page(), page);
        // Two turns of the timeline: it starts over instead of coming to rest.
        run(2 * help.Duration() + 1);
        // The run above lasts longer than two full turns, 61 seconds for a duration of 30, so a
        // screen that stopped at the end of its timeline would be found at rest here.
        EXPECT_TRUE(help.Running());
        // Only the windows of the current page may hold squares. The check works both ways: a
        // shown window with an empty field fails, and so does a hidden one whose field was not
        // cleared.
        for (size_t w = 0; w < help.Windows().size(); ++w) {
            const bool shown = help.Windows()[w].page == page;
            EXPECT_EQ(help.Windows()[w].field->Model().Squares().empty(), !shown) << "window " << w + 1;
        }
        help.AcceptMessage(Gui::Message("NextPage"));
    }
    EXPECT_EQ(help.Page(), 0);
    help.AcceptMessage(Gui::Message("Stop"));
    const std::string text = TestSupport::ReadFile(log.Path());
    EXPECT_EQ(text.find("Color = Red"), std::string::npos) << text;
}

// Where the parts of a lesson's field stand in the field's drawing space (y up), as the play
// screen draws them.
struct Part {
    std::string name;
    float left, bottom, right, top;
};

// The panel is included only on request, since a lesson that never fades it in may cut through its
// place without harm.
std::vector<Part> FieldParts(const Field::FieldModel& field, bool panel) {
    std::vector<Part> parts;
    parts.push_back({"the cells", float(field.OriginX()), float(field.OriginY()),
                     float(field.OriginX() + Field::kCellSize * field.Columns()),
                     float(field.OriginY() + Field::kCellSize * field.Rows())});
    // The places of the sun, the clock and the hearts are written out here, while the slots come
    // from PlayScreen. If the play screen moves one of the three, these numbers must follow.
    parts.push_back({"the sun", 90, 67, 190, 167});
    parts.push_back({"the clock", 278, 8, 797, 30});
    parts.push_back({"the hearts", 24, 231, 69, 245});
    for (const Field::PlayScreen::SlotPlace& slot : Field::PlayScreen::kSlotPlaces) {
        parts.push_back(
            {"a bonus slot", float(slot.x), float(slot.y), float(slot.x + 40), float(slot.y + 40)});
    }
    if (panel) {
        const Field::Display& d = field.GetDisplay();
        // The display gives the panel's upper edge; with y pointing up, the lower edge is that
        // minus the panel's size.
        parts.push_back({"the artefact panel", d.panelLeft, d.panelTop - Field::ArtefactPanel::kSize,
                         d.panelLeft + Field::ArtefactPanel::kSize, d.panelTop});
    }
    return parts;
}

// Every view of a lesson sits inside its window, and wherever a view rests (at the start and at
// each key of its pans) each part of the field it shows is shown whole: none is cut off at the
// view's edge. Every caption fits inside its window, and the last page is not left mostly empty.
TEST(ShippedHelp, EveryLessonFieldAndCaptionSitsWhollyInsideItsPanel) {
    TestSupport::TempDir dir;
    Core::Log log;
    Render::FontTable fonts;
    TestSupport::ScopedServices scoped;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    TestSupport::ScopedCurrentFolder inData(kData);
    // The font table is filled and handed to the services before the screen is built, so that the
    // captions have real fonts to be measured with.
    ASSERT_TRUE(TestSupport::RegisterShippedFonts(fonts));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kData + "help.xml").c_str()));
    Core::services().fonts = &fonts;
    Core::ControllerManager controllers;
    Screens::HelpScreen help("Help", "help.xml", controllers);
    // Without windows the loop below would check nothing and still pass.
    ASSERT_FALSE(help.Windows().empty());
    const pugi::xml_node lessons = doc.document_element().child("help");
    // The extremes start reversed, left at the screen's right edge and right at 0, so the first
    // window of the last page replaces both.
    int onLastPage = 0, lastLeft = 800, lastRight = 0;
    for (size_t w = 0; w < help.Windows().size(); ++w) {
        const Screens::HelpScreen::Window& window = help.Windows()[w];
        const std::string name = "window" + std::to_string(w + 1);
        SCOPED_TRACE(name);
        if (window.page == help.PageCount() - 1) {
            ++onLastPage;
            lastLeft = std::min(lastLeft, window.x);
            lastRight = std::max(lastRight, window.x + window.w);
        }
        ASSERT_NE(window.field, nullptr);
        Field::FieldModel& field = window.field->Model();
        // The screen has not been started, so the lesson is run by hand to give its field a size
        // and an origin. No time passes afterwards: the parts are measured in the starting layout.
        ASSERT_TRUE(field.Help().Run(name));
        bool panelShown = false;
        // The artefact panel counts as shown when any step named "fade" has an alpha above zero; a
        // missing alpha reads as 0.
        for (pugi::xml_node step :
             lessons.find_child_by_attribute("lesson", "name", name.c_str()).children()) {
            panelShown = panelShown || (std::string(step.attribute("name").value()) == "fade" &&
                                        step.attribute("alpha").as_float() > 0);
        }
        const std::vector<Part> parts = FieldParts(field, panelShown);
        EXPECT_GE(window.x, 0);
        EXPECT_LE(window.x + window.w, 800);
        for (size_t v = 0; v < window.subWindows.size(); ++v) {
            const Screens::HelpScreen::SubWindow& view = window.subWindows[v];
            EXPECT_TRUE(view.x >= window.x && view.y >= window.y && view.x + view.w <= window.x + window.w &&
                        view.y + view.h <= window.y + window.h)
                << "view " << v + 1 << " reaches out of its window";
            // The starting position is always tested, so a view without any Move action is still
            // checked once.
            std::vector<std::pair<float, float>> rests{{view.panX, view.panY}};
            for (const Screens::HelpAction& action : help.Actions()) {
                if (action.window == int(w) && action.subWindow == int(v) && action.name == "Move") {
                    const auto& xs = action.x.Keys();
                    const auto& ys = action.y.Keys();
                    // Keys are paired by index, the first x with the first y and so on, and the
                    // shorter list sets the end so that neither is read past its last key.
                    for (size_t k = 0; k < std::min(xs.size(), ys.size()); ++k) {
                        rests.emplace_back(xs[k].value, ys[k].value);
                    }
                }
            }
            for (const auto& [panX, panY] : rests) {
                // The pan is the lower left corner of what the view shows, in field units, and the
                // scale turns window pixels into those units: a view 200 wide at scale 0.5 covers
                // 400 units, so with panX 50 it reaches to 450.
                const float right = panX + float(view.w) / view.scale,
                            top = panY + float(view.h) / view.scale;
                for (const Part& part : parts) {
                    // Touching edges count as apart. Taking the sun's width of 90 to 190 alone, a
                    // view starting at 190 misses it, one from 50 to 450 holds it whole, and one
                    // starting at 100 cuts it and fails.
                    const bool apart =
                        part.right <= panX || right <= part.left || part.top <= panY || top <= part.bottom;
                    const bool inside =
                        panX <= part.left && part.right <= right && panY <= part.bottom && part.top <= top;
                    EXPECT_TRUE(apart || inside) << part.name << " is cut off by view " << v + 1
                                                 << " resting at (" << panX << ", " << panY << ")";
                }
            }
        }
        for (const Screens::HelpAction& action : help.Actions()) {
            if (action.window != int(w) || action.name != "ShowText") {
                continue;
            }
            // A text of zero width would pass the side check below without having been laid out.
            ASSERT_GT(action.text.width, 0);
            // Four units stay free at the right: in a window at x 100 that is 300 wide, a caption
            // may reach 396.
            EXPECT_LE(action.textX + action.text.width, window.x + window.w - 4)
                << "\"" << action.text.lines.front().text << "\" runs over the window's side";
            // textY is the caption's upper edge and the text hangs down from it, so its height is
            // subtracted to find the foot.
            EXPECT_GE(float(action.textY) - action.text.height, float(window.y))
                << "\"" << action.text.lines.front().text << "\" runs over the window's foot";
            EXPECT_LE(action.textY, window.y + window.h);
        }
    }
    // The last page holds more than one lesson, its windows standing in the middle.
    EXPECT_GE(onLastPage, 2) << "the last page is mostly empty";
    // The space left of the first window must equal the space right of the last one: a left edge
    // at 100 calls for a right edge at 700. The tolerance of 2 allows for whole-number positions.
    EXPECT_NEAR(lastLeft, 800 - lastRight, 2) << "the last page's windows stand to one side";
    const std::string text = TestSupport::ReadFile(log.Path());
    EXPECT_EQ(text.find("Color = Red"), std::string::npos) << text;
}

} // namespace
