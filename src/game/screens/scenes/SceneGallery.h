#pragma once

#include "gui/FrameDriver.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <array>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Core {
class ControllerManager;
}
namespace Game {
class GameInfo;
}
namespace Gui {
class WidgetFactory;
}

namespace Screens {

class SceneLibrary;

// The scene gallery: the opening scene and the scene of each country, one row each, with the
// chosen one's picture beside the list. Scenes of countries the player has not yet left stay
// locked, each saying in which country its scene is reached. A click chooses a row; once its highlight has
// fully risen the gallery posts (scene name, "press", 1 when the scene may be played, else 0).
class SceneGallery : public Gui::Widget {
public:
    static constexpr int kItems = 8;
    static constexpr float kHighlightSpeed = 2.0f;
    static constexpr int kRowX = 30, kRowTop = 130, kRowStep = 56, kRowWidth = 300, kRowHeight = 52;
    static constexpr int kCaptionX = 100; // the middle of the captions above the list
    // A row's name, from the row's left; a locked row's name and the caption under it that says
    // where its scene is reached, from the row's bottom.
    static constexpr int kNameX = 76, kLockedNameY = 34, kLockedCaptionY = 14;
    static constexpr int kPictureX = 360, kPictureTop = 150, kPictureWidth = 400, kPictureHeight = 300;
    // The scene of item i: the opening, then the countries in playing order.
    static const char* SceneName(int item);

    SceneGallery(std::string name, const pugi::xml_node& element);
    // With explicit player data, scenes and controller manager (tests); any may be null.
    SceneGallery(std::string name, const Game::GameInfo* gameInfo, const SceneLibrary* scenes,
                 Core::ControllerManager* controllers);
    ~SceneGallery() override;

    bool MouseDown(const Core::Point& point) override;
    void Draw() override;
    // "Refresh": reads the player's progress again and loads the pictures and captions.
    void AcceptMessage(const Gui::Message& message) override;

    // How many items the active player may play (the first ones).
    int UnlockedCount() const;
    // Whether the scene file has the item's scene: rows without one are not shown.
    bool Listed(int item) const;
    bool Playable(int item) const { return Listed(item) && item < UnlockedCount(); }
    // Chooses an item as a click on its row does.
    void Click(int item);
    void Advance(float dt);
    int Selected() const { return selected_; }
    float Highlight(int item) const { return highlight_[size_t(item)]; }
    // The row under a point, or -1.
    int ItemAt(const Core::Point& point) const;

private:
    void Init();
    void LoadPictures();
    void ReadCaptions();
    const Game::GameInfo* Info() const;
    const SceneLibrary* Library() const;

    const Game::GameInfo* gameInfo_ = nullptr;
    const SceneLibrary* scenes_ = nullptr;
    bool ownLookup_ = true;
    Core::ControllerManager* controllers_ = nullptr;
    Gui::FrameLink frames_;
    std::array<float, kItems> highlight_{};
    int selected_ = 0;
    bool clicked_ = false;
    std::array<Gui::TextureRef, kItems> big_, small_, rows_;
    std::array<std::string, kItems> lockedCaptions_;
    Gui::TextureRef activeUp_, activeShadow_, disableShadow_, disableLastShadow_, locked_, fade_;
};

} // namespace Screens
