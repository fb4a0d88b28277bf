// The game's particles and effects files, read from the built installation through the game's
// loaders: every effect the code and the screens name exists, each is made of known emitters
// with loadable sprites, and the one-shot effects end by themselves while the lasting ones burn
// until they are stopped.
#include "effects/EffectList.h"
#include "effects/ParticleLibrary.h"
#include "gui/TextEffectDocument.h"
#include "support/RecordingRenderDevice.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"
#include "unit/script/LogCapture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

// Effects that burn until the game stops them (flames follow flights, glows are retired).
const std::set<std::string> kLasting = {"BabylonFire",         "FlashBonusFlame", "TimeBonusFlame",
                                        "ReshuffleBonusFlame", "BombBonusFlame",  "LifeFlame",
                                        "ArtefactFlame1",      "ArtefactFlame2",  "ArtefactFlame3",
                                        "ArtefactFlame4",      "ArtefactFlame5",  "ArtefactFlame6",
                                        "ArtefactFlame7",      "MapLight",        "Rainbow",
                                        "FullRayGlow",         "Bubbles",         "HistoryRainbow",
                                        "ShieldLight",         "SunGlow",         "BurnFlame"};
// Kept as a plain list because the tests only walk through it, while kLasting is a set so that a
// name can be looked up. A name belongs in one of the two, never both: the lookup in kLasting
// alone decides which rule an effect is held to.
const std::vector<std::string> kOneShot = {
    "ChipUnlock",    "FlashExplode", "AddTimeBonus",         "BombExplode", "CompleteSunMoment",
    "SunExplode",    "LifeBonus",    "ChainLetter",          "TitleLight",  "MouseDown",
    "FlagMovingEnd", "DestroyPoint", "DestroyCycleProgress", "MapStar",     "GemMenuBoom",
    "GemMenuSet",    "GemRay",       "ShieldBubbles",        "ShieldStar",  "SunSparkle",
    "HeartSparks",   "TextBoom"};

class ShippedEffects : public ::testing::Test {
protected:
    // The services object is already built when this body runs, so the device set here is undone
    // with it. The checks are EXPECT because ASSERT returns from its function and cannot be used
    // in a constructor; a failed load is recorded and the test body still runs.
    ShippedEffects() : folder(ZEPHYRA_GAME_DIR) {
        Core::services().renderDevice = &device;
        device.CreateDevice(true);
        EXPECT_TRUE(library.LoadParticles("Particles.xml"));
        EXPECT_TRUE(library.LoadEffects("Effects.xml"));
    }

    // Seconds until the effect is found finished, or -1 within `limit`.
    float Lifetime(const std::string& name, float limit) {
        // Each call uses its own owner and running list, so effects timed one after another do not
        // mix. If nothing was created the owner is empty at once and the result is 0, which the
        // 0.1 second lower bound for one-shot effects rejects.
        Effects::EffectList owner;
        Effects::RunningEffects running;
        library.Create(name, owner, &running);
        float t = 0;
        // Steps of 0.02 seconds, so a limit of 3 allows about 150 updates and a limit of 10 about
        // 500. The device's records are cleared after every draw to keep them from piling up over
        // a long run.
        while (!owner.Empty() && t < limit) {
            running.Update(0.02f);
            owner.Draw(device);
            device.ClearRecords();
            t += 0.02f;
        }
        return owner.Empty() ? t : -1.0f;
    }

