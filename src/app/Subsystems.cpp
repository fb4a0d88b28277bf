#include "app/Subsystems.h"

#include "app/Application.h"
#include "app/Services.h"
#include "app/Timer.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"
#include "platform/AudioOutput.h"
#include "render/Font.h"
#include "resources/ResourceManager.h"
#include "script/ScriptHost.h"
#include "script/ScriptInterface.h"
#include "sound/SoundSystemImpl.h"

namespace Core {

Subsystems::Subsystems(Application& kernel, Game::GameInfo& gameInfo) : kernel_(kernel), gameInfo_(gameInfo) {
    gameInfo_.SetExcludedTimeRunner([](const std::function<void()>& work) {
        ExcludedTime excluded(KernelTimer());
        work();
    });
    Connect();
    ConnectResources();
}

Subsystems::~Subsystems() {
    StopSound();
    if (services().script == script_.get()) {
        services().script = nullptr;
    }
    script_.reset();
    controllers_.Clear();
    // The resources go before the fonts: a resource manager registers into the font table.
    if (services().resources == resources_.get()) {
        services().resources = nullptr;
    }
    if (services().fonts == fonts_.get()) {
        services().fonts = nullptr;
    }
    resources_.reset();
    fonts_.reset();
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

void Subsystems::ConnectResources() {
    fonts_ = std::make_unique<Render::FontTable>();
    resources_ = std::make_unique<ResourceManager>(fonts_.get());
    services().fonts = fonts_.get();
    services().resources = resources_.get();
    kernel_.Hooks().releaseResources = [this] { resources_->ReleaseAll(); };
}

void Subsystems::StartSound() {
    if (sound_) {
        return;
    }
    sound_ = std::make_unique<Sound::SoundSystemImpl>(Platform::OpenAudioOutput());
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
