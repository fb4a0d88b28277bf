#pragma once

#include "effects/SplinePath.h"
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

namespace Render {
class RenderDevice;
}

namespace Screens {

// The view from a ship's deck: through a window on the right of the screen the sea and
// drifting clouds, two swaying ropes and the rigging, and in front a sail billowing in a
// travelling wave. Random splines drive the motion, so it never repeats exactly.
class ShipDeckView : public Gui::Widget {
public:
    static constexpr int kClouds = 15;
    static constexpr int kWaterSplines = 6;
    static constexpr int kSailCells = 8;
    // The window: 510 x 566 units, its top-left corner 282 from the left and 8 from the top.
    static constexpr int kWindowX = 282, kWindowTop = 8, kWindowW = 510, kWindowH = 566;

    struct Cloud {
        float x = 0, y = 0, speed = 0;
    };
    struct Sway {
        Effects::SplinePath path;
        float phase = 0;
        float lastKey = 0;
    };

    ShipDeckView(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    explicit ShipDeckView(std::string name, Core::ControllerManager& controllers);
    ~ShipDeckView() override;

    void Draw() override;
    void Update(float dt);

    float Clock() const { return t_; }
    void SetClock(float t) { t_ = t; }
    const Cloud& CloudAt(int i) const { return clouds_[size_t(i)]; }
    void SetCloud(int i, const Cloud& cloud) { clouds_[size_t(i)] = cloud; }
    const Sway& SwayA() const { return swayA_; }
    const Sway& SwayB() const { return swayB_; }
    // Where the sail's grid point (i, j) lies at the current clock, in screen units.
    void SailPoint(int i, int j, float& x, float& y) const;
    // The sail's grey at a grid point.
    int SailGrey(int i, int j) const;

private:
    void Init(Core::ControllerManager* controllers);
    static void StartCloud(Cloud& cloud, bool fresh);
    static void AdvanceSway(Sway& sway, float dt, float low);
    void DrawSea(Render::RenderDevice& device);
    void DrawStrip(Render::RenderDevice& device, float a, float b, float c);
    void DrawClouds(Render::RenderDevice& device);
    void DrawRopes(Render::RenderDevice& device);
    void DrawRigging(Render::RenderDevice& device);
    void DrawSail(Render::RenderDevice& device);

    float t_ = 0;
    Sway swayA_, swayB_;
    std::array<Effects::SplinePath, kWaterSplines> water_;
    std::array<Cloud, kClouds> clouds_;
    Gui::TextureRef sail_, ropes_, rigging_, cloud_, sea_;
    Gui::FrameLink frames_;
};

} // namespace Screens
