#pragma once

#include "core/Color.h"
#include "game/screens/shield/ShieldData.h"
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
class WidgetFactory;
}
namespace Render {
class RenderDevice;
struct PaddedTexture;
} // namespace Render

namespace Screens {

// The artefact shield: seven places on a shield, one per country, each with a gem that lights
// when the country's artefact has been earned. It plays the acceptance of a new artefact, and
// answers the pointer over an earned artefact with its sound, its picture and its text on a
// parchment. The widget covers the screen; the shield itself is its layer's background.
class Shield : public Gui::Widget {
public:
    static constexpr int kSlots = kShieldSlots;
    static constexpr const char* kTextsFile = kShieldTextsFile;
    static constexpr const char* kDataFile = kShieldDataFile;
    static constexpr const char* kRayGemFile = kShieldRayGemFile;
    static constexpr int kPanelWidth = 330;
    static constexpr int kPanelHeight = 512;

    using Slot = ShieldSlot;
    using RayGem = ShieldRayGem;
    using LightPath = ShieldLightPath;
    using Bolt = ShieldBolt;

    Shield(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    Shield(std::string name, Core::ControllerManager& controllers);
    ~Shield() override;

    bool MouseDown(const Core::Point& point) override;
    void MouseMove(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Gui::Message& message) override;

    // The frame update ShieldController runs.
    void Update(float dt);

    // Slot names in slot order: Gold, Sky, Sun, Water, Weapon, Grass, Fire.
    static const char* SlotName(int slot) { return ShieldSlotName(slot); }
    // The number the placed slots follow: the active maxStage, 8 from the second cycle on.
    static int StageLimit();

    const Slot& SlotAt(int slot) const { return slots_[size_t(slot)]; }
    Slot& SlotAt(int slot) { return slots_[size_t(slot)]; }
    const std::vector<LightPath>& LightPaths() const { return paths_; }
    const std::vector<Bolt>& Bolts() const { return bolts_; }
    const std::array<RayGem, kSlots>& RayGems() const { return rayGems_; }
    int TakenSlot() const { return taken_; }
    int HoveredSlot() const { return hovered_; }
    int ShownSlot() const { return shown_; }
    bool PointingEnabled() const { return pointing_; }
    void SetPointingEnabled(bool on) { pointing_ = on; }
    float PanelAlpha() const { return panelAlpha_; }
    float FlashAlpha() const { return flash_; }
    void SetFlashAlpha(float alpha) { flash_ = alpha; }
    bool FadingIn() const { return fadeIn_; }
    float FadeClock() const { return fadeClock_; }
    int AcceptedSlot() const { return accepting_; }
    float AcceptClock() const { return acceptClock_; }
    bool WonderOn() const { return wonder_; }
    int WonderGem() const { return wonderGem_; }
    float ScreenClock() const { return screenClock_; }

private:
    void Init(Core::ControllerManager* controllers);

    void Reset() override;
    void AcceptArtefact(const Gui::Message& message);
    void StartFlightFromField(int slot);
    void UpdatePaths(float dt, int limit);
    void UpdateLightning();
    void UpdatePanel(float dt);
    void FinishAcceptance();

    void DrawArtefacts(Render::RenderDevice& device);
    void DrawGems(Render::RenderDevice& device);
    void DrawGemLights(Render::RenderDevice& device, int limit);
    void DrawPathLights(Render::RenderDevice& device);
    void DrawRays(Render::RenderDevice& device, const RayGem& gem, float strength, float spin);
    void DrawPanel(Render::RenderDevice& device, int slot, float alpha);
    void DrawText(int slot, float alpha);

    Core::ControllerManager* controllers_ = nullptr;
    std::shared_ptr<Shield*> link_;
    Gui::FrameLink frames_;
    std::array<Slot, kSlots> slots_;
    std::array<RayGem, kSlots> rayGems_;
    std::vector<LightPath> paths_;
    std::vector<Bolt> bolts_;

    Gui::TextureRef flashTexture_;
    Gui::TextureRef pergament_;
    Gui::TextureRef ray_;
    Gui::TextureRef ray1_;
    Gui::TextureRef ray2_;
    Gui::TextureRef lightSprite_;

    Core::Point pointer_;
    int taken_ = -1;
    int hovered_ = -1;
    int shown_ = -1;
    bool pointing_ = true;
    float panelAlpha_ = 0;
    bool fadeIn_ = false;
    float fadeClock_ = 1;
    float flash_ = 0;
    int accepting_ = -1;
    float acceptClock_ = 0;
    bool fullGlowStarted_ = false;
    bool wonder_ = false;
    float wonderFade_ = 0;
    float wonderClock_ = 0;
    int wonderGem_ = 0;
    int wonderPrevious_ = 0;
    float flickerClock_ = 0;
    float flicker_ = 0;
    float screenClock_ = 0;
    bool wonderSoundArmed_ = true;
};

} // namespace Screens
