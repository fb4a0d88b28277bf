#pragma once

#include "core/ControllerManager.h"
#include "gui/ControllerFactory.h"
#include "gui/InputRouter.h"
#include "gui/Screen.h"
#include "gui/WidgetFactory.h"

#include <memory>

namespace Game {
class GameInfo;
}
namespace Sound {
class SoundSystemImpl;
}
namespace Render {
class FontTable;
}
namespace Effects {
class ParticleLibrary;
class RunningEffects;
} // namespace Effects

namespace Core {

class Application;
class GUIManager;
class ResourceManager;
class ScriptHost;

// The engine parts that live on top of the kernel for one run: the controllers, the script
// state, the sound system, the fonts, the resource manager and the GUI (layers, screen stack,
// input routing). Connects each to its kernel hooks and publishes it in the services while it
// exists.
class Subsystems {
public:
    Subsystems(Application& kernel, Game::GameInfo& gameInfo);
    ~Subsystems();
    Subsystems(const Subsystems&) = delete;
    Subsystems& operator=(const Subsystems&) = delete;

    ControllerManager& Controllers() { return controllers_; }
    ControllerFactory& Factory() { return factory_; }
    WidgetFactory& Widgets() { return widgets_; }
    GUIManager& Gui() { return *gui_; }
    ScreenImpl& Screen() { return screen_; }
    InputRouter& Router() { return router_; }
    ResourceManager& Resources() { return *resources_; }

private:
    void Connect();
    void ConnectGui();
    void StartSound();
    void StopSound();
    void ConnectResources();
    void ConnectEffects();

    Application& kernel_;
    Game::GameInfo& gameInfo_;
    ControllerManager controllers_;
    ControllerFactory factory_;
    std::unique_ptr<ScriptHost> script_;
    WidgetFactory widgets_;
    InputRouter router_;
    std::unique_ptr<GUIManager> gui_;
    ScreenImpl screen_;
    std::unique_ptr<Sound::SoundSystemImpl> sound_;
    std::unique_ptr<Render::FontTable> fonts_;
    std::unique_ptr<ResourceManager> resources_;
    std::unique_ptr<Effects::ParticleLibrary> particles_;
    std::unique_ptr<Effects::RunningEffects> runningEffects_;
};

} // namespace Core
