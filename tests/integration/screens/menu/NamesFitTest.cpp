// A player's name at the longest the name box takes, in the widest letters it takes, measured
// with the game's own fonts in every place the menus show it: the name box, the player list,
// the preview card, the name plate and the Hall of Fame.
#include "core/Settings.h"
#include "game/screens/menu/MenuEffect.h"
#include "game/state/GameInfo.h"
#include "gui/TextResources.h"
#include "platform/PngFile.h"
#include "render/Font.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ScopedServices.h"
#include "support/ShippedFonts.h"
#include "support/ShippedScreens.h"
#include "support/TestSupport.h"
#include "unit/gui/GuiFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// Pictures are read from the game's folder, while the menu layout and the settings come from the
// source tree's data. kGame has no slash at its end and kData has one, so paths are joined
// differently.
const std::string kGame = ZEPHYRA_GAME_DIR;
const std::string kData = std::string(ZEPHYRA_SOURCE_DIR) + "/data/";

// Every font of the menus, registered as the game registers them.
class ShippedFonts {
public:
    // The table that served before is kept, so that the destructor can put it back. Text is
    // measured by font name alone, through the table the services point to.
    ShippedFonts() {
        previous_ = Core::services().fonts;
        Core::services().fonts = &fonts_;
        EXPECT_TRUE(TestSupport::RegisterShippedFonts(fonts_));
    }
    // fonts_ dies with this object, so the services must not go on pointing to it.
    ~ShippedFonts() { Core::services().fonts = previous_; }

private:
    Render::FontTable fonts_;
    Render::FontTable* previous_ = nullptr;
};

// The letters the name box takes with the shipped settings.
std::vector<int> NameLetters() {
    // The result holds single-byte character codes: 26 capitals, 26 small letters and 10 digits
    // make 62, and the extended range 192 to 255 adds 64 more for 126 in all.
    std::vector<int> codes;
    for (int c = 'A'; c <= 'Z'; ++c) {
        codes.push_back(c);
        codes.push_back(c - 'A' + 'a');
    }
    for (int c = '0'; c <= '9'; ++c) {
        codes.push_back(c);
    }
    if (Core::ParseSettings(TestSupport::ReadFile(kData + "settings.ini")).extendedNameLetters) {
        for (int c = 192; c <= 255; ++c) {
            codes.push_back(c);
        }
    }
    return codes;
}

// The widest name the box takes: its limit of the font's widest letter.
std::string WidestName(const std::string& font, int limit) {
    // Each letter is measured by itself, and the first of several equally wide ones is kept. 'W'
    // remains only if no letter measures wider than 0.
    char widest = 'W';
    int most = 0;
    for (int code : NameLetters()) {
        const std::string letter(1, char(code));
        const int width = Gui::GuiFonts::TextWidth(font, letter);
        if (width > most) {
            most = width;
            widest = letter[0];
        }
    }
    // The limit must not be negative, as size_t would turn it into a huge count. A limit of 0
    // gives an empty name, which fits anywhere and so proves nothing.
    return std::string(size_t(limit), widest);
}

// Looks only at direct children, whatever their element is called. A missing name gives pugixml's
// null node, on which further lookups are harmless and numbers read as 0 or the given default, so
// a chain of these calls does not crash on a renamed widget.
pugi::xml_node Named(const pugi::xml_node& parent, const char* name) {
    return parent.find_child_by_attribute("name", name);
}

int PictureWidth(const std::string& file) {
    int width = 0, height = 0;
    std::string rgba;
    // An EXPECT, since a fatal assertion cannot stand in a function that returns a value. After a
    // failed read the test is marked as failed but still runs on.
    EXPECT_TRUE(Platform::ReadPng(kGame + "/" + file, width, height, rgba)) << file;
    return width;
}

// Loads the shipped menu layout and the name box's letter limit afresh for each test. The fonts
// are registered before the constructor's body runs, and gui is only a handle into menu, so menu
// must live as long as gui is used.
class NamesFit : public GuiFixture {
protected:
    NamesFit() {
        EXPECT_TRUE(menu.load_file((kData + "gui/menu.xml").c_str()));
        gui = menu.child("GUI");
        const pugi::xml_node box =
            Named(Named(Named(gui, "NewPlayer").child("Controls"), "Panel").child("Controls"), "Name");
        // Reads as 0 if the box or its attribute is not found.
        limit = box.attribute("limit").as_int();
    }

