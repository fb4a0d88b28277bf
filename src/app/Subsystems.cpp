/*
 * Builds the engine parts that sit on the kernel and ties them together through callbacks: the
 * kernel calls its hooks, and the lambdas stored there reach the parts through this object. Fonts,
 * resources, effects, artefacts and the GUI exist from construction on, while the script state,
 * the scenes and the sound wait for their hooks to run. Parts are also published as plain pointers
 * in the shared services, and each pointer is withdrawn on the way down only if it is still the
 * one set here. Starting the game and every later frame also check that a screen is shown, and end
 * the game with a reason if none is.
 */
#include "app/Subsystems.h"

#include "app/Application.h"
#include "core/Log.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "core/Timer.h"
#include "effects/EffectList.h"
#include "effects/EffectObserver.h"
#include "effects/ParticleLibrary.h"
#include "game/field/GameField.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/scenes/SceneLibrary.h"
#include "game/state/ArtefactData.h"
#include "game/state/GameInfo.h"
#include "gui/ControllerFactory.h"
#include "gui/FrameHook.h"
#include "gui/GUIManager.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"
#include "render/Font.h"
#include "resources/ResourceManager.h"
#include "script/ScriptHost.h"
#include "script/ScriptInterface.h"
#include "sound/SoundSystem.h"
#include "sound/openal/AudioOutput.h"

