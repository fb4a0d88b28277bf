#pragma once

#include "core/Random.h"
#include "core/Services.h"
#include "effects/EffectList.h"
#include "effects/ParticleLibrary.h"
#include "support/RecordingRenderDevice.h"
#include "support/ScopedServices.h"
#include "unit/script/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

// A particle library and a running-effects list behind the service pointers, drawing into a
// recorder, with the game's generator seeded.
class EffectsFixture : public ::testing::Test {
protected:
    EffectsFixture() {
        Core::services().particles = &library;
        Core::services().runningEffects = &running;
        Core::services().renderDevice = &device;
        device.CreateDevice(true);
        device.SetScreenTransforms();
        Core::Seed(1);
    }
    // Particles file text: the given ParticleSystem elements under a root.
    void Particles(const std::string& systems) {
        ASSERT_TRUE(library.LoadParticlesText("<Particles>" + systems + "</Particles>", "test particles"));
    }
    void EffectsText(const std::string& effects) {
        ASSERT_TRUE(library.LoadEffectsText("<Effects>" + effects + "</Effects>", "test effects"));
    }
    // One running copy of an emitter template, at (x, y), reset.
    Effects::Emitter Running(const std::string& name, float x = 0, float y = 0) {
        Effects::Emitter emitter(library.FindEmitter(name));
        emitter.SetPosition(x, y);
        emitter.Reset();
        return emitter;
    }

    LogCapture log;
    Effects::ParticleLibrary library;
    Effects::RunningEffects running;
    Render::RecordingRenderDevice device;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};