    ShippedFonts fonts;
    pugi::xml_document menu;
    pugi::xml_node gui;
    int limit = 0;
};

} // namespace

TEST_F(NamesFit, TheNameBoxHoldsTheWidestNameAndItsCaret) {
    // Without this a limit of 0 would let an empty name pass the width check.
    ASSERT_GT(limit, 0);
    const pugi::xml_node panel = Named(Named(gui, "NewPlayer").child("Controls"), "Panel").child("Controls");
    const pugi::xml_node box = Named(panel, "Name");
    const std::string font = box.child("font").attribute("name").value();
    const std::string name = WidestName(font, limit);
    // The text and its frame are both placed from the same panel, so their x positions compare
    // directly.
    const int textLeft = box.child("position").attribute("x").as_int();
    const int frameLeft = Named(panel, "EditFrame").child("position").attribute("x").as_int();
    // The caret stands 2 units after the text and is 4 wide; the frame's rim is 6 wide.
    const int frameInside = frameLeft + PictureWidth("textures/Menu/edit_frame.png") - 6;
    EXPECT_LE(textLeft + Gui::GuiFonts::TextWidth(font, name) + 6, frameInside) << font << ": " << name;
}

TEST_F(NamesFit, TheListCardAndPlateShowTheWidestNameLegibly) {
    const pugi::xml_node chooser = Named(gui, "ChoosePlayer").child("Controls");
    const pugi::xml_node list = Named(Named(chooser, "Panel").child("Controls"), "Players");
    const int rowWidth = list.attribute("width").as_int();
    // A row is drawn in one font or the other, and the widest letter may differ between them, so
    // each font gets its own worst name.
    for (const char* which : {"normal", "active"}) {
        const std::string font = list.child("font").attribute(which).value();
        const std::string name = WidestName(font, limit);
        EXPECT_GE(Gui::GuiFonts::FitScale(font, name, rowWidth), 0.8f) << font << ": " << name;
    }

    const pugi::xml_node card = Named(chooser, "Preview");
    // 140 stands in when the layout gives no width; the screen test below uses the same default,
    // and the two must agree.
    const int cardWidth = card.attribute("width").as_int(140);
    const int cardLeft = card.child("position").attribute("x").as_int();
    EXPECT_LE(cardLeft + cardWidth, 800);
    const std::string cardName = WidestName("text", limit);
    // 24 units of the card's width are kept back from the name: a card 140 wide leaves it 116.
    EXPECT_GE(Gui::GuiFonts::FitScale("text", cardName, cardWidth - 24), 0.9f) << cardName;

    // The plate is centred on its anchor, never wider than its limit.
    const pugi::xml_node plate = Named(Named(gui, "MainMenu").child("Controls"), "Profile");
    const int maxWidth = plate.attribute("maxWidth").as_int(760);
    const int anchor = plate.child("position").attribute("x").as_int();
    // Half the greatest width must fit on either side of the anchor in a window 800 wide. An
    // anchor at 400 with the default 760 reaches from 20 to 780.
    EXPECT_GE(anchor - maxWidth / 2, 0);
    EXPECT_LE(anchor + maxWidth / 2, 800);
    // The welcome picture and the offset after it share the plate with the name, so only what they
    // leave of the greatest width is the name's.
    const int room =
        maxWidth - PictureWidth("textures/Menu/welcome.png") - plate.attribute("profileOffsetX").as_int();
    const std::string plateName = WidestName("Letter", limit);
    EXPECT_GE(Gui::GuiFonts::FitScale("Letter", plateName, room), 0.65f) << plateName;
}

