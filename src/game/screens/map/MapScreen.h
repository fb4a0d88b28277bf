#pragma once

#include "core/Color.h"
#include "effects/ParticleEffect.h"
#include "effects/SplinePath.h"
#include "game/screens/map/MapLightPath.h"
#include "game/screens/map/MapTexts.h"
#include "gui/FrameDriver.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"
#include "resources/SheetAnimation.h"

#include <array>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Core {
class ControllerManager;
} // namespace Core

namespace Game {
class GameInfo;
struct MapLevel;
struct PlayerProfile;
} // namespace Game

namespace Gui {
class WidgetFactory;
} // namespace Gui

namespace Screens {

// A ripple on the map's sea: it grows and fades over its life while it drifts.
struct MapWave {
    float x = 0, y = 0;
    float phase = 0; // turns the sprite, so ripples do not all look alike
    float speed = 1; // drift, units per second
    float clock = 0; // 0..1 over the life; negative while waiting to start

    static constexpr float kLifeSpeed = 0.2f; // of the life per second
    // A ripple at (x, y) that starts after `delay` seconds, with a random phase and speed.
    static MapWave Make(float x, float y, float delay);
    void Update(float dt);
    bool Done() const { return clock >= 1.0f; }
    float Size() const;  // times the sprite's own size
    float Alpha() const; // 0..255
};

// The travel map between levels (widget type "Map"): the seven countries with a marker per
// level, the player's flag, the way travelled and the light running along it, a tooltip per
// level with the bonuses still to be found there, the artefact icon that leads to the shield,
// the cycle caption, and the three progress animations (the flag's journey, a country's
// progress destroyed, the end of a cycle). The player picks any level reached by clicking its
// marker. In editing mode markers are dragged and the level map is saved.
//
// It reads the level map and the active profile from the game's player data on every use, so
// the scripts and the level flow may change them at any time. Input the data cannot back
// (markers off the screen, a current level past the map's end, a missing texts file) is
// logged and skipped, never fatal, and never changes the player's progress.
class MapScreen : public Gui::Widget {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr float kPickRadius = 10.0f;  // a marker takes the pointer this near
    static constexpr float kFlagSnap = 5.0f;     // a shorter way than this is not travelled
    static constexpr float kTooltipDelay = 0.3f; // hover time before a level's tooltip
    static constexpr int kArtefactX = 60;        // the artefact icon's place
    static constexpr int kArtefactY = 470;
    static constexpr int kArtefactHidden = -500;  // its x before the first country is done
    static constexpr float kTipShownFor = 7.0f;   // the artefact tip counts as seen after this
    static constexpr size_t kStarredMarkers = 77; // markers past these get no star from the light
    static constexpr int kShtukaFrames = 11;
    static constexpr float kTitleX = 375.0f; // the title of later cycles, centred here
    static constexpr float kTitleY = 278.0f;
    static constexpr int kCountryColours = 7;

    // Country colours 1..7 (index 0..6), used to tint the map's effects.
    static const Core::Color& CountryColour(int countryIndex);

    MapScreen(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests); the rest comes from the services.
    MapScreen(std::string name, Core::ControllerManager& controllers, bool editor = false);
    ~MapScreen() override;

    bool MouseDown(const Core::Point& point) override;
    void MouseUp(const Core::Point& point) override;
    void MouseMove(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Gui::Message& message) override;

    // One frame of the map's own clocks (the "MapLight" updater calls it); `layerActive` says
    // whether the map's layer is the one the player sees and uses.
    void Advance(float dt, bool layerActive);

    // --- The markers, flattened in map order (country by country, level by level). ---
    struct Marker {
        int stage = 0; // 0-based
        int level = 0; // 0-based
        bool onScreen = true;
    };
    const std::vector<Marker>& Markers() const { return markers_; }
    // The flat index of a (0-based) country and level, or -1.
    int MarkerIndex(int stageIndex, int levelIndex) const;
    Core::Point MarkerPosition(int index) const;
    // The last marker in map order within kPickRadius of the point, or -1; with `reachedOnly`
    // only markers of levels the player has reached count.
    int MarkerAt(const Core::Point& point, bool reachedOnly) const;
    bool IsReached(int index) const;
    // The current level's and the furthest level's markers, or -1.
    int CurrentMarker() const;
    int FurthestMarker() const;

    // --- State, for the scripts' tests and the controllers. ---
    struct FlagState {
        float x = 0, y = 0, z = 0;
        float alpha = 255;
    };
    const FlagState& Flag() const { return flag_; }
    bool FlagMoverEnabled() const { return flagMoverEnabled_; }
    int HoveredMarker() const { return hovered_; }
    float HoverTime() const { return hoverTime_; }
    bool ArtefactHovered() const { return artefactHovered_; }
    bool ArtefactPressed() const { return artefactPressed_; }
    int ArtefactIconX() const;
    bool ArtefactTipShown() const { return tipShown_; }
    float ArtefactTipClock() const { return tipClock_; }
    const TextView& Texts() const { return textView_; }
    const LevelTexts& LevelTextTable() const { return levelTexts_; }
    const MapLightPath& LightPath() const { return lightPath_; }
    const std::vector<Core::Point>& DestroyPath() const { return destroyPath_; }
    const std::vector<float>& DestroyAlpha() const { return destroyAlpha_; }
    float MarkerFade(int index) const;
    const std::vector<MapWave>& Waves() const { return waves_; }
    float PlatePop() const { return platePop_; }
    float TitleScale() const { return titleScale_; }
    float TitleAlpha() const { return titleAlpha_; }
    bool Editor() const { return editor_; }
    int DraggedMarker() const { return dragged_; }
    // Whether a progress animation (flag journey, destroyed progress, end of cycle) runs.
    bool Animating() const;

