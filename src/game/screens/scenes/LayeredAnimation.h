#pragma once

#include "gui/FrameDriver.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Core {
class ControllerManager;
}
namespace Gui {
class WidgetFactory;
}

namespace Screens {

class Scene;
class SceneLibrary;

// Plays one scene of the scene library in a 510 x 425 window whose top-left corner is the
// widget's position; the scene draws in 300 x 250 units stretched over the window.
//
// Messages: "Play" (data: scene name), "Reset", "Visible", "Active", "BlackScreen" (integer
// parameter > 0 for on), "UploadResources", "ReleaseResources", "Load" (data: scene name),
// and "Stop", which ends the scene. A scene that ends (by "Stop" or a failing script) gives
// its resources back and the widget reports "End"; a press on the window reports "press".
class LayeredAnimation : public Gui::Widget {
public:
    static constexpr int kWindowWidth = 510;
    static constexpr int kWindowHeight = 425;
    static constexpr int kSceneWidth = 300;
    static constexpr int kSceneHeight = 250;
    static constexpr const char* kFadeTexture = "#ANIMATION_FADE";

    LayeredAnimation(std::string name, const pugi::xml_node& element);
    // With an explicit library and controller manager (tests); either may be null.
    LayeredAnimation(std::string name, SceneLibrary* library, Core::ControllerManager* controllers);
    ~LayeredAnimation() override;

    bool MouseDown(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Gui::Message& message) override;
    // "Scene": the current scene's name as data (empty for none).
    Gui::Message QueryState(const Gui::Message& message) override;

    // One frame of the current scene: its objects move, then its frame function runs.
    void Advance(float dt);

    Scene* Current();
    bool Active() const { return active_; }
    bool BlackScreen() const { return blackScreen_; }
    const Core::Point& TextPosition() const { return textPosition_; }

private:
    void Init();
    void Play(const std::string& scene);
    void ResetScene();
    void Upload();
    void Release();
    void EndScene();
    SceneLibrary* Library() const;

    SceneLibrary* library_ = nullptr;
    bool ownLibraryLookup_ = true;
    Core::ControllerManager* controllers_ = nullptr;
    Gui::FrameLink frames_;
    std::string sceneName_;
    Scene* current_ = nullptr;
    unsigned generation_ = 0;
    Core::Point textPosition_;
    Gui::TextureRef fade_;
    bool active_ = true;
    bool blackScreen_ = false;
    bool inFrame_ = false;
    bool stopRequested_ = false;
    uint32_t randomState_ = 20261214u; // the scenes' own random sequence
};

} // namespace Screens