TEST_F(NamesFit, AHallOfFameNameEndsBeforeItsScore) {
    TestSupport::ScopedCurrentFolder inGame(kGame);
    // Declared before services, so it is destroyed after it; the services hold a bare pointer to
    // it.
    Game::GameInfo info;
    TestSupport::ScopedServices services;
    Core::services().gameInfo = &info;
    const std::string name = WidestName("text", limit);
    std::string table;
    for (int line = 0; line < Screens::HiScorePanel::kLines; ++line) {
        // The longest scores and voyages a table is likely to hold, and short names too.
        const std::string shown = line % 2 ? name : name.substr(0, size_t(line + 1));
        // Scores fall by one from line to line, so the entries are already in descending order and
        // all stay seven digits long.
        table += "<HiScoresElem name=\"" + shown + "\" score=\"" + std::to_string(9999999 - line) +
                 "\" uid=\"" + std::to_string(line + 1) + "\" cycle=\"" + std::to_string(99 - line) + "\"/>";
    }
    ASSERT_TRUE(info.LoadPlayerFileText("<GameInfo version=\"1\"><Profiles/><HiScores>" + table +
                                        "</HiScores></GameInfo>"));
    {
        Screens::MenuEffect hall("Ambience", controllers);
        hall.AcceptMessage(Gui::Message("HiscoreTick", 1));
        // Steps the panel by hand until it reaches state 2, for at most 640 steps of 0.05 s, or 32
        // s. The limit keeps a panel that never gets there from hanging the test; the assertion
        // after the loop tells the two endings apart.
        for (int frame = 0; frame < 32 * 20 && hall.Panel().State() != 2; ++frame) {
            if (controllers.IsDirty()) {
                controllers.Commit();
            }
            controllers.Update(0.05f);
        }
        ASSERT_EQ(hall.Panel().State(), 2);
        // The panel's items are numbered from 1, the table's lines above from 0.
        for (int line = 1; line <= Screens::HiScorePanel::kLines; ++line) {
            const std::string n = std::to_string(line);
            const Gui::TextEffectItem* shownName = hall.Panel().Texts().Find("Name" + n);
            const Gui::TextEffectItem* score = hall.Panel().Texts().Find("Value" + n);
            const Gui::TextEffectItem* voyage = hall.Panel().Texts().Find("Adventure" + n);
            // Find gives pointers that are followed below, so a missing item has to end the test
            // here.
            ASSERT_TRUE(shownName && score && voyage) << line;
            // An empty name would pass the gap check below without showing anything.
            EXPECT_FALSE(shownName->value.empty()) << line;
            // Left end plus width is the right end, and at least 4 units must stay free before the
            // next column: a score starting at 150 needs a name ending at 146 or earlier.
            EXPECT_LE(shownName->LeftEnd() + shownName->width, score->LeftEnd() - 4)
                << line << ": \"" << shownName->value << "\"";
            EXPECT_LE(score->LeftEnd() + score->width, voyage->LeftEnd() - 4) << line;
            EXPECT_LE(voyage->LeftEnd() + voyage->width, 244.0f) << line << ": inside the panel's rim";
        }
    }
}

// ---- The same names on the screen ----

namespace {

// Holds a decoded picture of four bytes a pixel, row by row from the top, and counts the pixels in
// a rectangle that pass a colour test. The tests use it in pairs: no lettering outside a frame,
// and enough inside it to show that the name was drawn at all.
struct Picture {
    int width = 0, height = 0;
    std::string rgba;
    explicit Picture(const std::string& path) {
        EXPECT_TRUE(Platform::ReadPng(path, width, height, rgba)) << path;
    }
    // The cast keeps bytes above 127 from reading as negative where char is signed. The position
    // is not checked here; Count clips it before calling.
    int At(int x, int y, int channel) const { return uint8_t(rgba[(size_t(y) * width + x) * 4 + channel]); }
    // Lettering of the menus' fonts: light and warm, on the dark panels and the dimmed sea.
    bool Lettering(int x, int y) const { return At(x, y, 0) > 150 && At(x, y, 1) > 120; }
    // Near white: the name plate's letters over the evening sky.
    bool Bright(int x, int y) const { return At(x, y, 0) + At(x, y, 1) + At(x, y, 2) > 600; }
    // The right and bottom bounds are left out of the count, and the rectangle is clipped to the
    // picture. One that lies wholly outside counts 0, so an "empty" check there says nothing.
    template <typename Test> int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                n += (this->*test)(x, y) ? 1 : 0;
            }
        }
        return n;
    }
    int Letters(int x0, int y0, int x1, int y1) const { return Count(x0, y0, x1, y1, &Picture::Lettering); }
    int Brights(int x0, int y0, int x1, int y1) const { return Count(x0, y0, x1, y1, &Picture::Bright); }
};

