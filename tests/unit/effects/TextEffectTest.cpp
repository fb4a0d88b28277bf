/*
 * Checks texts that appear glyph by glyph behind flames or fade in as a whole. A document is read
 * from XML and attached to an effect list; Start() sets its items waiting, and Update() takes them
 * through their delay and appearance until they are shown. Progress is measured in two ways: the
 * alpha of the drawn glyphs from the recording device, and the position of the flame effects. A
 * font with evenly spaced glyphs keeps the expected numbers simple.
 */
#include "effects/EffectObserver.h"
#include "gui/GUIManager.h"
#include "gui/TextEffectDocument.h"
#include "gui/WidgetFactory.h"
#include "render/Font.h"
#include "sound/SoundSystem.h"
#include "support/RecordingAudioBackend.h"
#include "support/ScopedServices.h"
#include "unit/effects/EffectsFixture.h"

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

using Gui::TextEffectDocument;
using Gui::TextEffectItem;

namespace {

// Texts in a font whose glyphs are 8 units wide and 10 apart (glyph i spans 10i .. 10i + 8),
// 20 high; effects made in one list; the flames are "Flame".
class TextEffects : public EffectsFixture {
protected:
    // The manager takes the factory by reference, which works because the factory is declared, and
    // so built, before it.
    TextEffects() : gui(factory) {
        Core::services().fonts = &fonts;
        Core::services().gui = &gui;
        std::string description =
            "ascent = 16\ndescent = 4\nheight = 20\nxOffset = 0\nyOffset = 0\nnumChars = 94\n";
        // Codes 33 to 126 are the 94 characters announced in the header.
        for (int code = 33; code <= 126; ++code) {
            description += "char = " + std::to_string(code) + "; A = 0; B = 8; C = 0; x = 0; y = 0;\n";
        }
        Render::FontDescription d;
        Render::ParseFontDescription(description, 1.0f, d);
        d.name = "Title";
        d.texture = std::make_unique<Render::Texture>();
        // The spacing of 2 added to a glyph width of 8 gives the step of 10 that the tests reckon
        // with.
        fonts.RegisterFont(std::move(d), 2.0f, -100);
        Particles(R"(<ParticleSystem name="f" numOfParticles="3" lifeInitial="0.3"/>)");
        EffectsText(R"(<Effect name="Flame"><ParticleSystem name="f"/></Effect>
            <Effect name="Boom"><ParticleSystem name="f" needStartDeadCounter="1"/></Effect>)");
    }
    // Attaching the list makes the document's flames and start effects appear in "effects", where
    // Effect() looks them up.
    void Read(const std::string& xml) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        document.Read(doc.document_element());
        document.Attach(&effects);
    }

    // The alpha of each drawn glyph, by its left edge's glyph index, from one drawing.
    std::vector<int> GlyphAlphas(int glyphs) {
        // Old records are dropped first, so the alphas come from this one drawing.
        device.ClearRecords();
        document.Draw(0, 0);
        // A glyph that is not drawn at all reads as 0, the same as one drawn fully transparent.
        std::vector<int> alphas(size_t(glyphs), 0);
        for (const auto& draw : device.draws) {
            // Glyphs come as six vertices each; the first one stands for the whole glyph.
            for (size_t v = 0; v + 5 < draw.vertices.size(); v += 6) {
                float x = 0, y = 0;
                draw.Placed(int(v), x, y);
                // Rounds to the nearest glyph: with left = 100, an edge at 120 gives 2. A test
                // whose text does not begin at 0 must set "left" first.
                const int index = int((x - left) / 10.0f + 0.5f);
                if (index >= 0 && index < glyphs) {
                    alphas[size_t(index)] = int(draw.vertices[v].color >> 24);
                }
            }
        }
        return alphas;
    }
    // Gives null past the end of the list, so a missing effect has to be ruled out before its
    // fields are read.
    const Effects::ParticleEffect* Effect(size_t i) const {
        return i < effects.Size() ? effects.At(i) : nullptr;
    }

