// Fuzz target: a text-with-effects document (either form), read, started, run, drawn and
// finished, with its flames and booms made in an effect list as a widget's would be.
#include "core/Services.h"
#include "effects/EffectList.h"
#include "effects/ParticleLibrary.h"
#include "gui/GUIManager.h"
#include "gui/TextEffectDocument.h"
#include "gui/WidgetFactory.h"
#include "render/Font.h"
#include "render/Texture.h"
#include "support/RecordingRenderDevice.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

namespace {

// Holds the surroundings a document is run in: device, font, texts and particle effects. They are
// costly to build and do not depend on the input, so one instance serves the whole process. The
// factory is declared before the manager because members are initialised in that order.
struct Scene {
    Render::RecordingRenderDevice device;
    Render::FontTable fonts;
    Gui::WidgetFactory factory;
    Gui::GUIManager gui{factory};
    Effects::ParticleLibrary library;

    Scene() {
        device.CreateDevice(true);
        std::string description =
            "ascent = 16\ndescent = 4\nheight = 20\nxOffset = 1\nyOffset = 1\nnumChars = 94\n";
        // Codes 33 to 126 are the 94 characters announced by numChars above.
        for (int code = 33; code <= 126; ++code) {
            description += "char = " + std::to_string(code) + "; A = 1; B = 9; C = 1; x = 0; y = 0;\n";
        }
        Render::FontDescription d;
        Render::ParseFontDescription(description, 1.0f, d);
        d.name = "Title";
        d.texture = std::make_unique<Render::Texture>();
        fonts.RegisterFont(std::move(d), 2.0f, -100);
        const std::string texts =
            (std::filesystem::temp_directory_path() / "zephyra_fuzz_texts.xml").string();
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // LoadText opens it.
        std::ofstream(texts)
            << R"(<TextResources><text id="Block"><text text="one line&#10;two&#10;three three" font="Title"/></text></TextResources>)";
        gui.LoadText(texts);
        std::remove(texts.c_str());
        // The particle system is loaded before the effect that refers to it by the name "f".
        library.LoadParticlesText(R"(<P><ParticleSystem name="f" numOfParticles="4" lifeInitial="0.2"/></P>)",
                                  "fixed");
        library.LoadEffectsText(R"(<E><Effect name="Flame"><ParticleSystem name="f"/></Effect></E>)",
                                "fixed");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    Core::services().renderDevice = &scene.device;
    Core::services().fonts = &scene.fonts;
    Core::services().gui = &scene.gui;
    Core::services().particles = &scene.library;
    pugi::xml_document doc;
    // Input that is not well-formed XML stops here; the document reader only gets parsed trees.
    if (doc.load_buffer(data, size)) {
        Effects::RunningEffects running;
        Core::services().runningEffects = &running;
        Effects::EffectList owner;
        {
            // The inner block destroys the document while the effect list and the running effects
            // it was used with still exist.
            Gui::TextEffectDocument document;
            document.Read(doc.document_element());
            document.Attach(&owner);
            document.Start();
            for (int frame = 0; frame < 60; ++frame) {
                // Frame 30 makes one jump of 5 seconds, so the document sees 59 * 0.05 + 5 = 7.95
                // seconds, while the running effects advance by 3.
                document.Update(frame == 30 ? 5.0f : 0.05f);
                running.Update(0.05f);
                document.Draw(10, 500);
                scene.device.ClearRecords();
            }
            // Finishing at once, drawing the finished state and starting again covers changes of
            // state that the plain run may not reach.
            document.FinishNow();
            document.Draw(0, 0);
            document.Start();
            document.Update(0.1f);
            scene.device.ClearRecords();
        }
        // The running effects end with this block, so the pointer is cleared while they are still
        // alive.
        Core::services().runningEffects = nullptr;
    }
    Core::services().particles = nullptr;
    Core::services().gui = nullptr;
    Core::services().fonts = nullptr;
    Core::services().renderDevice = nullptr;
    return 0;
}