// A widget's file position in a layer of the shipped menu; a dialog's widgets count from its
// panel's top-left corner (window units, y downwards).
struct MenuLayout {
    // Owns the tree that the returned nodes point into, so they are valid only while this layout
    // lives.
    pugi::xml_document doc;
    MenuLayout() { EXPECT_TRUE(doc.load_file((kData + "gui/menu.xml").c_str())); }
    pugi::xml_node Layer(const char* name) const { return Named(doc.child("GUI"), name).child("Controls"); }
    static int X(const pugi::xml_node& widget) { return widget.child("position").attribute("x").as_int(); }
    static int Y(const pugi::xml_node& widget) { return widget.child("position").attribute("y").as_int(); }
    // The dialog panel's top-left corner: its position is its lower-left corner.
    int PanelLeft(const char* layer) const { return X(Named(Layer(layer), "Panel")); }
    // With y downwards, the top is the lower edge less the panel picture's height: a panel at y
    // 500 and 400 high starts at 100.
    int PanelTop(const char* layer) const {
        return Y(Named(Layer(layer), "Panel")) - PictureHeight("textures/Menu/panel.png");
    }
    pugi::xml_node InPanel(const char* layer, const char* widget) const {
        return Named(Named(Layer(layer), "Panel").child("Controls"), widget);
    }
    static int PictureHeight(const std::string& file) {
        int width = 0, height = 0;
        std::string rgba;
        EXPECT_TRUE(Platform::ReadPng(kGame + "/" + file, width, height, rgba)) << file;
        return height;
    }
};

std::string PlayerFile(const std::vector<std::string>& names, const std::string& active) {
    std::string profiles;
    for (const std::string& n : names) {
        // Names go in unescaped, so they must hold no quotes, ampersands or angle brackets;
        // NameLetters yields none.
        profiles += "<Player name=\"" + n + "\"/>";
    }
    return "<GameInfo version=\"1\"><Profiles>" + profiles + "</Profiles><ActivePlayer name=\"" + active +
           "\"/></GameInfo>";
}

class NamesFitRun : public NamesFit {
protected:
    // The game run headless until `frames`, its last picture returned.
    Picture Run(const std::string& playerFile, const TestSupport::InputScript& input, int frames) {
        TestSupport::Installation inst;
        inst.CopyWholeGame(playerFile);
        const std::string shot = inst.root / "shot.png";
        // A fixed seed: the fishes swim the same way every run.
        auto run = inst.RunHeadless(
            frames, {"--seed", "7", "--input", input.WriteInto(inst.game), "--screenshot", shot});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(inst.Log().find("Color = Red"), std::string::npos) << inst.Log();
        // The picture is decoded into memory while the installation still exists, so the result
        // does not depend on its files.
        return Picture(shot);
    }
    MenuLayout layout;
};

} // namespace

TEST_F(NamesFitRun, TheWelcomeLineStaysOnTheScreen) {
    const std::string name = WidestName("Letter", limit);
    TestSupport::InputScript none;
    Picture shot = Run(PlayerFile({name}, name), none, 30);
    // The plate's band under the title: no letter at the screen's edges.
    const int y = MenuLayout::Y(Named(layout.Layer("MainMenu"), "Profile"));
    // Strips 8 pixels wide at both edges of the 800-pixel window must be free of bright pixels. A
    // missing line would pass this too, hence the count in the middle.
    EXPECT_EQ(shot.Brights(0, y - 30, 8, y + 25) + shot.Brights(792, y - 30, 800, y + 25), 0) << name;
    EXPECT_GT(shot.Brights(100, y - 30, 700, y + 25), 1000) << "no welcome line";
}