namespace App {

namespace {

// The kernel's frame hook passes the frame on to whichever widget holds the GUI's slot.
class WidgetFrameRelay : public FrameHook {
public:
    // Looks the hook up anew each frame, so widgets can take or leave the slot at any time; with
    // no hook the frame is simply dropped.
    void Update(float dt) override {
        if (Gui::FrameHook* hook = Gui::CurrentFrameHook()) {
            hook->FrameUpdate(dt);
        }
    }
};

// A function static, so the kernel can hold its address without owning it, and the destructor can
// recognise it by that address.
WidgetFrameRelay& FrameRelay() {
    static WidgetFrameRelay relay;
    return relay;
}

// Leaves the slot alone if another object has been published there since.
template <class T> void ClearIfMine(T*& slot, T* mine) {
    if (slot == mine) {
        slot = nullptr;
    }
}

} // namespace

// The order of the Connect calls matters: ConnectArtefacts wraps the hook set by ConnectResources,
// and ConnectGui wraps one set by Connect. The member initialisers rely on the declaration order
// too, as gui_ takes widgets_, screen_ takes router_ and screenWatch_ takes screen_.
Subsystems::Subsystems(Application& kernel, Game::GameInfo& gameInfo)
    : kernel_(kernel), gameInfo_(gameInfo), gui_(std::make_unique<Gui::GUIManager>(widgets_)),
      screen_(router_, Gui::messageQueue()), screenWatch_(screen_) {
    // The excluded span lasts as long as the local object, so it covers the whole of work().
    gameInfo_.SetExcludedTimeRunner([](const std::function<void()>& work) {
        Core::ExcludedTime excluded(Core::KernelTimer());
        work();
    });
    kernel_.SetFrameHook(&FrameRelay());
    Connect();
    ConnectResources();
    ConnectEffects();
    ConnectArtefacts();
    ConnectGui();
}

// Users go before what they use: sound and controllers first, then scenes, script state, GUI,
// resources and fonts. What is not reset here, such as runningEffects_, is destroyed with the
// members afterwards, when the controllers that refer to it have already been cleared.
Subsystems::~Subsystems() {
    if (kernel_.GetFrameHook() == &FrameRelay()) {
        kernel_.SetFrameHook(nullptr);
    }
    StopSound();
    if (Core::services().script == script_.get()) {
        Core::services().script = nullptr;
    }
    // Controllers may point at widgets, and the script state at layers: both go before the GUI.
    controllers_.Clear();
    // The scene scripts were made from the script state, so they must go before it.
    StopScenes();
    script_.reset();
    ClearIfMine(Core::services().gui, gui_.get());
    ClearIfMine(Core::services().screen, &screen_);
    ClearIfMine(Core::services().router, &router_);
    ClearIfMine(Core::services().controllers, &controllers_);
    router_.Clear();
    screen_.Clear();
    gui_.reset();
    // The resources go before the fonts: a resource manager registers into the font table.
    if (Core::services().resources == resources_.get()) {
        Core::services().resources = nullptr;
    }
    if (Core::services().fonts == fonts_.get()) {
        Core::services().fonts = nullptr;
    }
    resources_.reset();
    fonts_.reset();
    ClearIfMine(Core::services().particles, particles_.get());
    ClearIfMine(Core::services().runningEffects, runningEffects_.get());
    ClearIfMine(Core::services().artefacts, artefacts_.get());
    artefacts_.reset();
    gameInfo_.SetExcludedTimeRunner(nullptr);
}

// The lambdas read script_ and sound_ when they run, not now, as both are still null at this
// point.
void Subsystems::Connect() {
    KernelHooks& hooks = kernel_.Hooks();
    hooks.createScriptState = [this] {
        script_ = std::make_unique<Script::ScriptHost>();
        Core::services().script = script_.get();
        // The budget gets a plain pointer; scriptClock_ keeps the clock alive until after the
        // destructor has reset script_.
        script_->Budget().SetClock(scriptClock_.get());
        // A window close or a request to end stops a script that takes long.
        script_->Budget().SetStopRequest([this] { return kernel_.StopRequested(); });
    };
    // Must run after createScriptState, since script_ is used without a check.
    hooks.registerScriptInterface = [this] {
        Script::SetControllerGlobals(script_->State(), &controllers_, &factory_);
        Script::SetGameInfoGlobal(script_->State(), &gameInfo_);
    };
    hooks.runStartScript = [this] { RunStartScript(); };
    // A key pressed before the script state exists does nothing.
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
    // The watch comes after the update, so a screen that a controller puts up in this frame
    // already counts.
    hooks.updateControllers = [this](float dt) {
        controllers_.Update(dt);
        WatchScreen(dt);
    };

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

    hooks.postMessage = [](const std::string& publisher) {
        Gui::messageQueue().Post(Gui::Message(publisher));
    };
    hooks.savePlayerData = [this] { gameInfo_.Save(); };
}

// A start script that shows no screen, for whatever reason, would leave the player in front
// of the start-up picture for ever: say what went wrong and end instead.
void Subsystems::RunStartScript() {
    // The scenes are set up first so that they are in place while start.lua runs.
    StartScenes();
    std::string error;
    // A failure alone does not end the game: if the script showed a screen before it failed, play
    // goes on.
    const bool ran = script_->RunFile("start.lua", &error);
    // A script that closes the game, and a game asked to end, need no screen.
    if (screenWatch_.ShowsAScreen() || kernel_.Window().Destroyed() || kernel_.StopRequested()) {
        return;
    }
    std::string emptyFiles;
    bool startIsEmpty = false;
    // Empty files other than start.lua are added to the message as likely causes. If start.lua and
    // a.lua are both empty, the log reads "start.lua: the file holds no code; a.lua holds no code;
    // no screen was shown, so the game ends".
    for (const std::string& file : script_->EmptyFiles()) {
        if (file == "start.lua") {
            startIsEmpty = true;
        } else {
            emptyFiles += "; " + file + " holds no code";
        }
    }
    // A script error outranks an empty file, and "it ran to its end" is left for a script that did
    // neither. The same choice is made twice: here for the log, below for the player.
    const std::string what = !ran           ? error
                             : startIsEmpty ? std::string("the file holds no code")
                                            : std::string("it ran to its end");
    const std::string told = !ran           ? "start.lua failed (" + error + ")"
                             : startIsEmpty ? std::string("start.lua holds no code")
                                            : std::string("start.lua shows no screen");
    Fail("Start script error", "start.lua: " + what + emptyFiles + "; no screen was shown, so the game ends",
         "The game cannot start: " + told + emptyFiles + ".");
}

// Once a frame: a screen that went without a successor (a layer its script asked for is not
// there) leaves a picture nothing can be done with.
void Subsystems::WatchScreen(float dt) {
    // A set failure_ stops the check, so the loss is reported once. The watch is asked before the
    // stop request, so its time keeps running either way. With steps of 0.5 s, the fourth frame in
    // a row without a screen reaches 2 s and gets past this test.
    if (!failure_.empty() || !screenWatch_.FrameWithoutScreen(dt) || kernel_.StopRequested()) {
        return;
    }
    const std::string lastError = script_ ? script_->LastError() : std::string();
    const std::string after =
        lastError.empty() ? std::string() : " (the last script error: " + lastError + ")";
    Fail("No screen", "no screen is shown any more" + after + "; the game ends",
         "The game cannot go on: no screen is shown any more" + after + ".");
}

// The record goes to the log, while the other text is kept for Failure(), to be shown to the
// player; a non-empty failure_ also marks the game as failed for WatchScreen.
void Subsystems::Fail(const std::string& title, const std::string& record, const std::string& told) {
    Core::log().WriteError(title, record);
    failure_ = told;
    kernel_.CloseApplication();
}

void Subsystems::ConnectGui() {
    Core::services().gui = gui_.get();
    Core::services().screen = &screen_;
    Core::services().router = &router_;
    Core::services().controllers = &controllers_;

    // Turns y upside down for the polled position: 0 becomes kScreenHeight and kScreenHeight
    // becomes 0. The mouse hooks below hand on their coordinates as they come.
    router_.SetPointerSource([this] {
        const MouseState& mouse = kernel_.Input().Mouse();
        return Core::Point(mouse.x, Core::kScreenHeight - mouse.y);
    });
    router_.SetButtonSource([this] {
        const MouseState& mouse = kernel_.Input().Mouse();
        return Gui::InputRouter::Buttons{mouse.buttonDown, mouse.rightButton};
    });
    screen_.SetPausedQuery([this] { return kernel_.IsInactive(); });
    // Each layer's resource group bears its name; the manager leaves this work out of the
    // frame time itself.
    screen_.SetResourceGroupActions(
        [this](const std::string& group) { resources_->UploadResourceGroup(group); },
        [this](const std::string& group) { resources_->ReleaseResourceGroup(group); });

    KernelHooks& hooks = kernel_.Hooks();
    // Fills the factories when the kernel asks; gui_ was already built on widgets_ while it was
    // still empty.
    hooks.registerTypes = [this] {
        Gui::RegisterBasicWidgets(widgets_);
        Field::GameField::Register(widgets_);
        Screens::RegisterScreenWidgets(widgets_);
        Gui::RegisterBasicControllers(factory_);
    };
    // Extends the hook that Connect has set instead of replacing it: the controller and game info
    // globals are set first, then those of the GUI.
    auto registerScripts = std::move(hooks.registerScriptInterface);
    hooks.registerScriptInterface = [this, registerScripts] {
        CallHook(registerScripts);
        Script::SetGuiGlobals(script_->State(), gui_.get(), &screen_);
    };
    hooks.setUpTextVariables = [this] {
        // The end of a level fills these in; texts may name them before that.
        gui_->SetTextVariable("MaxCountry", "");
        gui_->SetTextVariable("LivesLeftCount", "");
    };
    hooks.deliverMessages = [this] { screen_.DispatchMessages(); };
    hooks.drawScreen = [this] { screen_.Draw(); };
    hooks.mouseMove = [this](int x, int y) { router_.MouseMove(Core::Point(x, y)); };
    hooks.mouseDown = [this](int x, int y) { router_.MouseDown(Core::Point(x, y)); };
    hooks.mouseUp = [this](int x, int y) { router_.MouseUp(Core::Point(x, y)); };
    hooks.mouseDoubleClick = [this](int x, int y) { router_.MouseDoubleClick(Core::Point(x, y)); };
    hooks.keyPress = [this](int character) { router_.KeyPress(character); };
}

// The font table comes first because the resource manager is given a pointer to it.
void Subsystems::ConnectResources() {
    fonts_ = std::make_unique<Render::FontTable>();
    resources_ = std::make_unique<Resources::ResourceManager>(fonts_.get());
    Core::services().fonts = fonts_.get();
    Core::services().resources = resources_.get();
    kernel_.Hooks().releaseResources = [this] { resources_->ReleaseAll(); };
}

void Subsystems::ConnectEffects() {
    particles_ = std::make_unique<Effects::ParticleLibrary>();
    runningEffects_ = std::make_unique<Effects::RunningEffects>();
    Core::services().particles = particles_.get();
    Core::services().runningEffects = runningEffects_.get();
    // The controllers own the observer, which refers to runningEffects_, so they must be cleared
    // before that goes.
    kernel_.Hooks().addEffectObserver = [this] {
        controllers_.AddController(std::make_unique<Effects::EffectObserver>(*runningEffects_));
    };
}

void Subsystems::ConnectArtefacts() {
    artefacts_ = std::make_unique<Game::ArtefactLibrary>();
    Core::services().artefacts = artefacts_.get();
    KernelHooks& hooks = kernel_.Hooks();
    hooks.loadArtefactData = [this] { artefacts_->Load(); };
    // Puts the artefacts in front of the hook from ConnectResources, so they let go of their data
    // before the resource manager releases everything.
    auto releaseResources = std::move(hooks.releaseResources);
    hooks.releaseResources = [this, releaseResources] {
        artefacts_->ReleaseAll();
        CallHook(releaseResources);
    };
}

// The scene library lives beside the script state it calls into.
void Subsystems::StartScenes() {
    // The library is made known only once its scripts are attached, so nobody finds it half set
    // up.
    scenes_ = std::make_unique<Screens::SceneLibrary>();
    sceneScripts_ = Script::MakeSceneScripts(script_->State());
    scenes_->SetScripts(sceneScripts_.get());
    Screens::SetScenes(scenes_.get());
}

// The library goes before the scripts it points to. Harmless if the scenes were never started, as
// all the pointers are null then.
void Subsystems::StopScenes() {
    if (Screens::Scenes() == scenes_.get()) {
        Screens::SetScenes(nullptr);
    }
    scenes_.reset();
    sceneScripts_.reset();
}

// A second call keeps the running system. The player's volumes are set before the system is
// published.
void Subsystems::StartSound() {
    if (sound_) {
        return;
    }
    sound_ = std::make_unique<Sound::SoundSystem>(Sound::OpenAudioOutput());
    sound_->SetSoundVolume(gameInfo_.SoundVolume());
    sound_->SetMusicVolume(gameInfo_.MusicVolume());
    Core::services().sound = sound_.get();
}

// Called by the kernel hook and again by the destructor; the later call finds sound_ null and
// returns.
void Subsystems::StopSound() {
    if (!sound_) {
        return;
    }
    sound_->Shutdown();
    if (Core::services().sound == sound_.get()) {
        Core::services().sound = nullptr;
    }
    sound_.reset();
}

} // namespace App