    Render::FontTable fonts;
    Gui::WidgetFactory factory;
    Gui::GUIManager gui;
    Effects::EffectList effects;
    TextEffectDocument document;
    float left = 0;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(TextEffects, ACentreBurnStartsAtTheMiddleGlyphAndReachesBothEndsAtTheEnd) {
    Read(R"(<Text><String name="a" x="100" y="50" value="ABCDE" startTime="1" startMode="CenterBurn"
        leftFlame="Flame" rightFlame="Flame" align="Left"/></Text>)");
    left = 100;
    document.Start();
    document.Update(0.0f); // no delay: appearing from now on
    const TextEffectItem& item = *document.Find("a");
    ASSERT_EQ(item.state, TextEffectItem::kAppearing);
    ASSERT_EQ(effects.Size(), 2u); // both flames, started at the centre (125, 60)
    // Five glyphs of 10 make the text 50 wide, so its centre is 100 + 25; half the height of 20
    // added to y = 50 gives 60.
    EXPECT_EQ(Effect(0)->posX, 125.0f);
    EXPECT_EQ(Effect(0)->posY, 60.0f);

    EXPECT_EQ(GlyphAlphas(5), (std::vector<int>{0, 0, 0, 0, 0}));
    // The right flame stands at the middle glyph's left edge, the left one at the right edge of
    // the glyph before it.
    EXPECT_EQ(item.rightFlameInstance->posX, 120.0f);
    EXPECT_EQ(item.leftFlameInstance->posX, 118.0f);

    document.Update(0.5f);
    // Halfway through, the right side has covered 1.5 of its three glyphs: C is whole and D half,
    // at 127. The left side has covered one of its two: B is whole. The right flame therefore
    // stands in the middle of D, 130 + 4, and the left one at the right edge of A, 108.
    EXPECT_EQ(GlyphAlphas(5), (std::vector<int>{0, 255, 255, 127, 0}));
    EXPECT_EQ(item.rightFlameInstance->posX, 134.0f);
    EXPECT_EQ(item.leftFlameInstance->posX, 108.0f);

    // At 0.99 both outer glyphs are almost whole: the right flame is near 147.8 and the left one
    // near 100.2, hence the tolerance of 0.3.
    document.Update(0.49f);
    const std::vector<int> nearEnd = GlyphAlphas(5);
    EXPECT_GT(nearEnd[0], 240);
    EXPECT_GT(nearEnd[4], 240);
    EXPECT_NEAR(item.rightFlameInstance->posX, 148.0f, 0.3f);
    EXPECT_NEAR(item.leftFlameInstance->posX, 100.0f, 0.3f);

    document.Update(0.02f); // the appearance is over: shown, flames stopped
    EXPECT_EQ(item.state, TextEffectItem::kShown);
    EXPECT_FALSE(item.rightFlameInstance);
    EXPECT_TRUE(Effect(0)->EmitterFinished(0)); // never born (no observer here), so it never starts
    EXPECT_EQ(GlyphAlphas(5), (std::vector<int>{255, 255, 255, 255, 255}));
}

TEST_F(TextEffects, ARightBurnGoesFromLeftToRightBehindItsFlame) {
    Read(R"(<Text><String name="a" x="200" y="0" value="ABCD" startTime="2" rightFlame="Flame"
        align="Right"/></Text>)");
    left = 160; // right-aligned: the text ends at x
    document.Start();
    // A step of no length ends the empty delay, so the next 1.25 s all belong to the appearance.
    document.Update(0.0f);
    document.Update(1.25f); // g = 0.625: two glyphs whole, the third half
    const TextEffectItem& item = *document.Find("a");
    // No startMode is given in the XML; the burn to the right is the default.
    EXPECT_EQ(item.mode, TextEffectItem::kRightBurn);
    EXPECT_EQ(GlyphAlphas(4), (std::vector<int>{255, 255, 127, 0}));
    // The text starts at 160, two whole glyphs take 20, and half of the third's width of 8 is 4.
    EXPECT_EQ(item.rightFlameInstance->posX, 160.0f + 20.0f + 4.0f);
    EXPECT_EQ(item.rightFlameInstance->posY, 10.0f);
}

TEST_F(TextEffects, AStringBoomFadesTheWholeTextInAfterItsEffectAndSound) {
    TestSupport::TempDir dir;
    // The sample is registered by its bare name and looked for in the sound folder below the
    // current folder, so the test moves into its own temporary one.
    TestSupport::ScopedCurrentFolder folder(dir.Path());
    std::filesystem::create_directories(dir / "sound");
    TestSupport::WriteFile(dir / "sound/boom.wav", "");
    auto backend = std::make_unique<Sound::RecordingAudioBackend>();
    // The sound system takes over the backend; this plain pointer stays usable only as long as
    // "sound" lives.
    Sound::RecordingAudioBackend* recording = backend.get();
    Sound::SoundSystem sound(std::move(backend));
    sound.RegisterSample("BoomSound", "boom.wav", 1);
    // Declared after "sound", so the service pointer is put back before the sound system it refers
    // to is destroyed.
    TestSupport::ScopedServices scoped;
    Core::services().sound = &sound;

    Read(R"(<Text><String name="s" x="0" y="0" value="AB" showTime="0.5" startTime="1" startMode="StringBoom"
        startEffect="Boom" startSound="BoomSound" rightFlame="Flame"/></Text>)");
    document.Start();
    document.Update(0.4f);
    EXPECT_EQ(effects.Size(), 0u);
    EXPECT_TRUE(recording->channels.empty());
    document.Update(0.1f); // the delay is over
    ASSERT_EQ(effects.Size(), 1u);
    EXPECT_EQ(Effect(0)->Name(), "Boom"); // no flames for a boom
    EXPECT_EQ(Effect(0)->posX, 10.0f);    // the centre of a 20-unit text
    EXPECT_EQ(recording->channels.size(), 1u);
    document.Update(0.25f);
    // A quarter of the appearance gives 255 x 0.25 = 63.75, cut to 63, and both glyphs share it
    // because a boom does not travel along the text.
    EXPECT_EQ(GlyphAlphas(2), (std::vector<int>{63, 63}));
}

TEST_F(TextEffects, LinesOfATextBlockGetDelaysFromTheirRanges) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir / "texts.xml", R"(<TextResources>
        <text id="Three"><text text="one&#10;two&#10;three" font="Title"/></text></TextResources>)");
    gui.LoadText(dir / "texts.xml");
    // A line's delay is showTime plus startFactor for each line before it in the whole block, not
    // in its range: 1, 1.5 and 2 seconds. The last range runs to 9 although there are only three
    // lines; the surplus is harmless.
    Read(R"(<Text><FromText textName="Three">
        <SetEffect from="1" to="1" showTime="1" startFactor="0.5" startTime="0.3" startMode="CenterBurn" leftFlame="Flame" rightFlame="Flame"/>
        <SetEffect from="2" to="2" showTime="1" startFactor="0.5" startTime="0.3" startMode="RightBurn" leftFlame="Flame" rightFlame="Flame"/>
        <SetEffect from="3" to="9" showTime="1" startFactor="0.5" startTime="0.3" startMode="StringBoom" startEffect="Boom"/>
        </FromText></Text>)");
    const struct {
        const char* name;
        const char* value;
        float delay;
        float y;
        int mode;
        bool left, right, start;
    } expected[] = {{"String1", "one", 1.0f, -20, TextEffectItem::kCenterBurn, true, true, false},
                    {"String2", "two", 1.5f, -40, TextEffectItem::kRightBurn, false, true, false},
                    {"String3", "three", 2.0f, -60, TextEffectItem::kStringBoom, false, false, true}};
    ASSERT_EQ(document.Items().size(), 3u);
    for (const auto& e : expected) {
        const TextEffectItem* item = document.Find(e.name);
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ(item->value, e.value);
        // The width counts the full step of 10 for each character, so "three" is 50 wide,
        // including the gap after its last glyph.
        EXPECT_EQ(item->width, 10.0f * float(item->value.size()));
        EXPECT_EQ(item->delay, e.delay) << e.name;
        EXPECT_EQ(item->appearTime, 0.3f);
        EXPECT_EQ(item->x, 0.0f);
        // Lines go downwards by the font height of 20, the first already one height below the
        // origin.
        EXPECT_EQ(item->y, e.y) << e.name;
        EXPECT_EQ(item->mode, e.mode) << e.name;
        // The mode decides which effects are kept: a burn to the right drops the left flame even
        // though the range names one.
        EXPECT_EQ(item->leftFlame.present, e.left) << e.name;
        EXPECT_EQ(item->rightFlame.present, e.right) << e.name;
        EXPECT_EQ(item->startEffect.present, e.start) << e.name;
    }
}

