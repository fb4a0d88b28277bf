/*
 * Runs one scene at a time inside a window widget and turns messages into changes of that scene.
 * Play picks a scene from the library and resets it, the frame link then calls Advance to move its
 * objects and run its frame script, and Draw puts it in the window under the fade picture. Current
 * stands between these methods and the library: it renews the scene pointer when the library's
 * generation changes, so they ask it rather than read current_. Play does not load the scene's
 * pictures; that takes a separate "UploadResources".
 */
#include "game/screens/scenes/LayeredAnimation.h"

#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Timer.h"
#include "game/screens/scenes/SceneLibrary.h"
#include "gui/CommandTable.h"
#include "gui/GUIManager.h"
#include "gui/SolidRect.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

namespace Screens {

namespace {

constexpr const char* kCaptionFont = "TitleLight";

// Scenes draw their random numbers (particles, palm leaves, artefact pieces) from a sequence
// of their own, so watching or skipping a scene never changes the levels that follow it.
class SceneRandom {
public:
    // The initialisers run before the body, so the game's state is saved before Seed replaces it.
    // Guards may nest, as when a frame script starts another scene: the inner one puts back the
    // state it found, and the outer one still ends by restoring the game's.
    explicit SceneRandom(uint32_t& sceneState) : sceneState_(sceneState), gameState_(Core::Rng().State()) {
        Core::Rng().Seed(sceneState_);
    }
    ~SceneRandom() {
        // The scene's progress has to be read first; after the next line the generator holds the
        // game's state again.
        sceneState_ = Core::Rng().State();
        Core::Rng().Seed(gameState_);
    }
    // A copy would write both states back a second time.
    SceneRandom(const SceneRandom&) = delete;
    SceneRandom& operator=(const SceneRandom&) = delete;

private:
    uint32_t& sceneState_;
    uint32_t gameState_;
};

bool FlagOn(const Gui::Message& message) {
    return message.IntegerParam() > 0;
}

} // namespace

LayeredAnimation::LayeredAnimation(std::string name, const pugi::xml_node& element)
    : Widget(std::move(name)), controllers_(Core::services().controllers) {
    Gui::WidgetFile::Place(*this, Gui::WidgetFile::ReadPosition(element));
    if (pugi::xml_node text = element.child("textPosition")) {
        Core::ReadAttr(text, "x", textPosition_.x);
        Core::ReadAttr(text, "y", textPosition_.y);
    }
    Init();
}

// A null library given here stays null: ownLibraryLookup_ is false, so Library does not fall back
// to the shared one.
LayeredAnimation::LayeredAnimation(std::string name, SceneLibrary* library,
                                   Core::ControllerManager* controllers)
    : Widget(std::move(name)), library_(library), ownLibraryLookup_(false), controllers_(controllers) {
    Init();
}

LayeredAnimation::~LayeredAnimation() = default;

void LayeredAnimation::Init() {
    SetHoverCursor(false);
    fade_.Load(kFadeTexture);
    // Without a controller manager no frame link is started, and Advance has to be called by hand.
    if (controllers_) {
        frames_.Start(
            controllers_, [this](float dt) { Advance(dt); }, "LayeredAnimation");
    }
}

SceneLibrary* LayeredAnimation::Library() const {
    return ownLibraryLookup_ ? Scenes() : library_;
}

// When a reload has removed the scene, current_ becomes null here, and a later reload that brings
// the name back does not revive it; "Play" has to be sent again.
Scene* LayeredAnimation::Current() {
    SceneLibrary* library = Library();
    if (!current_ || !library) {
        current_ = nullptr;
        return nullptr;
    }
    // The scenes were read again: the scene of this name is a new object now (or gone).
    if (library->Generation() != generation_) {
        current_ = library->Find(sceneName_);
        generation_ = library->Generation();
    }
    return current_;
}

bool LayeredAnimation::MouseDown(const Core::Point& point) {
    if (!visible_ || !Current()) {
        return false;
    }
    // y grows upwards, so the window hangs down from absY_: with absY_ at 500 it takes the rows 76
    // to 500, which are 425 rows.
    if (point.x >= absX_ && point.x < absX_ + kWindowWidth && point.y <= absY_ &&
        point.y > absY_ - kWindowHeight) {
        PostReport("press");
        return true;
    }
    return false;
}

void LayeredAnimation::AcceptMessage(const Gui::Message& message) {
    // Built once and shared by all widgets of this class, so the handlers capture nothing and get
    // their widget as an argument.
    static const Gui::CommandTable<LayeredAnimation> kCommands{
        {"Play", [](LayeredAnimation& a, const Gui::Message& m) { a.Play(m.Data()); }},
        {"Reset", [](LayeredAnimation& a, const Gui::Message&) { a.ResetScene(); }},
        {"Visible", [](LayeredAnimation& a, const Gui::Message& m) { a.visible_ = FlagOn(m); }},
        {"Active", [](LayeredAnimation& a, const Gui::Message& m) { a.active_ = FlagOn(m); }},
        {"BlackScreen", [](LayeredAnimation& a, const Gui::Message& m) { a.blackScreen_ = FlagOn(m); }},
        {"UploadResources", [](LayeredAnimation& a, const Gui::Message&) { a.Upload(); }},
        {"ReleaseResources", [](LayeredAnimation& a, const Gui::Message&) { a.Release(); }},
        {"Load",
         [](LayeredAnimation& a, const Gui::Message& m) {
             // A successful reload raises the library's generation, and Current finds the new
             // object on its next call. That object has been neither uploaded nor reset by then.
             if (SceneLibrary* library = a.Library()) {
                 library->Reload(m.Data());
             }
         }},
        {"Stop",
         [](LayeredAnimation& a, const Gui::Message&) {
             // The scene's own script may ask from inside its frame: the end waits for the frame.
             if (a.inFrame_) {
                 a.stopRequested_ = true;
             } else {
                 a.EndScene();
             }
         }},
    };
    kCommands.Run(*this, message);
}

Gui::Message LayeredAnimation::QueryState(const Gui::Message& message) {
    if (message.Is("Scene")) {
        Scene* scene = Current();
        return Gui::Message(name_, scene ? scene->Name() : std::string());
    }
    return Gui::Message();
}

// An unknown name or a null library leaves the widget with no scene, and no "End" is reported for
// the one that was playing.
void LayeredAnimation::Play(const std::string& name) {
    Scene* previous = Current();
    SceneLibrary* library = Library();
    Scene* next = library ? library->Find(name) : nullptr;
    // The scene that goes gives its pictures back; the new one asks for its own.
    if (previous && previous != next && previous->Uploaded()) {
        Core::ExcludedTime excluded(Core::KernelTimer());
        previous->ReleaseResources();
    }
    current_ = next;
    sceneName_ = next ? name : std::string();
    // Stored together with the pointer, so Current takes the pointer as fresh until the library
    // changes again.
    generation_ = library ? library->Generation() : 0;
    // Drops a stop that is still waiting: if "Play" follows a frame script's "Stop" within the
    // same frame, the new scene goes on.
    stopRequested_ = false;
    ResetScene();
}

void LayeredAnimation::ResetScene() {
    Scene* scene = Current();
    if (!scene) {
        return;
    }
    SceneRandom random(randomState_);
    scene->RestartEffects();
    // A failure here is logged by the library and the scene stays, unlike a failing frame
    // function, which ends it.
    if (SceneLibrary* library = Library(); library && !scene->ResetFunction().empty()) {
        library->CallScript(scene->ResetFunction());
    }
}

void LayeredAnimation::Upload() {
    if (Scene* scene = Current()) {
        Core::ExcludedTime excluded(Core::KernelTimer());
        scene->UploadResources();
    }
}

void LayeredAnimation::Release() {
    if (Scene* scene = Current()) {
        Core::ExcludedTime excluded(Core::KernelTimer());
        scene->ReleaseResources();
    }
}

// Release works through Current, so it comes before the pointer is cleared. The report comes last,
// when the widget already has no scene; a further call finds none and reports nothing.
void LayeredAnimation::EndScene() {
    stopRequested_ = false;
    if (!Current()) {
        return;
    }
    Release();
    current_ = nullptr;
    sceneName_.clear();
    PostReport("End");
}

// Clearing active_ holds a scene still; one that is hidden or covered by the black screen goes on
// moving and running its script.
void LayeredAnimation::Advance(float dt) {
    Scene* scene = Current();
    if (!scene || !active_) {
        return;
    }
    SceneRandom random(randomState_);
    scene->Advance(dt);
    SceneLibrary* library = Library();
    if (library && !scene->FrameFunction().empty()) {
        // While this is set, "Stop" just leaves a request, so the scene is not released under its
        // own running script.
        inFrame_ = true;
        const bool ran = library->CallScript(scene->FrameFunction(), dt);
        inFrame_ = false;
        // A broken frame function would fail on every frame: the error is logged once and
        // the scene ends, so the story goes on without it.
        if (!ran) {
            stopRequested_ = true;
        }
    }
    // The script may have started another scene by now, so the local pointer is not used past the
    // call; EndScene asks Current again.
    if (stopRequested_) {
        EndScene();
    }
}

void LayeredAnimation::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    const float x = float(absX_), y = float(absY_);
    const uint8_t alpha = color_.a;
    Scene* scene = Current();
    if (blackScreen_) {
        device->SetColor(Core::Color(0, 0, 0, alpha).Argb());
        Gui::DrawUntexturedRect(x, y - (kWindowHeight - 1), float(kWindowWidth), float(kWindowHeight));
    } else if (scene) {
        // Viewports count their top row from the top edge of the screen; the window's top row
        // is the row at y, as for the black screen and the frame (their lower edge at y - 424).
        device->BeginViewport(absX_, Core::kScreenHeight - 1 - absY_, kWindowWidth, kWindowHeight);
        // 510 / 300 and 425 / 250 are both 1.7, so the stretch keeps proportions: 100 scene units
        // cover 170 pixels either way.
        device->SetScreenSize(kSceneWidth, kSceneHeight);
        scene->Draw(*device);
        // The scene's viewport and scale have to be gone before the fade and the caption, which
        // are placed in screen coordinates.
        device->ResetViewport();
        device->RestoreTransforms();
    }
    // Drawn over the black screen as well, and even when there is no scene.
    if (fade_) {
        device->SetColor(Core::Color(255, 255, 255, alpha).Argb());
        device->BindTexture(*fade_.Get());
        device->DrawQuadUV(x, y - (kWindowHeight - 1), float(fade_->imageWidth), float(fade_->imageHeight),
                           fade_->MaxU(), fade_->MaxV());
    }
    if (scene && !blackScreen_ && !scene->Caption().empty()) {
        BeginColor();
        Gui::GuiFonts::DrawText(kCaptionFont, absX_ + textPosition_.x, absY_ + textPosition_.y,
                                Gui::ResolveText(scene->Caption()), 1.0f, 2);
    }
    // The colour stays set on the device and would tint whatever is drawn next.
    device->SetColor(0xFFFFFFFF);
}

} // namespace Screens
