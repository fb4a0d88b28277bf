// Fuzz target: an effects file over a small fixed set of emitters; every effect it defines is
// made, moved, run, stopped and retired by a running list, as the game does.
//
// Speed: the device is made once, and an input costs its own effects for 50 frames of a game
// running at 20 frames a second with a few long frames, drawn every fifth frame (drawing the
// same particles every frame adds time, not cases).
#include "core/Random.h"
#include "core/Services.h"
#include "effects/EffectList.h"
#include "effects/ParticleLibrary.h"
#include "support/RecordingRenderDevice.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char kEmitters[] = R"(<P>
    <ParticleSystem name="a" numOfParticles="5" lifeInitial="0.3" startTime="0.2"><Param name="size" initial="3"/></ParticleSystem>
    <ParticleSystem name="b" numOfParticles="300" lifeInitial="1" linkedParticles="1" additive="0"/>
    <ParticleSystem name="c" numOfParticles="0"/></P>)";

constexpr int kFrames = 50;
constexpr int kStopFrame = 25;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Render::RecordingRenderDevice* device = [] {
        auto* made = new Render::RecordingRenderDevice();
        made->CreateDevice(true);
        return made;
    }();
    Core::services().renderDevice = device;
    Core::Seed(7);
    // A fresh library for each input (its three emitters parse in microseconds): effects of
    // one input must not stay for the next.
    Effects::ParticleLibrary library;
    library.LoadParticlesText(kEmitters, "fixed");
    library.LoadEffectsText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    {
        Effects::RunningEffects running;
        Effects::EffectList owner;
        for (const auto& [name, effect] : library.Effects()) {
            Effects::ParticleEffect* made = library.Create(name, owner, &running);
            made->posX = float(name.size());
            made->Reset();
        }
        for (int frame = 0; frame < kFrames && !owner.Empty(); ++frame) {
            running.Update(frame % 10 == 9 ? 0.8f : 0.05f);
            if (frame % 5 == 0) {
                owner.Draw(*device);
                device->ClearRecords();
            }
            if (frame == kStopFrame) {
                for (size_t i = 0; i < owner.Size(); ++i) {
                    owner.At(i)->Stop();
                }
            }
        }
        // Stopped effects end once their particles have lived (at most a second here; the
        // frames after the stop run about 3.5 s).
        if (!owner.Empty()) {
            std::abort();
        }
    }
    Core::services().renderDevice = nullptr;
    return 0;
}