TEST_F(TextEffects, TheDocumentIsFinishedOnceEveryActiveItemIsShownAndShownItemsStay) {
    Read(R"(<Text><String name="a" value="A" startTime="0.5"/><String name="b" value="B" showTime="1"/>
        <String value="no name"/><String name="c" value="C" startMode="Sideways" align="Center"/></Text>)");
    // Four strings are given, but the one without a name is left out.
    ASSERT_EQ(document.Items().size(), 3u);
    // An unknown start mode falls back to the burn to the right instead of rejecting the item.
    EXPECT_EQ(document.Find("c")->mode, TextEffectItem::kRightBurn);
    EXPECT_EQ(document.Find("c")->align, TextEffectItem::kAlignCentre);
    document.Find("b")->active = false; // inactive items neither count nor move
    document.Start();
    document.Update(0.1f);
    EXPECT_FALSE(document.Finished());
    // Brings the time to 0.6 s, past the 0.5 s that "a" needs. "b" would still be waiting for its
    // delay of 1 s, but being inactive it does not hold up the end.
    document.Update(0.5f);
    EXPECT_TRUE(document.Finished());
    EXPECT_EQ(document.Find("b")->state, TextEffectItem::kWaiting);
    for (int i = 0; i < 100; ++i) {
        document.Update(1.0f);
    }
    EXPECT_EQ(document.Find("a")->state, TextEffectItem::kShown); // for ever by default
}

