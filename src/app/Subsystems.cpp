#include "app/Subsystems.h"

#include "app/Application.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "core/Timer.h"
#include "effects/EffectList.h"
#include "effects/EffectObserver.h"
#include "effects/ParticleLibrary.h"
#include "game/field/GameField.h"
#include "game/screens/GameStatistics.h"
#include "game/state/GameInfo.h"
#include "gui/CrossFade.h"
#include "gui/Fader.h"
#include "gui/GUIManager.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"
#include "gui/WidgetMover.h"
#include "render/Font.h"
#include "resources/ResourceManager.h"
#include "script/ScriptHost.h"
#include "script/ScriptInterface.h"
#include "sound/SoundSystemImpl.h"
#include "sound/openal/AudioOutput.h"

namespace Core {

namespace {

template <class T> void ClearIfMine(T*& slot, T* mine) {
    if (slot == mine) {
        slot = nullptr;
    }
}

} // namespace

Subsystems::Subsystems(Application& kernel, Game::GameInfo& gameInfo)
    : kernel_(kernel), gameInfo_(gameInfo), gui_(std::make_unique<GUIManager>(widgets_)),
      screen_(router_, messageQueue()) {
    gameInfo_.SetExcludedTimeRunner([](const std::function<void()>& work) {
        ExcludedTime excluded(KernelTimer());
        work();
    });
    Connect();
    ConnectResources();
    ConnectEffects();
    ConnectGui();
}

Subsystems::~Subsystems() {
    StopSound();
    if (services().script == script_.get()) {
        services().script = nullptr;
    }
    // Controllers may point at widgets, and the script state at layers: both go before the GUI.
    controllers_.Clear();
    script_.reset();
    ClearIfMine(services().gui, gui_.get());
    ClearIfMine(services().screen, &screen_);
    ClearIfMine(services().router, &router_);
    ClearIfMine(services().controllers, &controllers_);
    router_.Clear();
    screen_.Clear();
    gui_.reset();
    // The resources go before the fonts: a resource manager registers into the font table.
    if (services().resources == resources_.get()) {
        services().resources = nullptr;
    }
    if (services().fonts == fonts_.get()) {
        services().fonts = nullptr;
    }
    resources_.reset();
    fonts_.reset();
    ClearIfMine(services().particles, particles_.get());
    ClearIfMine(services().runningEffects, runningEffects_.get());
    gameInfo_.SetExcludedTimeRunner(nullptr);
}

void Subsystems::Connect() {
    KernelHooks& hooks = kernel_.Hooks();
    hooks.createScriptState = [this] {
        script_ = std::make_unique<ScriptHost>();
        services().script = script_.get();
    };
    hooks.registerScriptInterface = [this] {
        SetControllerGlobals(script_->State(), &controllers_, &factory_);
        Script::SetGameInfoGlobal(script_->State(), &gameInfo_);
    };
    hooks.runStartScript = [this] { script_->RunFile("start.lua"); };
    hooks.runKeyScript = [this](const std::string& chunk) {
        if (script_) {
            script_->RunString(chunk);
        }
    };

    hooks.commitControllers = [this] {
        if (controllers_.IsDirty()) {
            controllers_.Commit();
        }
    };
    hooks.updateControllers = [this](float dt) { controllers_.Update(dt); };

    hooks.startSound = [this] { StartSound(); };
    hooks.shutDownSound = [this] { StopSound(); };
    hooks.pauseSound = [this] {
        if (sound_) {
            sound_->Pause();
        }
    };
    hooks.resumeSound = [this] {
        if (sound_) {
            sound_->Resume();
        }
    };
    hooks.updateSound = [this](float dt) {
        if (sound_) {
            sound_->Update(dt);
        }
    };

    hooks.postMessage = [](const std::string& publisher) { messageQueue().Post(Message(publisher)); };
    hooks.savePlayerData = [this] { gameInfo_.Save(); };
}

void Subsystems::ConnectGui() {
    services().gui = gui_.get();
    services().screen = &screen_;
    services().router = &router_;
    services().controllers = &controllers_;

    router_.SetPointerSource([this] {
        const MouseState& mouse = kernel_.Input().Mouse();
        return Point(mouse.x, Core::kScreenHeight - mouse.y);
    });
    screen_.SetPausedQuery([this] { return kernel_.IsInactive(); });
    // Each layer's resource group bears its name; the manager leaves this work out of the
    // frame time itself.
    screen_.SetResourceGroupActions(
        [this](const std::string& group) { resources_->UploadResourceGroup(group); },
        [this](const std::string& group) { resources_->ReleaseResourceGroup(group); });

    KernelHooks& hooks = kernel_.Hooks();
    hooks.registerTypes = [this] {
        RegisterBasicWidgets(widgets_);
        Game::GameField::Register(widgets_);
        Game::GameStatistics::Register(widgets_);
        factory_.Register("Fader", &Fader::Create);
        factory_.Register("CrossFade", &CrossFade::Create);
        factory_.Register("WidgetMover", &WidgetMover::Create);
    };
    auto registerScripts = std::move(hooks.registerScriptInterface);
    hooks.registerScriptInterface = [this, registerScripts] {
        CallHook(registerScripts);
        SetGuiGlobals(script_->State(), gui_.get(), &screen_);
    };
    hooks.setUpTextVariables = [this] {
        // The end of a level fills these in; texts may name them before that.
        gui_->SetTextVariable("MaxCountry", "");
        gui_->SetTextVariable("LivesLeftCount", "");
    };
    hooks.deliverMessages = [this] { screen_.DispatchMessages(); };
    hooks.drawScreen = [this] { screen_.Draw(); };
    hooks.mouseMove = [this](int x, int y) { router_.MouseMove(Point(x, y)); };
    hooks.mouseDown = [this](int x, int y) { router_.MouseDown(Point(x, y)); };
    hooks.mouseUp = [this](int x, int y) { router_.MouseUp(Point(x, y)); };
    hooks.mouseDoubleClick = [this](int x, int y) { router_.MouseDoubleClick(Point(x, y)); };
    hooks.keyPress = [this](int character) { router_.KeyPress(character); };
}

void Subsystems::ConnectResources() {
    fonts_ = std::make_unique<Render::FontTable>();
    resources_ = std::make_unique<ResourceManager>(fonts_.get());
    services().fonts = fonts_.get();
    services().resources = resources_.get();
    kernel_.Hooks().releaseResources = [this] { resources_->ReleaseAll(); };
}

void Subsystems::ConnectEffects() {
    particles_ = std::make_unique<Effects::ParticleLibrary>();
    runningEffects_ = std::make_unique<Effects::RunningEffects>();
    services().particles = particles_.get();
    services().runningEffects = runningEffects_.get();
    kernel_.Hooks().addEffectObserver = [this] {
        controllers_.AddController(std::make_unique<Effects::EffectObserver>(*runningEffects_));
    };
}

void Subsystems::StartSound() {
    if (sound_) {
        return;
    }
    sound_ = std::make_unique<Sound::SoundSystemImpl>(Sound::OpenAudioOutput());
    sound_->SetSoundVolume(gameInfo_.getSoundVolume());
    sound_->SetMusicVolume(gameInfo_.getMusicVolume());
    services().sound = sound_.get();
}

void Subsystems::StopSound() {
    if (!sound_) {
        return;
    }
    sound_->Shutdown();
    if (services().sound == sound_.get()) {
        services().sound = nullptr;
    }
    sound_.reset();
}

} // namespace Core