TEST_F(NamesFitRun, TheListAndTheCardHoldTheWidestName) {
    const std::string name = WidestName("ButtonActive", limit);
    const int panelLeft = layout.PanelLeft("ChoosePlayer"), panelTop = layout.PanelTop("ChoosePlayer");
    const pugi::xml_node list = layout.InPanel("ChoosePlayer", "Players");
    const pugi::xml_node frame = layout.InPanel("ChoosePlayer", "ListFrame");
    const int step = list.attribute("step").as_int(), rows = list.attribute("numOfItems").as_int();
    // The active player is listed in the bottom row.
    const int rowY = panelTop + MenuLayout::Y(list) - step / 2 + step * (rows - 1);
    const int rowX = panelLeft + MenuLayout::X(list);
    TestSupport::InputScript input; // the pointer then rests on the player's row
    input.Click(5, TestSupport::Shipped::kChoosePlayer).Move(15, TestSupport::Spot{rowX, rowY});
    Picture shot = Run(PlayerFile({"Ann", "Bo", "Cy", name}, name), input, 30);

    const int frameLeft = panelLeft + MenuLayout::X(frame);
    const int frameRight = frameLeft + PictureWidth("textures/Menu/list_frame.png");
    EXPECT_EQ(shot.Letters(frameLeft - 14, rowY - 15, frameLeft - 1, rowY + 15), 0) << "left of the list";
    EXPECT_EQ(shot.Letters(frameRight + 1, rowY - 15, frameRight + 10, rowY + 15), 0) << "right of the list";
    EXPECT_GT(shot.Letters(frameLeft, rowY - 15, frameRight, rowY + 15), 300) << "no name in the row";

    // The card shows the name on its first line.
    const pugi::xml_node card = Named(layout.Layer("ChoosePlayer"), "Preview");
    // The card is a child of the layer and not of the panel, so its position is used without the
    // panel's offset.
    const int cardLeft = MenuLayout::X(card), cardRight = cardLeft + card.attribute("width").as_int(140);
    // The card's position is its lower edge; the name's line lies 26 below its top. At y 480 with
    // a height of 330 that is 176.
    const int nameY = MenuLayout::Y(card) - card.attribute("height").as_int(330) + 26;
    EXPECT_EQ(shot.Letters(cardLeft - 14, nameY - 8, cardLeft - 2, nameY + 8), 0) << "left of the card";
    EXPECT_EQ(shot.Letters(cardRight + 2, nameY - 8, cardRight + 14, nameY + 8), 0) << "right of the card";
    EXPECT_GT(shot.Letters(cardLeft, nameY - 8, cardRight, nameY + 8), 100) << "no name on the card";
}

TEST_F(NamesFitRun, TheNameBoxHoldsWhatIsTyped) {
    const std::string name = WidestName("ButtonActive", limit);
    TestSupport::InputScript typing; // a first start asks for a name at once
    for (size_t i = 0; i < name.size(); ++i) {
        // One letter a frame from frame 5 on, so a name of 12 is typed by frame 16; the run's 40
        // frames must outlast the limit. The cast keeps accented letters from becoming negative
        // codes.
        typing.Char(5 + int(i), static_cast<unsigned char>(name[i]));
    }
    Picture shot = Run("", typing, 40);
    const int panelLeft = layout.PanelLeft("NewPlayer"), panelTop = layout.PanelTop("NewPlayer");
    const pugi::xml_node frame = layout.InPanel("NewPlayer", "EditFrame");
    const int frameRight = panelLeft + MenuLayout::X(frame) + PictureWidth("textures/Menu/edit_frame.png");
    const int boxY = panelTop + MenuLayout::Y(layout.InPanel("NewPlayer", "Name"));
    EXPECT_EQ(shot.Letters(frameRight + 1, boxY - 34, frameRight + 30, boxY), 0) << "right of the name box";
    EXPECT_GT(shot.Letters(panelLeft + MenuLayout::X(frame), boxY - 34, frameRight, boxY), 300) << "no name";
}

// Every letter the name box takes can be shown wherever the name goes: the box, the list, the
// plate, the card and the Hall of Fame.
TEST_F(NamesFit, EveryFontThatShowsANameHasEveryLetterANameTakes) {
    const pugi::xml_node box =
        Named(Named(Named(gui, "NewPlayer").child("Controls"), "Panel").child("Controls"), "Name");
    const pugi::xml_node list =
        Named(Named(Named(gui, "ChoosePlayer").child("Controls"), "Panel").child("Controls"), "Players");
    // The box's and the list's fonts are read from the layout, but "Letter" and "text" are written
    // out, as in the tests above. A change of the plate's, card's or hall's font has to be
    // followed here by hand.
    const std::vector<std::string> fonts = {box.child("font").attribute("name").value(),
                                            list.child("font").attribute("normal").value(),
                                            list.child("font").attribute("active").value(), "Letter", "text"};
    const std::vector<int> letters = NameLetters();
    // Plain letters and digits alone make exactly 62, so more means that the settings switch on
    // the extended range.
    EXPECT_GT(letters.size(), 62u) << "the accented letters are off";
    for (const std::string& font : fonts) {
        const Render::Font* shown = Render::Fonts().Find(font);
        ASSERT_NE(shown, nullptr) << font;
        for (int code : letters) {
            // Glyphs are looked up by the letter's byte code, the same code that NameLetters
            // lists.
            EXPECT_TRUE(shown->glyphs[size_t(code)].present) << font << " lacks letter " << code;
        }
    }
}