    // Declared first, so it is in force before the constructor body opens Particles.xml and
    // Effects.xml by their bare names.
    TestSupport::ScopedCurrentFolder folder;
    LogCapture log;
    Render::RecordingRenderDevice device;
    Effects::ParticleLibrary library;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(ShippedEffects, EveryEffectNamedByTheGameIsMadeOfKnownEmittersWithSprites) {
    // Both lists are merged so the library can be checked in both directions: first that each
    // listed name exists, then that each defined effect is listed. A new effect in Effects.xml
    // therefore has to be added to one of the lists.
    std::set<std::string> wanted(kLasting.begin(), kLasting.end());
    wanted.insert(kOneShot.begin(), kOneShot.end());
    for (const std::string& name : wanted) {
        const Effects::EffectTemplate* effect = library.FindEffect(name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_FALSE(effect->entries.empty()) << name;
        for (const Effects::EmitterEntry& entry : effect->entries) {
            // ASSERT ends the whole test here, because the lines after it read through the source
            // pointer.
            ASSERT_TRUE(entry.source) << name << " uses the unknown emitter " << entry.name;
            EXPECT_TRUE(entry.source->texture) << entry.name << ": " << entry.source->texturePath;
            EXPECT_GT(entry.source->numOfParticles, 0) << entry.name;
            // The flag must be set on every emitter of a one-shot effect and clear on every
            // emitter of a lasting one: true for SunExplode, false for SunGlow. A single entry
            // that differs fails the effect.
            EXPECT_EQ(entry.needStartDeadCounter, kLasting.count(name) == 0) << name << " / " << entry.name;
        }
    }
    // Nothing unused: every emitter serves an effect, every effect is one the game or the viewer uses.
    std::set<std::string> used;
    for (const auto& [name, effect] : library.Effects()) {
        EXPECT_EQ(wanted.count(name), 1u) << name << " is defined but not listed here";
        for (const Effects::EmitterEntry& entry : effect.entries) {
            used.insert(entry.name);
        }
    }
    // Relies on the loop above having gathered the emitter names of all effects, the unlisted ones
    // included.
    for (const auto& [name, emitter] : library.Emitters()) {
        EXPECT_EQ(used.count(name), 1u) << name << " is in no effect";
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front().title << ": " << log.Errors().front().detail;
}

TEST_F(ShippedEffects, OneShotEffectsEndWithinThreeSecondsAndLastingOnesBurnOn) {
    for (const std::string& name : kOneShot) {
        const float life = Lifetime(name, 3.0f);
        EXPECT_GT(life, 0.1f) << name;
        EXPECT_LT(life, 3.0f) << name;
    }
    // Lifetime gives -1 for an effect still alive at the limit, so a negative result is the
    // passing one here.
    for (const std::string& name : kLasting) {
        EXPECT_LT(Lifetime(name, 10.0f), 0.0f) << name;
    }
}

TEST_F(ShippedEffects, TheLevelResultsTextsUseEffectsAndSoundsThatExist) {
    Gui::TextEffectDocument document;
    ASSERT_TRUE(document.Load("TextWithEffects.xml"));
    pugi::xml_document resources;
    ASSERT_TRUE(resources.load_file("resources/common.xml"));
    // pugixml returns an empty node for a missing child, and searching in an empty node gives
    // another, so a missing Sounds section or sample simply yields false.
    auto sampleExists = [&](const std::string& id) {
        return bool(
            resources.document_element().child("Sounds").find_child_by_attribute("sample", "id", id.c_str()));
    };
    const char* names[] = {"TilesValue", "TimeValue",   "TimeBonusValue", "MatchesValue",
                           "ScoreValue", "PiecesValue", "TipCaption",     "Tip1",
                           "Tip2",       "Tip3",        "Tip4",           "Tip5",
                           "Tip6"};
    // With the lookups below, this makes the list exact: thirteen different names must be found
    // among thirteen items, so an item added to the file has to be added here too.
    EXPECT_EQ(document.Items().size(), std::size(names));
    for (const char* name : names) {
        const Gui::TextEffectItem* item = document.Find(name);
        ASSERT_NE(item, nullptr) << name;
        for (const Gui::TextEffectItem::Optional* effect :
             {&item->startEffect, &item->endEffect, &item->leftFlame, &item->rightFlame}) {
            // The effects and the sound are optional; an absent one is skipped and only a name
            // that is really given must resolve.
            if (effect->present) {
                EXPECT_TRUE(library.FindEffect(effect->name)) << name << ": " << effect->name;
            }
        }
        if (item->startSound.present) {
            EXPECT_TRUE(sampleExists(item->startSound.name)) << name << ": " << item->startSound.name;
        }
    }
}