    // The tooltip box of a level for the pointer at `at`: its rectangle (lower-left corner,
    // size) and the remaining bonuses per slot 0..4.
    struct Tooltip {
        float x = 0, y = 0, w = 0, h = 0;
        std::array<int, 5> remaining{};
        // The text resource shown in place of icons when none remain, or null.
        const char* note = nullptr;
    };
    Tooltip LevelTooltip(int index, const Core::Point& at) const;

private:
    friend class FlagMover;
    friend class DestroyCountryProgress;
    friend class VoyageEndTitle;
    friend class CycleFinishing;

    void Init();
    void LoadResources();
    void RegisterArtefactFrames();
    // The frame update: the map advances, shown or not as its layer is on top.
    void FrameUpdate(float dt);
    void BuildMarkers();
    Game::GameInfo* Info() const;
    const Game::PlayerProfile& Profile() const;
    const Game::MapLevel* LevelAt(int index) const;

    // Messages.
    void ShowArtefactTip();
    void StartZephyra();
    void StartDestroyCountryProgress();
    void InitAboutText();
    void MoveFlag();
    void InitFlagPos();
    void PushLevelText(int index);
    // "map story S L" in the input trace: the level whose story the side panel turns to.
    void TraceStory(int index) const;
    const Gui::TextBlock* TextOf(int index) const;
    // Ends a running flag mover at once (a press, or a new journey).
    void StopFlagMover();
    // Where the current level's marker is: false (and the flag hidden) when there is none.
    bool PutFlagOnCurrent();
    void AddEffectAt(const std::string& name, float x, float y, const Core::Color* tint);
    void PlaySample(const std::string& name) const;

    // The light path's frame.
    void AdvanceLight(float dt, bool layerActive);
    void PlaceLight(int marker);
    void StopLight();
    void AdvanceWaves(float dt);
    void AdvanceTip(float dt, bool layerActive);

    // Drawing.
    void DrawSea() const;
    void DrawMarkers() const;
    void DrawFurthest() const;
    void DrawDestroyPath() const;
    void DrawHalo() const;
    void DrawPlates() const;
    void DrawFlag() const;
    void DrawCycle() const;
    void DrawArtefact() const;
    void DrawTitle() const;
    void DrawLevelTooltip() const;
    void DrawArtefactTip() const;
    void DrawCell(float cx, float cy, float size, float u0, float v0, float du, float dv) const;

    Core::ControllerManager* controllers_ = nullptr;
    std::shared_ptr<MapScreen*> link_;
    Gui::FrameLink frames_;
    bool editor_ = false;
    int cycleX_ = 0, cycleY_ = 0;

    // Resources.
    Gui::TextureRef wayPoints_, flagTexture_, plates_, platesOff_, artLight_, title_, seaName_, wave_, water_,
        earth_, squares_, littleBonus_;
    std::array<Render::PaddedTexture*, kShtukaFrames> shtuka_{};
    Resources::SheetAnimation maxLevelAnimation_;
    bool hasMaxLevelAnimation_ = false;

    LevelTexts levelTexts_;
    TextView textView_;
    std::vector<Marker> markers_;
    std::vector<bool> starred_; // markers that get a star when the light reaches them
    size_t mapStages_ = 0;      // the level map's shape the markers were built for
    size_t mapLevels_ = 0;

    FlagState flag_;
    bool flagMoverEnabled_ = false;
    int flagJourney_ = 0; // a new journey ends the one before

    Core::Point pointer_;
    int hovered_ = -1;
    float hoverTime_ = 0;
    bool artefactHovered_ = false;
    bool artefactPressed_ = false;
    bool mousePressed_ = false;
    bool tipShown_ = false;
    float tipClock_ = 0;

    MapLightPath lightPath_;
    MapLightPath::Step lightStep_;
    Effects::EffectHandle light_;
    bool wasInactive_ = true;
    int lastStage_ = -1, lastLevel_ = -1;

    std::vector<Core::Point> destroyPath_;
    std::vector<float> destroyAlpha_;
    std::vector<float> markerFade_;
    bool destroying_ = false;
    bool cycleFinishing_ = false;

    std::vector<MapWave> waves_;
    float waveSpawnClock_ = 0;
    float platePop_ = 1.0f;
    int plateStage_ = -1;
    float titleScale_ = 1.0f;
    float titleAlpha_ = 255.0f;

    int dragged_ = -1;
    float clock_ = 0;      // drawing clock (pulses, the artefact's frames)
    float waterClock_ = 0; // wraps at 1
    mutable bool warnedCurrent_ = false;

    // Texts drawn every frame, made again only when they change.
    mutable int captionCycle_ = -1;
    mutable std::string caption_;
    mutable int tooltipMarker_ = -1;
    mutable std::string tooltipTitle_;
    mutable float tooltipTitleWidth_ = 0;
};

} // namespace Screens
