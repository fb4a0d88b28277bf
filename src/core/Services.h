#pragma once

namespace Sound {
class SoundSystemImpl;
}

namespace Game {
class GameInfo;
}

namespace Render {
class RenderDevice;
class FontTable;
} // namespace Render

namespace Effects {
class ParticleLibrary;
class RunningEffects;
} // namespace Effects

namespace Core {

class KernelControl;
class ControllerManager;
class CursorSet;
class GUIManager;
class InputRouter;
class Timer;
class Log;
class ResourceManager;
class ScreenImpl;
class ScriptCalls;
struct Settings;

// The engine's process-wide services, owned by the application and reached through this
// one place, so a test can put its own behind it. Later modules add their pointers here.
struct Services {
    Log* log = nullptr;
    const Settings* settings = nullptr;
    Sound::SoundSystemImpl* sound = nullptr;
    ScriptCalls* script = nullptr; // the script host, as the GUI calls it
    Game::GameInfo* gameInfo = nullptr;
    KernelControl* kernel = nullptr; // display mode, cursor option, splash, closing (for scripts)
    Timer* frameTimer = nullptr;     // the kernel's frame timer, for time left out of the game clock
    Render::RenderDevice* renderDevice = nullptr;
    CursorSet* cursors = nullptr;             // the widgets switch the cursor image through it
    GUIManager* gui = nullptr;                // layers and text resources ("GUI")
    ScreenImpl* screen = nullptr;             // the shown layers ("Screen")
    InputRouter* router = nullptr;            // the widgets that receive input
    ControllerManager* controllers = nullptr; // running controllers ("kernel")
    ResourceManager* resources = nullptr;     // named textures, animations and frame sequences
    Render::FontTable* fonts = nullptr;       // the fonts the resource files declared

    // Particle effects: the emitter and effect templates, and every live effect.
    Effects::ParticleLibrary* particles = nullptr;
    Effects::RunningEffects* runningEffects = nullptr;
};

Services& services();

// The log in use; a log that was never opened (writes do nothing) when none is set.
Log& log();
// The settings in use; the defaults when none are set.
const Settings& settings();

} // namespace Core
