#pragma once

#include "core/Color.h"
#include "core/Point.h"
#include "game/screens/common/MenuFish.h"
#include "gui/FrameDriver.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <array>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Core {
class ControllerManager;
}

namespace Gui {
struct TextBlock;
}

namespace Render {
struct PaddedTexture;
}

namespace Screens {

// A colour and a brightness that drift from one random target to the next, each leg lasting
// 0.5 to 1.8 seconds: the credits' arch glows with two of these.
class GlowChannel {
public:
    GlowChannel();
    void Update(float dt);
    float Value() const;
    Core::Color Colour() const;

private:
    void NextLeg();

    float fromValue_ = 0, toValue_ = 0;
    Core::Color fromColour_, toColour_;
    float legTime_ = 1, clock_ = 0;
};

// The credits: a text and logos rolling up through a window of the screen, again and again,
// with a school of fishes swimming behind and two rainbows either side. The roll offset is
// from + (to - from) x clock / time, and the clock starts over when it reaches "time".
class Credits : public Gui::Widget {
public:
    static constexpr int kFishes = 15;
    // Credit fishes are drawn larger than the menu's: 0.8 of a full-size fish per unit of size.
    static constexpr float kFishSizeFactor = 0.8f;

    Credits(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    Credits(std::string name, const pugi::xml_node& element, Core::ControllerManager& controllers);
    ~Credits() override;

    void Draw() override;
    void Update(float dt);

    int RollOffset() const;
    float Clock() const { return clock_; }
    float Time() const { return time_; }
    const Core::Point& TextPosition() const { return textPosition_; }
    const std::vector<MenuFish>& Fishes() const { return fishes_; }
    const GlowChannel& Glow(int i) const { return glow_[size_t(i)]; }

private:
    struct Logo {
        std::unique_ptr<Render::PaddedTexture> texture;
        int x = 0, y = 0;
    };

    void Init(const pugi::xml_node& element, Core::ControllerManager* controllers);
    static void StartFish(MenuFish& fish);
    void DrawFishes(Render::RenderDevice& device);
    void DrawRoll(Render::RenderDevice& device);
    void DrawArch(Render::RenderDevice& device);

    int rollWidth_ = 0, rollHeight_ = 0;
    float time_ = 1;
    int from_ = 0, to_ = 0;
    Core::Point textPosition_;
    std::vector<Logo> logos_;
    const Gui::TextBlock* text_ = nullptr;
    std::vector<MenuFish> fishes_;
    FishKinds kinds_;
    std::array<GlowChannel, 2> glow_;
    float clock_ = 0;
    Gui::TextureRef firstPlane_;
    Gui::TextureRef arcMask_;
    Gui::FrameLink frames_;
};

} // namespace Screens
