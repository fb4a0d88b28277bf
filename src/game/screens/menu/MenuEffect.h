#pragma once

#include "core/Color.h"
#include "effects/ParticleEffect.h"
#include "effects/SplinePath.h"
#include "game/screens/menu/MenuFish.h"
#include "gui/FrameDriver.h"
#include "gui/TextEffectDocument.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"
#include "render/Vertex.h"

#include <array>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Core {
class ControllerManager;
}
namespace Render {
class RenderDevice;
struct PaddedTexture;
} // namespace Render

namespace Screens {

// The living main menu: the sea with its swaying seaweed, the colonnade in shifting light and
// the fishes; the country gems of the active player, which burst at the end of a journey and
// fly in after progress; the high-score panel that slides in now and then with its burning
// texts; and the state of the screensaver tip that "SaverTooltip" draws. One per menu layer;
// the other menu widgets reach it through Current().
class MenuEffect : public Gui::Widget {
public:
    static constexpr int kGems = 7;
    static constexpr const char* kEffectsFile = "MenuEffects.xml";
    static constexpr const char* kHiScoresFile = "HiScoresEffects.xml";
    static constexpr int kHiScoreLines = 10;

    // High-score panel timing, seconds.
    static constexpr float kPanelWait = 30;
    static constexpr float kPanelSlide = 1;
    static constexpr float kPanelShow = 10;

    // Saver tip timing, seconds.
    static constexpr float kTipAppear = 1;
    static constexpr float kTipSeenFrom = 7;
    static constexpr float kTipLeave = 10.5f;
    static constexpr float kTipEnd = 11;

    struct Gem {
        float x = 0, y = 0; // lower-left corner, y upwards
        Core::Color colour;
        Gui::TextureRef texture;
        bool burst = false; // its burst of the gem effect has started
        bool set = false;   // its flight of the gem sync has started
    };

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

    MenuEffect(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    MenuEffect(std::string name, Core::ControllerManager& controllers);
    ~MenuEffect() override;

    // The menu's effect widget while one exists.
    static MenuEffect* Current();

    bool MouseDown(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Gui::Message& message) override;

    // Everything that moves, by dt; called by the widget's controller once per frame.
    void Update(float dt);

    // How many gems a drawing pass shows at rest (the active player's gem count).
    int RestingGems() const;
    // The gem's alpha in this frame, 0 when it is not drawn.
    float GemAlpha(int gem) const;
    // The alpha of the fly-in glow over a new gem, 0 when there is none.
    float SyncGlow(int gem) const;

    const std::array<Gem, kGems>& Gems() const { return gems_; }
    bool GemEffectOn() const { return gemEffect_; }
    float GemEffectClock() const { return gemClock_; }
    bool SyncOn() const { return sync_; }
    int SyncFirst() const { return syncFirst_; }
    int SyncCount() const { return syncCount_; }
    float SyncClock() const { return syncClock_; }

    int PanelState() const { return panelState_; }
    float PanelClock() const { return panelClock_; }
    bool Ticking() const { return ticking_; }
    // Where the panel's top-left corner is now (x, y upwards), and whether it is drawn.
    bool PanelPlace(float& x, float& top) const;
    const Gui::TextEffectDocument& HiScores() const { return hiScores_; }
    const std::string& HiScoreText(const std::string& item) const;

    bool TipShown() const { return tipShown_; }
    float TipClock() const { return tipClock_; }

    const std::vector<MenuFish>& Fishes() const { return fishes_; }
    const MenuFish& LargeFish() const { return largeFish_; }
    const std::vector<SchoolFish>& School() const { return school_; }
    const std::vector<Seaweed>& Strands() const { return strands_; }
    const std::vector<FishTrack>& Tracks() const { return tracks_; }
    int CurrentTrack() const { return track_; }
    const Core::Color& ColonnadeTint() const { return colonnade_; }
    const FishKinds& Kinds() const { return kinds_; }

private:
    void Init(Core::ControllerManager* controllers);
    void ReadEffects();
    void ReadHiScores();

    void SetTicking(bool on);
    // The name as the panel's line shows it: cut short where it would run into the score.
    std::string FittedName(const std::string& name, const std::string& number) const;
    void StartGemEffect();
    void SyncGems();
    void EndGemEffects();
    void EndSyncGems();
    void StoreGemCount();

    void UpdateGems(float dt);
    void UpdatePanel(float dt);
    void FillHiScores();
    void UpdateTip(float dt);
    void UpdateFishes(float dt);
    void UpdateSchool(float dt);
    void StartSchoolTrack(int track);
    void UpdateDecorations(float dt);

    void DrawColonnade(Render::RenderDevice& device);
    void DrawSeaweed(Render::RenderDevice& device);
    void DrawFishes(Render::RenderDevice& device);
    void DrawGems(Render::RenderDevice& device);
    void DrawPanel(Render::RenderDevice& device);

    Core::ControllerManager* controllers_ = nullptr;
    Gui::FrameLink frames_;

    std::array<Gem, kGems> gems_;
    bool gemEffect_ = false;
    float gemClock_ = 0;
    bool sync_ = false;
    int syncFirst_ = 0;
    int syncCount_ = 0;
    float syncClock_ = 0;

    bool tipShown_ = false;
    float tipClock_ = 0;

    int panelState_ = 0;
    float panelClock_ = 0;
    bool ticking_ = false;
    Gui::TextEffectDocument hiScores_;
    Gui::TextureRef panel_;
    Effects::SplinePath slide_;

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

    Gui::TextureRef ray_, ray1_, ray2_;
    float clock_ = 0;
};

} // namespace Screens