TEST_F(TextEffects, FinishingAtOnceShowsEveryTextAndPutsOutTheFlames) {
    Read(R"(<Text><String name="a" value="ABC" startTime="5" startMode="CenterBurn" leftFlame="Flame"
        rightFlame="Flame"/><String name="b" value="DE" showTime="9" startTime="1"/></Text>)");
    document.Start();
    document.Update(1.0f);
    // Only the two flames of "a" burn; "b" is still in its delay of 9 s.
    ASSERT_EQ(effects.Size(), 2u);
    document.FinishNow();
    // The waiting "b" is finished as well, without its delay having run out.
    EXPECT_TRUE(document.Finished());
    EXPECT_FALSE(document.Find("a")->rightFlameInstance);
    EXPECT_FALSE(document.Find("a")->leftFlameInstance);
    EXPECT_EQ(GlyphAlphas(3), (std::vector<int>{255, 255, 255}));
    // The flames only die out: they are gone once their particles have lived.
    Effects::EffectObserver observer(running);
    // One second in all, against particles that live for 0.3 s.
    for (int i = 0; i < 10; ++i) {
        observer.Update(0.1f);
    }
    EXPECT_EQ(effects.Size(), 0u);

    // A new start forgets everything of the last one.
    document.Start();
    EXPECT_EQ(document.Find("b")->state, TextEffectItem::kWaiting);
    EXPECT_FALSE(document.Finished());
}
