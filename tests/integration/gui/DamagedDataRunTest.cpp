// The shipped game with some of its data files cut short: each is named in the log with what
// was wrong and what the game does instead, and the player can still get everywhere and back.
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace TestSupport::Shipped;

void CutShort(const std::string& path, size_t keep) {
    TestSupport::WriteFile(path, TestSupport::ReadFile(path).substr(0, keep));
}

} // namespace

TEST(DamagedDataRun, EachDamagedFileIsNamedAndTheLevelCanStillBeLeft) {
    TestSupport::Installation inst;
    inst.CopyWholeGame();
    CutShort(inst.game + "/level.xml", 300);
    CutShort(inst.game + "/Music.xml", 40);
    CutShort(inst.game + "/GameplayConst.xml", 40);
    CutShort(inst.game + "/text/game.xml", 100);
    CutShort(inst.game + "/font/scores.txt", 30);
    CutShort(inst.game + "/textures/cur_press.tga", 10);
    CutShort(inst.game + "/mediaText.xml", 200);

    TestSupport::InputScript walk;
    walk.Type(5, "Walker")
        .Click(40, kPlay)
        .Click(100, kMapSetSail)
        .Click(180, kSceneWindow) // skips the opening scene
        .Escape(240)              // and the prologue's pages
        .Click(460, kGameMenu)
        .Click(500, kLeaveYes);
    auto run = inst.RunHeadless(620, {"--seed", "3", "--input", walk.WriteInto(inst.game)},
                                {"ZEPHYRA_TRACE_INPUT=1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // Over the map into the level and back out through its Menu button.
    size_t at = 0;
    for (const char* line :
         {"layer NewPlayer", "layer MainMenu", "layer Map", "layer Game", "layer ExitGame", "layer Map"}) {
        size_t found = run.output.find(std::string(line) + "\n", at);
        ASSERT_NE(found, std::string::npos) << line << " missing in\n" << run.output;
        at = found;
    }

    const std::string log = inst.Log();
    const std::string detail = " : </B></Font><Font Size = 1 Color = Black Face = Verdana>";
    struct Expected {
        std::string start;       // title and the start of the detail
        std::string consequence; // what the game does instead
    } expected[] = {
        {"Level load error" + detail + "level.xml: ",
         "cannot be played: the field stays empty and Menu leaves it"},
        {"Data file load error" + detail + "Level.xml: ", "the bonus letters of the levels are not counted"},
        {"Data file load error" + detail + "Music.xml: ", "the countries play no music"},
        {"Data file load error" + detail + "GameplayConst.xml: ",
         "the gameplay constants keep their previous values"},
        {"Text file load error" + detail + "text\\game.xml: ", "its texts are missing and show empty"},
        {"Font scores" + detail + "font\\scores.txt: the description ends after ",
         "text in this font is not drawn"},
        {"Image load error" + detail + "Can't load texture textures\\cur_press.tga. ",
         "The file is truncated."},
        {"Cursor load error" + detail + "textures\\cur_press.tga ", "the system cursor is shown instead"},
        {"Media text" + detail + "mediaText.xml: ", "the media text shows nothing"},
    };
    for (const Expected& e : expected) {
        size_t found = log.find(e.start);
        ASSERT_NE(found, std::string::npos) << e.start << "\n" << log;
        size_t end = log.find("</Font><BR>", found);
        std::string record = log.substr(found, end - found);
        EXPECT_NE(record.find(e.consequence), std::string::npos) << record;
    }
    // Parsers give their message and where in the file they stopped.
    for (const char* file :
         {"level.xml: ", "Music.xml: ", "GameplayConst.xml: ", "text\\game.xml: ", "mediaText.xml: "}) {
        size_t found = log.find(file);
        ASSERT_NE(found, std::string::npos) << file;
        EXPECT_NE(log.substr(found, log.find("</Font><BR>", found) - found).find(" at offset "),
                  std::string::npos)
            << file;
    }
}
