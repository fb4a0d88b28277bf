// Fuzz target: an effects file over a small fixed set of emitters; every effect it defines is
// made, moved, run, stopped and retired by a running list, as the game does.
#include "core/Random.h"
#include "core/Services.h"
#include "effects/EffectList.h"
#include "effects/ParticleLibrary.h"
#include "support/RecordingRenderDevice.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Render::RecordingRenderDevice device;
    device.CreateDevice(true);
    Core::services().renderDevice = &device;
    Core::Seed(7);
    Effects::ParticleLibrary library;
    library.LoadParticlesText(R"(<P>
        <ParticleSystem name="a" numOfParticles="5" lifeInitial="0.3" startTime="0.2"><Param name="size" initial="3"/></ParticleSystem>
        <ParticleSystem name="b" numOfParticles="300" lifeInitial="1" linkedParticles="1" additive="0"/>
        <ParticleSystem name="c" numOfParticles="0"/></P>)",
                              "fixed");
    library.LoadEffectsText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    {
        Effects::RunningEffects running;
        Effects::EffectList owner;
        for (const auto& [name, effect] : library.Effects()) {
            Effects::ParticleEffect* made = library.Create(name, owner, &running);
            made->posX = float(name.size());
            made->Reset();
        }
        for (int frame = 0; frame < 200 && !owner.Empty(); ++frame) {
            running.Update(frame % 50 == 49 ? 0.8f : 0.02f);
            owner.Draw(device);
            device.ClearRecords();
            if (frame == 100) {
                for (size_t i = 0; i < owner.Size(); ++i) {
                    owner.At(i)->Stop();
                }
            }
        }
        // Stopped effects end once their particles have lived (at most a second here).
        if (!owner.Empty()) {
            std::abort();
        }
    }
    Core::services().renderDevice = nullptr;
    return 0;
}
