#pragma once

namespace Game {
class ArtefactLibrary;
class GameInfo;
} // namespace Game

namespace Gui {
class CursorSet;
class GUIManager;
class InputRouter;
class ScreenStack;
class ScriptCalls;
} // namespace Gui

namespace Resources {
class ResourceManager;
} // namespace Resources

namespace Script {
class KernelControl;
} // namespace Script

namespace Sound {
class SoundSystem;
}

namespace Render {
class FontTable;
class RenderDevice;
} // namespace Render

namespace Effects {
class ParticleLibrary;
class RunningEffects;
} // namespace Effects

namespace Core {

class ControllerManager;
class Timer;
class Log;
struct Settings;

// The engine's process-wide services, owned by the application and reached through this
// one place, so a test can put its own behind it. Later modules add their pointers here.
struct Services {
    Log* log = nullptr;
    const Settings* settings = nullptr;
    Sound::SoundSystem* sound = nullptr;
    Gui::ScriptCalls* script = nullptr; // the script host, as the GUI calls it
    Game::GameInfo* gameInfo = nullptr;
    Script::KernelControl* kernel = nullptr; // display mode, cursor option, splash, closing (for scripts)
    Timer* frameTimer = nullptr;             // the kernel's frame timer, for time left out of the game clock
    Render::RenderDevice* renderDevice = nullptr;
    Gui::CursorSet* cursors = nullptr;               // the widgets switch the cursor image through it
    Gui::GUIManager* gui = nullptr;                  // layers and text resources ("GUI")
    Gui::ScreenStack* screen = nullptr;              // the shown layers ("Screen")
    Gui::InputRouter* router = nullptr;              // the widgets that receive input
    ControllerManager* controllers = nullptr;        // running controllers ("kernel")
    Resources::ResourceManager* resources = nullptr; // named textures, animations and frame sequences
    Render::FontTable* fonts = nullptr;              // the fonts the resource files declared

    // Particle effects: the emitter and effect templates, and every live effect.
    Effects::ParticleLibrary* particles = nullptr;
    Effects::RunningEffects* runningEffects = nullptr;

    // The artefacts of "Artefact.xml" (the shield and the scripts' artefact functions).
    Game::ArtefactLibrary* artefacts = nullptr;
};

Services& services();

// The log in use; a log that was never opened (writes do nothing) when none is set.
Log& log();
// The settings in use; the defaults when none are set.
const Settings& settings();

} // namespace Core
