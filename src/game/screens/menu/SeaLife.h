#pragma once

#include "core/Color.h"
#include "core/Vector3.h"
#include "effects/ParticleEffect.h"
#include "effects/SplinePath.h"
#include "game/screens/common/MenuFish.h"
#include "render/Vertex.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Render {
class RenderDevice;
struct PaddedTexture;
} // namespace Render

namespace Screens {

// The sea behind the main menu: the colonnade in shifting light, the swaying seaweed, the small
// fishes, the large one with its bubbles and the school that follows its tracks, and the mask
// over their edges.
class SeaLife {
public:
    // A strand of seaweed: an upright strip cut into rows that a wave runs up.
    struct Seaweed {
        float x = 0, y = 0; // the middle of its root
        float width = 128, height = 128;
        int count = 50;
        float timeScale = 1;
        float phase = 0;
        Effects::SplinePath sway;
    };

    // A fish of the school: it keeps a place of its own in the school (an offset and a lag
    // along the track) and blends over to a new track when the school switches.
    struct SchoolFish {
        Core::Vector3 offset;
        float lag = 0;
        float size = 0.3f;
        int kind = 0;
        float tailPhase = 0;
        float tailRate = 3;
        Core::Color tint;
        Core::Vector3 position, direction{1, 0, 0};
        Core::Vector3 from; // where it was when the school switched tracks
    };

    struct FishTrack {
        std::vector<FishKey> keys;
        int numFishes = 120;
        float timeScale = 1;
    };

    // The colonnade, seaweed and mask pictures, and the fish kinds.
    void LoadPictures();
    // The seaweed ("Wave"), the school's tracks ("FishTrack") and the number of small fishes of
    // the menu's effects file; `file` names it in error records.
    void Read(const pugi::xml_node& root, const std::string& file);
    // Every fish at once, spread over the sea, so the first frame is full.
    void Start();
    // The bubbles follow the large fish's mouth.
    void SetBubbles(Effects::ParticleEffect* bubbles) { bubbles_ = Effects::EffectHandle(bubbles); }

    void Update(float dt);
    // `colour` is the widget's.
    void Draw(Render::RenderDevice& device, const Core::Color& colour);

    const std::vector<MenuFish>& Fishes() const { return fishes_; }
    const MenuFish& LargeFish() const { return largeFish_; }
    const std::vector<SchoolFish>& School() const { return school_; }
    const std::vector<Seaweed>& Strands() const { return strands_; }
    const std::vector<FishTrack>& Tracks() const { return tracks_; }
    int CurrentTrack() const { return track_; }
    const Core::Color& ColonnadeTint() const { return colonnade_; }
    const FishKinds& Kinds() const { return kinds_; }

private:
    void UpdateFishes(float dt);
    void UpdateSchool(float dt);
    void StartSchoolTrack(int track);
    void UpdateDecorations(float dt);
    void DrawColonnade(Render::RenderDevice& device, const Core::Color& colour);
    void DrawSeaweed(Render::RenderDevice& device, const Core::Color& colour);
    void DrawFishes(Render::RenderDevice& device);

    int numOfFishes_ = 0;
    std::vector<MenuFish> fishes_;
    MenuFish largeFish_;
    int largeKind_ = -1;
    Effects::EffectHandle bubbles_;
    std::vector<FishTrack> tracks_;
    std::vector<SchoolFish> school_;
    int track_ = -1;
    float trackProgress_ = 0; // segments along the current track
    float trackClock_ = 0;
    float trackSwitch_ = 0;
    float schoolBlend_ = 1;
    std::vector<Seaweed> strands_;
    std::vector<Render::Vertex> strip_; // one strand's vertices, reused
    FishKinds kinds_;

    Render::PaddedTexture* mask_ = nullptr;
    Render::PaddedTexture* colonnadeTexture_ = nullptr;
    Render::PaddedTexture* seaweed_ = nullptr;
    Core::Color colonnade_;
    Core::Color colonnadeFrom_, colonnadeTo_;
    float colonnadeClock_ = 0;
    float colonnadeTime_ = 1;
};

} // namespace Screens
