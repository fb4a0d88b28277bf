#pragma once

#include "app/ScreenWatch.h"
#include "core/ControllerManager.h"
#include "core/Timer.h"
#include "gui/ControllerFactory.h"
#include "gui/InputRouter.h"
#include "gui/ScreenStack.h"
#include "gui/WidgetFactory.h"

#include <memory>
#include <string>

namespace Game {
class ArtefactLibrary;
class GameInfo;
} // namespace Game

namespace Gui {
class GUIManager;
} // namespace Gui

namespace Resources {
class ResourceManager;
} // namespace Resources

namespace Script {
class ScriptHost;
} // namespace Script

namespace Sound {
class SoundSystem;
}
namespace Render {
class FontTable;
}
namespace Effects {
class ParticleLibrary;
class RunningEffects;
} // namespace Effects

namespace Screens {
class SceneLibrary;
class SceneScripts;
} // namespace Screens

namespace App {

class Application;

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

    Core::ControllerManager& Controllers() { return controllers_; }
    Gui::ControllerFactory& Factory() { return factory_; }
    Gui::WidgetFactory& Widgets() { return widgets_; }
    Gui::GUIManager& Gui() { return *gui_; }
    Gui::ScreenStack& Screen() { return screen_; }
    Gui::InputRouter& Router() { return router_; }
    Resources::ResourceManager& Resources() { return *resources_; }

    // The clock of the script budget (script/ScriptBudget), before the kernel starts; null
    // keeps the steady clock.
    void SetScriptClock(std::unique_ptr<Core::Clock> clock) { scriptClock_ = std::move(clock); }

    // Why the game could not start or go on (no screen to show), for the player; empty
    // while it could. Already in the log, and the window closed.
    const std::string& Failure() const { return failure_; }

private:
    void Connect();
    void ConnectGui();
    void StartSound();
    void StopSound();
    void ConnectResources();
    void ConnectEffects();
    void ConnectArtefacts();
    void StartScenes();
    void StopScenes();
    void RunStartScript();
    void WatchScreen(float dt);
    void Fail(const std::string& title, const std::string& record, const std::string& told);

    Application& kernel_;
    Game::GameInfo& gameInfo_;
    Core::ControllerManager controllers_;
    Gui::ControllerFactory factory_;
    std::unique_ptr<Script::ScriptHost> script_;
    Gui::WidgetFactory widgets_;
    Gui::InputRouter router_;
    std::unique_ptr<Gui::GUIManager> gui_;
    Gui::ScreenStack screen_;
    std::unique_ptr<Sound::SoundSystem> sound_;
    std::unique_ptr<Render::FontTable> fonts_;
    std::unique_ptr<Resources::ResourceManager> resources_;
    std::unique_ptr<Effects::ParticleLibrary> particles_;
    std::unique_ptr<Effects::RunningEffects> runningEffects_;
    std::unique_ptr<Game::ArtefactLibrary> artefacts_;
    std::unique_ptr<Screens::SceneScripts> sceneScripts_;
    std::unique_ptr<Screens::SceneLibrary> scenes_;
    std::unique_ptr<Core::Clock> scriptClock_;
    ScreenWatch screenWatch_;
    std::string failure_;
};

} // namespace App
