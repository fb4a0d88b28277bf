#pragma once

// The services a screen widget draws, animates and speaks through, made once for a target's
// whole run (building them for every input would cost more than the input itself): a
// recording device, fonts with glyphs for every printable character, a few texts, the
// particle effects the screens ask for by name, named pictures (one small picture under every
// name asked for), and the GUI's controllers and input router.
#include "FuzzQuiet.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "effects/EffectList.h"
#include "effects/ParticleLibrary.h"
#include "gui/CursorSet.h"
#include "gui/GUIManager.h"
#include "gui/InputRouter.h"
#include "gui/MessageQueue.h"
#include "gui/ScreenStack.h"
#include "gui/WidgetFactory.h"
#include "platform/PngFile.h"
#include "render/Font.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "support/RecordingRenderDevice.h"

#include <initializer_list>
#include <memory>
#include <string>

class FuzzScreen {
public:
    Render::RecordingRenderDevice device;
    Render::FontTable fonts;
    Gui::WidgetFactory factory;
    Gui::GUIManager gui{factory};
    Gui::InputRouter router;
    Gui::ScreenStack screen{router, Gui::messageQueue()};
    Gui::CursorSet cursors;
    Effects::ParticleLibrary particles;
    Effects::RunningEffects running;
    Core::ControllerManager controllers;
    Resources::ResourceManager resources{&fonts};

    // `target` names the picture file in the working folder, which the replay tests share.
    FuzzScreen(const std::string& target, std::initializer_list<const char*> pictures) {
        SilenceMessageBoxes();
        device.CreateDevice(true);
        Install();
        Gui::RegisterBasicWidgets(factory);
        std::string description =
            "ascent = 16\ndescent = 4\nheight = 20\nxOffset = 1\nyOffset = 1\nnumChars = 224\n";
        for (int code = 32; code <= 255; ++code) {
            description += "char = " + std::to_string(code) + "; A = 1; B = 9; C = 1; x = 0; y = 0;\n";
        }
        for (const char* name : {"Title", "TitleLight", "text", "Caption", "Tooltip"}) {
            Render::FontDescription d;
            Render::ParseFontDescription(description, 1.0f, d);
            d.name = name;
            d.texture = std::make_unique<Render::Texture>();
            fonts.RegisterFont(std::move(d), 2.0f, -100);
        }
        gui.Texts().LoadText(R"(<TextResources>
            <string id="Cycle">Journey</string><string id="ClickToContinue">Click to continue</string>
            <string id="TipBoxShowTips">Show tips</string><string id="TipBoxClose">Close</string>
            <string id="MenuHiScores">Best journeys</string>
            <text id="Block"><text text="one line&#10;two&#10;three three" font="Title"/></text>
            </TextResources>)",
                             "fixed texts");
        particles.LoadParticlesText(
            R"(<P><ParticleSystem name="spark" numOfParticles="4" lifeInitial="0.2"/></P>)",
            "fixed particles");
        // Effects that burst once end, as the game's do; the others run until stopped. An
        // effect that never ends would pile up over a long input and only cost time.
        std::string effects = "<E>";
        for (const char* name :
             {"Flame", "BurnFlame", "HistoryRainbow", "Rainbow", "FullRayGlow", "Bubbles", "ShieldLight"}) {
            effects += std::string("<Effect name=\"") + name + "\"><ParticleSystem name=\"spark\"/></Effect>";
        }
        for (const char* name :
             {"TextBoom", "GemMenuBoom", "GemMenuSet", "GemRay", "ShieldBubbles", "ShieldStar"}) {
            effects += std::string("<Effect name=\"") + name +
                       "\"><ParticleSystem name=\"spark\" needStartDeadCounter=\"1\" "
                       "deadCountTime=\"0.2\"/></Effect>";
        }
        particles.LoadEffectsText(effects + "</E>", "fixed effects");
        router.SetPointerSource([] { return Core::Point(400, 300); });

        const std::string picture = target + "_picture.png";
        uint8_t pixels[16 * 8 * 4];
        for (size_t i = 0; i < sizeof(pixels); ++i) {
            pixels[i] = uint8_t(i * 37);
        }
        Platform::WritePng(picture, 16, 8, pixels);
        std::string list = "<Resources><Textures2D>";
        for (const char* name : pictures) {
            list += std::string("<texture2D id=\"") + name + "\" path=\"" + picture + "\"/>";
        }
        resources.LoadResourceText(list + "</Textures2D></Resources>", "fixed resources");
        Uninstall();
    }

    // Puts the services in place for one input.
    void Install() {
        Core::Services& s = Core::services();
        s.renderDevice = &device;
        s.fonts = &fonts;
        s.gui = &gui;
        s.screen = &screen;
        s.router = &router;
        s.cursors = &cursors;
        s.controllers = &controllers;
        s.particles = &particles;
        s.runningEffects = &running;
        s.resources = &resources;
    }

    // One frame as the kernel runs it: controllers, running effects, queued messages.
    void Frame(float dt) {
        controllers.Commit();
        controllers.Update(dt);
        running.Update(dt);
        screen.DispatchMessages();
    }

    // Takes everything an input left behind and the services away again.
    void Uninstall() {
        controllers.Clear();
        Gui::messageQueue().Clear();
        router.Clear();
        screen.Clear();
        device.ClearRecords();
        Core::Services& s = Core::services();
        s.renderDevice = nullptr;
        s.fonts = nullptr;
        s.gui = nullptr;
        s.screen = nullptr;
        s.router = nullptr;
        s.cursors = nullptr;
        s.controllers = nullptr;
        s.particles = nullptr;
        s.runningEffects = nullptr;
        s.resources = nullptr;
    }
};
