#pragma once

#include "core/Color.h"
#include "gui/WidgetTexture.h"

#include <array>
#include <cstdint>
#include <pugixml.hpp>
#include <string>

namespace Gui {
class Widget;
}
namespace Render {
class RenderDevice;
}

namespace Screens {

// The country gems of the main menu, one per country the active player has left: they burst
// one after another at the end of a voyage ("GemEffect") and fly in after progress
// ("SyncGems"); the seventh glows from the second voyage on.
class MenuGems {
public:
    static constexpr int kCount = 7;

    struct Gem {
        float x = 0, y = 0; // lower-left corner, y upwards
        Core::Color colour;
        Gui::TextureRef texture;
        bool burst = false; // its burst of the gem effect has started
        bool set = false;   // its flight of the gem sync has started
    };

    // The glow pictures of the gems' rays.
    void LoadGlows();
    // The "Gem" elements of the menu's effects file; `file` names it in error records.
    void Read(const pugi::xml_node& root, const std::string& file);
    // The gem pictures the effects file names, read quietly (the menu's backdrop reports
    // what is wrong with the file); empty names where it gives none.
    static std::array<std::string, kCount> PictureNames(const std::string& file);

    void StartBurst();
    void StartSync();
    void EndEffects();
    void EndSync();

    // The bursts and flights, with their sounds and effects on the owning widget.
    void Update(float dt, Gui::Widget& owner);
    // `alpha` is the widget's; `clock` the menu's running time (the glow's pulse).
    void Draw(Render::RenderDevice& device, uint8_t alpha, float clock) const;

    // How many gems a drawing pass shows at rest (the active player's gem count).
    static int RestingGems();
    // The gem's alpha in this frame, 0 when it is not drawn.
    float Alpha(int gem) const;
    // The alpha of the fly-in glow over a new gem, 0 when there is none.
    float SyncGlow(int gem) const;

    const std::array<Gem, kCount>& All() const { return gems_; }
    bool BurstOn() const { return burst_; }
    float BurstClock() const { return burstClock_; }
    bool SyncOn() const { return sync_; }
    int SyncFirst() const { return syncFirst_; }
    int SyncCount() const { return syncCount_; }
    float SyncClock() const { return syncClock_; }

private:
    // Keeps how many gems the player has now, so the next menu shows them at rest.
    static void StoreGemCount();

    std::array<Gem, kCount> gems_;
    bool burst_ = false;
    float burstClock_ = 0;
    bool sync_ = false;
    int syncFirst_ = 0;
    int syncCount_ = 0;
    float syncClock_ = 0;
    Gui::TextureRef ray_, ray1_, ray2_;
};

} // namespace Screens
