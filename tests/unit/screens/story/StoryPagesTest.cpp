/*
 * Exercises two pieces of screen logic: story pages that are read from XML and turned by clicks,
 * and a watch that fires after a spell without pointer activity. The Story fixture writes a small
 * story file, sends the pages Show, SetCountry and SetPage messages, clicks on them, and reads the
 * answer from the message queue or the log. The watch needs no fixture, since its test hands it
 * the time and pointer state of each frame directly.
 */
#include "game/screens/story/StoryPages.h"

#include "../../gui/GuiFixture.h"
#include "core/Log.h"
#include "game/screens/menu/IdleWatch.h"
#include "gui/Message.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>

namespace {

// Builds a page with one string, L0. The text goes into the attribute unescaped, so it must hold
// no quotes, ampersands or angle brackets.
std::string Page(const std::string& text) {
    return "<Text><String name=\"L0\" x=\"0\" y=\"0\" font=\"Title\" value=\"" + text +
           "\" showTime=\"0.5\" startTime=\"1\" startMode=\"RightBurn\"/></Text>";
}

class Story : public GuiFixture {
protected:
    // Declared before the log so that the directory outlives the file open in it.
    TestSupport::TempDir dir;
    Core::Log log;

    Story() {
        log.Open(dir / "log.htm", true);
        Core::services().log = &log;
        // Four general pages, one more than the pages will take, and a single page for country 3;
        // the tests count on both.
        TestSupport::WriteFile(dir / "story.xml", "<Story>" + Page("one") + Page("two") + Page("three") +
                                                      Page("four") + "<Country number=\"3\">" +
                                                      Page("egypt") + "</Country></Story>");
    }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 100 + 0.5f); ++i) {
            controllers.Commit();
            controllers.Update(0.01f);
        }
    }
    // Answers an empty string when there is no page or no L0, so a comparison fails cleanly
    // instead of reading through null.
    static std::string FirstText(const Screens::StoryPages& pages) {
        const Gui::TextEffectDocument* page = pages.CurrentPage();
        return page && page->Find("L0") ? page->Find("L0")->value : "";
    }
    void Click(Screens::StoryPages& pages) {
        pages.MouseDown(Core::Point(400, 300));
        pages.MouseUp(Core::Point(400, 300));
    }
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

TEST_F(Story, AClickCompletesABurningPageAndAFinishedPageAsksForTheNext) {
    Screens::StoryPages pages("History", dir / "story.xml");
    EXPECT_EQ(pages.PageCount(), 3); // the first three pages only
    Click(pages);
    EXPECT_TRUE(Drain().empty()) << "hidden pages take no click";

    pages.AcceptMessage(Gui::Message("Show", 1));
    pages.AcceptMessage(Gui::Message("SetPage", 0));
    // Page sets startTime 1 and showTime 0.5, so 0.8 s stops in the middle of the page and the 1.6
    // s used further down runs past its end.
    Run(0.8f); // burning in
    ASSERT_FALSE(pages.CurrentPage()->Finished());
    Click(pages);
    EXPECT_TRUE(pages.CurrentPage()->Finished());
    EXPECT_TRUE(Drain().empty());
    Click(pages);
    EXPECT_EQ(Drain(), std::vector<std::string>{"Next:press:0"});

    pages.AcceptMessage(Gui::Message("SetPage", 1));
    EXPECT_EQ(FirstText(pages), "two");
    EXPECT_FALSE(pages.CurrentPage()->Finished());
    Run(1.6f); // the page finishes by itself
    EXPECT_TRUE(pages.CurrentPage()->Finished());
    Click(pages);
    EXPECT_EQ(Drain(), std::vector<std::string>{"Next:press:0"});

    pages.AcceptMessage(Gui::Message("Show", 0));
    Click(pages);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(Story, ACountryShowsItsOwnPagesOrTheGeneralOnes) {
    Screens::StoryPages pages("History", dir / "story.xml");
    pages.AcceptMessage(Gui::Message("SetCountry", 3));
    pages.AcceptMessage(Gui::Message("SetPage", 0));
    EXPECT_EQ(FirstText(pages), "egypt");
    // The count follows the chosen country: one page here, against three general ones.
    EXPECT_EQ(pages.PageCount(), 1);
    pages.AcceptMessage(Gui::Message("SetPage", 5)); // past the last: the last
    EXPECT_EQ(pages.Page(), 0);
    // Country 4 has no element in the file, so the general pages come back, and index 2 is the
    // third of them.
    pages.AcceptMessage(Gui::Message("SetCountry", 4));
    pages.AcceptMessage(Gui::Message("SetPage", 2));
    EXPECT_EQ(FirstText(pages), "three");
}

TEST_F(Story, AFileWithoutPagesIsLoggedAndLeavesThePagesEmpty) {
    TestSupport::WriteFile(dir / "empty.xml", "<Story/>");
    Screens::StoryPages pages("CompleteScreen", dir / "empty.xml");
    EXPECT_EQ(pages.PageCount(), 0);
    pages.AcceptMessage(Gui::Message("Show", 1));
    pages.AcceptMessage(Gui::Message("SetPage", 0));
    Click(pages);
    EXPECT_EQ(Drain(), std::vector<std::string>{"Next:press:0"}); // the script can still move on
    // The log is still open here, so the check needs its records to reach the file as they are
    // written.
    EXPECT_NE(TestSupport::ReadFile(log.Path()).find("no \"Text\" page"), std::string::npos);
}

TEST(IdleWatch, FiresOnceAfterTheWaitWithThePointerStillAndStartsOverOnAnyMovement) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<IdleWatch name=\"DemoWatch\" seconds=\"2\"/>"));
    Screens::IdleWatch watch("DemoWatch", doc.document_element());
    const Core::Point here(10, 10), there(11, 10);
    int fired = 0;
    // Feeds the watch frames of 0.1 s and adds up how often it fires. The totals used stay at
    // least 0.1 s away from the 2 s limit, so rounding in the summed steps does not decide a
    // result.
    auto wait = [&](float seconds, bool onTop, Core::Point at, bool held) {
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) {
            fired += watch.Advance(0.1f, onTop, at, held) ? 1 : 0;
        }
    };
    wait(1.8f, true, here, false);
    EXPECT_EQ(fired, 0);
    wait(0.3f, true, here, false);
    EXPECT_EQ(fired, 1);
    wait(5.0f, true, here, false);
    EXPECT_EQ(fired, 1) << "once per wait";

    // One frame of each kind starts the wait over.
    struct Case {
        const char* what;
        bool onTop;
        Core::Point at;
        bool held;
    };
    // The frame in the middle must throw away the 1.5 s before it: without a restart the watch
    // would fire during the second 1.5 s, at about 2 s in all. The last 0.7 s then bring the new
    // wait to about 2.2 s.
    for (const Case& c : {Case{"moved", true, there, false}, Case{"covered", false, here, false},
                          Case{"held", true, here, true}}) {
        SCOPED_TRACE(c.what);
        watch.AcceptMessage(Gui::Message("Reset"));
        fired = 0;
        wait(1.5f, true, here, false);
        fired += watch.Advance(0.1f, c.onTop, c.at, c.held) ? 1 : 0;
        wait(1.5f, true, c.at, false);
        EXPECT_EQ(fired, 0);
        wait(0.7f, true, c.at, false);
        EXPECT_EQ(fired, 1);
        wait(0.1f, true, here, false); // back where it started: a movement too
    }
    fired = 0;
    watch.AcceptMessage(Gui::Message("Reset"));
    wait(1.5f, true, here, false);
    EXPECT_EQ(fired, 0);
}

} // namespace
