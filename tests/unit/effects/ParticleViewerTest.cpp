/*
 * Builds the particle viewer widget from XML through the widget factory and drives it by presses
 * and messages. Each accepted press or "Play" adds an effect to the viewer's own list; an
 * EffectObserver over the shared running list then ages the effects until they are removed from
 * the viewer's list too. The tests check positions, the choice of effect and the clean-up.
 */
#include "effects/EffectObserver.h"
#include "gui/ParticleTest.h"
#include "gui/WidgetFactory.h"
#include "unit/effects/EffectsFixture.h"

#include <memory>
#include <pugixml.hpp>

namespace {

class ParticleViewer : public EffectsFixture {
protected:
    ParticleViewer() {
        Particles(R"(<ParticleSystem name="ring" numOfParticles="2" lifeInitial="1"/>)");
        EffectsText(
            R"(<Effect name="MouseDown"><ParticleSystem name="ring" needStartDeadCounter="1"/></Effect>
            <Effect name="Other"><ParticleSystem name="ring"/><ParticleSystem name="ring"/></Effect>)");
        Gui::RegisterBasicWidgets(factory);
    }

    std::unique_ptr<Gui::Widget> Make(const std::string& xml) {
        pugi::xml_document doc;
        // Only EXPECT is possible here: a fatal assertion needs a function that returns nothing.
        EXPECT_TRUE(doc.load_string(xml.c_str()));
        // The parsed document ends with this function, so the widget has to take what it needs
        // from the XML during Create().
        return factory.Create(doc.document_element());
    }

    Gui::WidgetFactory factory;
};

} // namespace

TEST_F(ParticleViewer, ThreeQuickPressesStartThreeEffectsWhereTheyLanded) {
    // At the lower-left corner of the screen, so effects start right at the press points.
    auto viewer = Make(R"(<ParticleTest name="viewer"><position x="0" y="600"/></ParticleTest>)");
    ASSERT_TRUE(dynamic_cast<Gui::ParticleTest*>(viewer.get()));
    const Core::Point presses[] = {{100, 100}, {400, 300}, {700, 50}};
    for (const Core::Point& p : presses) {
        EXPECT_FALSE(viewer->MouseDown(p)); // the press is never taken
    }
    Effects::EffectList& effects = viewer->OwnedEffects();
    ASSERT_EQ(effects.Size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(effects.At(i)->Name(), "MouseDown");
        EXPECT_EQ(effects.At(i)->posX, float(presses[i].x));
        EXPECT_EQ(effects.At(i)->posY, float(presses[i].y));
        // The emitter has been moved along with its effect, not left at the origin.
        EXPECT_EQ(effects.At(i)->EmitterAt(0).X(), float(presses[i].x));
    }
    // Independent: each runs its own course and is deleted once its particles have lived.
    Effects::EffectObserver observer(running);
    // 2.5 seconds in all, against particles that live for one.
    for (int frame = 0; frame < 5; ++frame) {
        observer.Update(0.5f);
    }
    EXPECT_EQ(effects.Size(), 0u);
}

TEST_F(ParticleViewer, TheFileOrAMessageChoosesTheEffectAndASizeLimitsWherePressesCount) {
    auto viewer = Make(R"(<ParticleTest name="viewer" effect="Other"><position x="100" y="500"/>
        <rectangle width="200" height="100"/></ParticleTest>)");
    // File position (100, 500): the lower-left corner at (100, 100); effects start from it.
    viewer->MouseDown(Core::Point(50, 50));
    // The widget covers x from 100 to 300 and y from 100 to 200, so (50, 50) misses it.
    EXPECT_EQ(viewer->EffectCount(), 0u);
    viewer->MouseDown(Core::Point(150, 120));
    ASSERT_EQ(viewer->EffectCount(), 1u);
    EXPECT_EQ(viewer->OwnedEffects().At(0)->Name(), "Other");
    // Positions are kept relative to the lower-left corner: (150, 120) less (100, 100) is (50,
    // 20).
    EXPECT_EQ(viewer->OwnedEffects().At(0)->posX, 50.0f);
    EXPECT_EQ(viewer->OwnedEffects().At(0)->posY, 20.0f);

    // Changes the choice for later starts; the effect already running keeps its own.
    viewer->AcceptMessage(Gui::Message("SetEffect", "MouseDown"));
    EXPECT_EQ(viewer->QueryState(Gui::Message("Effect")).Data(), "MouseDown");
    viewer->AcceptMessage(Gui::Message("Play"));
    ASSERT_EQ(viewer->EffectCount(), 2u);
    EXPECT_EQ(viewer->OwnedEffects().At(1)->Name(), "MouseDown");
    EXPECT_EQ(viewer->OwnedEffects().At(1)->posX, 100.0f);

    // The library's effect names in order, for the viewer's list.
    EXPECT_EQ(viewer->QueryState(Gui::Message("EffectName", 0)).Data(), "MouseDown");
    EXPECT_EQ(viewer->QueryState(Gui::Message("EffectName", 1)).Data(), "Other");
    // An index outside the list, on either side, answers with an empty text instead of failing.
    EXPECT_EQ(viewer->QueryState(Gui::Message("EffectName", 2)).Data(), "");
    EXPECT_EQ(viewer->QueryState(Gui::Message("EffectName", -1)).Data(), "");

    viewer->AcceptMessage(Gui::Message("Clear"));
    EXPECT_EQ(viewer->EffectCount(), 0u);
    // Clearing takes the effects off the shared running list at once, with no observer update
    // needed.
    EXPECT_EQ(running.Count(), 0u);
}
