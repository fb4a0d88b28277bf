// Fuzz target: a particles file, read into a fresh library; every emitter it defines is run
// and drawn for a while with ordinary and absurd frame times. Sprites are not loaded (their
// paths would reach the machine's files), everything else is.
#include "core/Random.h"
#include "core/Services.h"
#include "effects/ParticleLibrary.h"
#include "support/RecordingRenderDevice.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document doc;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (doc.load_buffer(data, size)) {
        for (pugi::xml_node system : doc.document_element().children("ParticleSystem")) {
            system.remove_attribute("texture");
        }
        std::ostringstream out;
        doc.save(out);
        text = out.str();
    }
    Render::RecordingRenderDevice device;
    device.CreateDevice(true);
    Core::services().renderDevice = &device;
    Core::Seed(uint32_t(size));
    Effects::ParticleLibrary library;
    library.LoadParticlesText(text, "fuzz.xml");
    for (const auto& [name, source] : library.Emitters()) {
        Effects::Emitter emitter(source);
        if (emitter.ParticleCount() > Effects::kMaxParticles) {
            std::abort();
        }
        emitter.SetPosition(400, 300);
        emitter.Reset();
        const float steps[] = {0.0f, 0.02f, 0.8f, 0.02f, 1000.0f, 0.02f};
        for (float dt : steps) {
            emitter.Update(dt);
            emitter.StartDeadCounter();
            emitter.Draw(device);
        }
        for (const auto& draw : device.draws) {
            // One batch of at most 300 quads per draw.
            if (draw.vertices.size() > 1800 || draw.vertices.size() % 6 != 0) {
                std::abort();
            }
        }
        device.ClearRecords();
    }
    Core::services().renderDevice = nullptr;
    return 0;
}
