/*
 * Runs the travel map: it turns the level map into a flat list of markers, answers the mouse,
 * places the flag and keeps the clocks of the waves, tip, light and country plate. Marker indices
 * count from 0 in map order and are shared by markers_, starred_, markerFade_ and the light path,
 * so BuildMarkers rebuilds them together. Control arrives through the mouse handlers, through
 * messages looked up in a command table, and through Advance once a frame. Longer animations go to
 * controllers that write back into this object through link_, and a raised flagJourney_ tells an
 * older flag mover to let go.
 */
#include "game/screens/map/MapScreen.h"

#include "core/ControllerManager.h"
#include "core/EventTrace.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Services.h"
#include "game/screens/map/MapControllers.h"
#include "game/state/GameInfo.h"
#include "game/state/LevelChoice.h"
#include "gui/CommandTable.h"
#include "gui/CursorSet.h"
#include "gui/GUIManager.h"
#include "gui/Layer.h"
#include "gui/MessageQueue.h"
#include "gui/ScreenStack.h"
#include "gui/TooltipFrame.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Screens {

namespace {

constexpr float kPi = 3.14159265f;

const Core::Color kColours[MapScreen::kCountryColours] = {
    Core::Color(234, 240, 17), Core::Color(74, 89, 222), Core::Color(255, 255, 84), Core::Color(83, 255, 255),
    Core::Color(205, 51, 216), Core::Color(71, 225, 68), Core::Color(255, 132, 0)};

// The artefact icon's outline, from the icon's place.
constexpr float kArtefactOutline[5][2] = {{41, 5}, {59, 50}, {36, 71}, {7, 64}, {0, 34}};

// The sea the waves and the water are drawn over.
constexpr float kSeaX = 40.0f;
constexpr float kSeaW = 600.0f;
constexpr float kWaterSpeed = 0.02f; // of the water's tile per second

// Ripples on the open sea: one now and then, a few at once.
constexpr float kWaveEvery = 1.3f;
// Limits the random ripples of AdvanceWaves. The title's ripples are added past it but count
// towards it while they live.
constexpr size_t kMaxWaves = 8;

// The level tooltip.
constexpr float kTooltipHeight = 50.0f;
constexpr float kTooltipMinWidth = 120.0f;
constexpr float kTooltipBottomLimit = 157.0f;
constexpr float kTooltipLift = 70.0f;
constexpr float kTooltipCursorGap = 16.0f; // clear of the pointer's picture
constexpr float kIconStep = 25.0f;

// Takes a point relative to the icon's place and counts the edges that lie to its right. For (30,
// 40) the edge from (41, 5) to (59, 50) is crossed at x = 55 and flips the result, while the edge
// from (7, 64) to (0, 34) is met at 1.4, left of the point, and does not; one flip means inside.
bool InsideOutline(float x, float y) {
    // Even-odd rule over the pentagon.
    bool inside = false;
    // j trails i by one corner and starts at the last, so the closing edge is tested too.
    for (int i = 0, j = 4; i < 5; j = i++) {
        const float xi = kArtefactOutline[i][0], yi = kArtefactOutline[i][1];
        const float xj = kArtefactOutline[j][0], yj = kArtefactOutline[j][1];
        // The first test passes just for edges with ends on different sides of y, so yj - yi is
        // not zero in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

const Effects::SplinePath& WaveSizeCurve() {
    static const Effects::SplinePath curve{0.8f, 1.2f, 1.5f};
    return curve;
}

const Effects::SplinePath& WaveAlphaCurve() {
    static const Effects::SplinePath curve{0.0f, 250.0f, 250.0f, 200.0f, 170.0f, 130.0f, 80.0f, 0.0f};
    return curve;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// MapWave

MapWave MapWave::Make(float x, float y, float delay) {
    MapWave wave;
    wave.x = x;
    wave.y = y;
    wave.phase = float(Core::Rand()) / 32767.0f * 2.0f * kPi;
    wave.speed = 0.9f + float(Core::Rand()) * 7.6e-6f;
    // The delay is scaled by the same factor as the steps in Update, so the clock reaches 0 after
    // exactly delay seconds. Until then the wave neither drifts nor shows.
    wave.clock = -delay * kLifeSpeed;
    return wave;
}

void MapWave::Update(float dt) {
    clock = std::min(1.0f, clock + dt * kLifeSpeed);
    if (clock >= 0.0f) {
        x += speed * dt;
    }
}

float MapWave::Size() const {
    return WaveSizeCurve().ValueAt(std::clamp(clock, 0.0f, 1.0f));
}

// A waiting wave is fully transparent. The clamp keeps the alpha in range even where the curve
// swings beyond its keys.
float MapWave::Alpha() const {
    return clock < 0.0f ? 0.0f : std::clamp(WaveAlphaCurve().ValueAt(std::min(clock, 1.0f)), 0.0f, 255.0f);
}

// ---------------------------------------------------------------------------------------------
// Construction

const Core::Color& MapScreen::CountryColour(int countryIndex) {
    // Both the table and this fallback have static lifetime, so callers may pass on the address of
    // the returned colour, as the controllers do for effect tints.
    static const Core::Color kWhite;
    return countryIndex >= 0 && countryIndex < kCountryColours ? kColours[countryIndex] : kWhite;
}

MapScreen::MapScreen(std::string name, const pugi::xml_node& element)
    : Widget(std::move(name), 0, 0, kWidth, kHeight), controllers_(Core::services().controllers) {
    Gui::WidgetFile::ReadFlag(element, "editor", editor_);
    cycleX_ = element.attribute("cycleX").as_int(0);
    cycleY_ = element.attribute("cycleY").as_int(0);
    Init();
}

MapScreen::MapScreen(std::string name, Core::ControllerManager& controllers, bool editor)
    : Widget(std::move(name), 0, 0, kWidth, kHeight), controllers_(&controllers), editor_(editor) {
    Init();
}

// Controllers may hold a share of link_ for longer than the map lives. Nulling the pointer inside
// it is what tells them to finish instead of touching a destroyed map.
MapScreen::~MapScreen() {
    *link_ = nullptr;
}

// The order matters: link_ must exist before a controller can be given it, BuildMarkers sizes the
// light path before it starts, and the closing InitFlagPos needs the markers to find the current
// level.
void MapScreen::Init() {
    SetHoverCursor(false);
    link_ = std::make_shared<MapScreen*>(this);
    LoadResources();
    BuildMarkers();
    if (const Game::GameInfo* info = Info()) {
        levelTexts_.Load(LevelTexts::kFile, info->GetLevelMap());
    } else {
        // Without game info the texts are loaded against an empty level map.
        levelTexts_.Load(LevelTexts::kFile, Game::LevelMap());
    }
    lightPath_.StartOver();
    if (controllers_) {
        frames_.Start(
            controllers_, [this](float dt) { FrameUpdate(dt); }, "MapLight");
    }
    AcceptMessage(Gui::Message("InitFlagPos"));
}

void MapScreen::LoadResources() {
    wayPoints_.Load("#WayPoints");
    flagTexture_.Load("#MapFlag");
    plates_.Load("#MapCountry");
    platesOff_.Load("#MapCountryOff");
    artLight_.Load("#ArtLight");
    title_.Load("#ZEPHYRA");
    seaName_.Load("#SEA_NAME");
    wave_.Load("#VOLNA");
    water_.Load("#MAP_WATER");
    earth_.Load("#MAP_EARTH");
    squares_.Load("#squares_texture");
    littleBonus_.Load("#LITTLE_BONUS");
    RegisterArtefactFrames();
    if (Resources::ResourceManager* resources = Resources::Manager()) {
        if (const Resources::SheetAnimation* animation = resources->FindAnimation("MapMaxLevel")) {
            // The animation is copied, so this map plays its own clock. It counts as present just
            // when it has a texture; otherwise Advance leaves it alone.
            maxLevelAnimation_ = *animation;
            maxLevelAnimation_.Play(true);
            hasMaxLevelAnimation_ = maxLevelAnimation_.Texture() != nullptr;
        }
    }
}

// Advance runs on frames when another screen is active too, and layerActive is what holds back the
// tip and the light. Waves, water and texts keep moving meanwhile.
void MapScreen::FrameUpdate(float dt) {
    // Without a screen (a map made by a test) the map counts as shown.
    bool active = true;
    if (const Gui::ScreenStack* screen = Core::services().screen) {
        active = screen->Active() && screen->Active()->Name() == LayerName();
    }
    Advance(dt, active);
}

// Works in two passes: the first declares the frames that the resource manager does not know yet,
// the second looks up the whole set. Frames known from an earlier map are not declared twice.
void MapScreen::RegisterArtefactFrames() {
    Resources::ResourceManager* resources = Resources::Manager();
    if (!resources) {
        return;
    }
    // The frames are named by the map itself, not by a resource file.
    std::string declarations;
    for (int i = 0; i < kShtukaFrames; ++i) {
        const std::string id = "SHTUKA_" + std::to_string(i);
        if (!resources->FindTexture2D(id)) {
            char path[64];
            // File numbers go up in tens: frame 3 is shtuka0030.png.
            std::snprintf(path, sizeof path, "textures\\map\\shtuka\\shtuka%04d.png", 10 * i);
            declarations +=
                "<texture2D id=\"" + id + "\" path=\"" + path + "\" group=\"Common\" upload=\"true\"/>";
        }
    }
    if (!declarations.empty()) {
        resources->LoadResourceText("<Resources><Textures2D>" + declarations + "</Textures2D></Resources>",
                                    "map artefact frames");
    }
    for (int i = 0; i < kShtukaFrames; ++i) {
        shtuka_[size_t(i)] = resources->FindTexture2D("SHTUKA_" + std::to_string(i));
    }
}

Game::GameInfo* MapScreen::Info() const {
    return Core::services().gameInfo;
}

// Returns a default profile when there is no game info, so callers can read fields without a null
// check. MarkerIndex tests the game info itself, so such a default does not lead to a marker.
const Game::PlayerProfile& MapScreen::Profile() const {
    static const Game::PlayerProfile kNobody;
    const Game::GameInfo* info = Info();
    return info ? info->ActiveProfile() : kNobody;
}

// Rebuilds every list that is indexed by marker, and must run whenever countries or levels are
// added or removed. Levels off the screen still get an entry, because MarkerIndex finds a marker
// by adding up level counts and a gap would shift the ones after it.
void MapScreen::BuildMarkers() {
    markers_.clear();
    starred_.clear();
    const Game::GameInfo* info = Info();
    if (!info) {
        mapStages_ = mapLevels_ = 0;
        lightPath_.Resize(0);
        markerFade_.clear();
        return;
    }
    const Game::LevelMap& map = info->GetLevelMap();
    mapStages_ = map.size();
    mapLevels_ = 0;
    std::string skipped;
    for (size_t s = 0; s < map.size(); ++s) {
        const std::vector<Game::MapLevel>& levels = map[s].levels;
        mapLevels_ += levels.size();
        for (size_t l = 0; l < levels.size(); ++l) {
            Marker marker;
            marker.stage = int(s);
            marker.level = int(l);
            const Game::MapLevel& level = levels[l];
            marker.onScreen = level.x >= 0 && level.x <= kWidth && level.y >= 0 && level.y <= kHeight;
            if (!marker.onScreen) {
                skipped +=
                    " " + level.name + " (" + std::to_string(level.x) + ", " + std::to_string(level.y) + ")";
            }
            markers_.push_back(marker);
            // Stars go to the first level of each country and the last level of the seventh. The
            // marker is already in the list at this point, so the size compared below includes it.
            const bool lastOfSeventh = s == 6 && l + 1 == levels.size();
            // Stars are kept to the first markers of the voyage, so the light's run ends
            // without a burst at the far shore.
            starred_.push_back((l == 0 || lastOfSeventh) && markers_.size() <= kStarredMarkers);
        }
    }
    if (!skipped.empty()) {
        Core::log().WriteError("Map markers off the screen", "not drawn and not selectable:" + skipped);
    }
    lightPath_.Resize(markers_.size());
    markerFade_.assign(markers_.size(), 0.0f);
    // The old indices may now mean other markers or none, so hover and drag are dropped.
    hovered_ = -1;
    dragged_ = -1;
}

// ---------------------------------------------------------------------------------------------
// Markers

const Game::MapLevel* MapScreen::LevelAt(int index) const {
    // Returns a pointer into the live level map, so a position changed by an editor drag is seen
    // at once. The marker's stage and level are checked against the map again because the map can
    // change before BuildMarkers has followed.
    const Game::GameInfo* info = Info();
    if (!info || index < 0 || size_t(index) >= markers_.size()) {
        return nullptr;
    }
    const Game::LevelMap& map = info->GetLevelMap();
    const Marker& m = markers_[size_t(index)];
    if (size_t(m.stage) >= map.size() || size_t(m.level) >= map[size_t(m.stage)].levels.size()) {
        return nullptr;
    }
    return &map[size_t(m.stage)].levels[size_t(m.level)];
}

// Takes indices from 0 and adds up the levels of the countries before. If the first two countries
// have 5 and 6 levels, stage 2 and level 3 give 5 + 6 + 3 = 14. The result is -1 for anything
// outside the map or beyond the markers built so far.
int MapScreen::MarkerIndex(int stageIndex, int levelIndex) const {
    const Game::GameInfo* info = Info();
    if (!info || stageIndex < 0 || levelIndex < 0) {
        return -1;
    }
    const Game::LevelMap& map = info->GetLevelMap();
    if (size_t(stageIndex) >= map.size() || size_t(levelIndex) >= map[size_t(stageIndex)].levels.size()) {
        return -1;
    }
    size_t index = 0;
    for (int s = 0; s < stageIndex; ++s) {
        index += map[size_t(s)].levels.size();
    }
    index += size_t(levelIndex);
    return index < markers_.size() ? int(index) : -1;
}

// A missing marker yields a default point, which cannot be told from a real position; callers that
// care test the index or onScreen first.
Core::Point MapScreen::MarkerPosition(int index) const {
    const Game::MapLevel* level = LevelAt(index);
    return level ? Core::Point(level->x, level->y) : Core::Point();
}

bool MapScreen::IsReached(int index) const {
    const Game::GameInfo* info = Info();
    if (!info || index < 0 || size_t(index) >= markers_.size()) {
        return false;
    }
    const Marker& m = markers_[size_t(index)];
    return Game::IsLevelReached(*info, m.stage + 1, m.level + 1);
}

// The search does not stop at the first hit, so where pick circles overlap the marker later in map
// order wins. With reachedOnly an unreached marker is passed over and an earlier reached one under
// it can still be found.
int MapScreen::MarkerAt(const Core::Point& point, bool reachedOnly) const {
    int found = -1;
    for (size_t i = 0; i < markers_.size(); ++i) {
        if (!markers_[i].onScreen) {
            continue;
        }
        const Game::MapLevel* level = LevelAt(int(i));
        if (!level) {
            continue;
        }
        const float dx = float(point.x - level->x);
        const float dy = float(point.y - level->y);
        if (dx * dx + dy * dy > kPickRadius * kPickRadius) {
            continue;
        }
        if (reachedOnly && !IsReached(int(i))) {
            continue;
        }
        found = int(i);
    }
    return found;
}

// The profile counts from 1, so a stage or level of 0 becomes -1 here and MarkerIndex answers -1.
int MapScreen::CurrentMarker() const {
    const Game::PlayerProfile& p = Profile();
    return MarkerIndex(p.stage - 1, p.level - 1);
}

int MapScreen::FurthestMarker() const {
    const Game::PlayerProfile& p = Profile();
    return MarkerIndex(p.maxStage - 1, p.maxLevel - 1);
}

// The icon stays hidden while the player is in the first country of the first cycle. MouseMove
// compares with the same hidden value before it tests the outline.
int MapScreen::ArtefactIconX() const {
    const Game::PlayerProfile& p = Profile();
    return p.maxStage == 1 && p.cycle == 1 ? kArtefactHidden : kArtefactX;
}

float MapScreen::MarkerFade(int index) const {
    return index >= 0 && size_t(index) < markerFade_.size() ? markerFade_[size_t(index)] : 0.0f;
}

bool MapScreen::Animating() const {
    return flagMoverEnabled_ || destroying_ || cycleFinishing_;
}

// ---------------------------------------------------------------------------------------------
// Input

void MapScreen::MouseMove(const Core::Point& point) {
    pointer_ = point;
    const int iconX = ArtefactIconX();
    artefactHovered_ =
        iconX != kArtefactHidden && InsideOutline(float(point.x - iconX), float(point.y - kArtefactY));
    // Sliding off the icon with the button held cancels the press, and sliding onto it with the
    // button held makes one. MouseUp acts on whichever state the last move left.
    artefactPressed_ = artefactHovered_ && mousePressed_;
    Gui::CursorSet* cursors = Core::services().cursors;
    if (artefactHovered_ && cursors) {
        cursors->SetActiveCursor(artefactPressed_);
    }
    // The drag writes straight into the level map. onScreen is not updated until MouseUp rebuilds
    // the markers.
    if (editor_ && dragged_ >= 0 && Info()) {
        const Marker& m = markers_[size_t(dragged_)];
        Game::MapLevel& level = Info()->GetLevelMap()[size_t(m.stage)].levels[size_t(m.level)];
        level.x = point.x;
        level.y = point.y;
    }
    const int hovered = MarkerAt(point, true);
    // The hover time starts again for each new marker, so time spent on one does not count for the
    // next.
    if (hovered != hovered_) {
        hovered_ = hovered;
        hoverTime_ = 0.0f;
    }
    if (hovered_ >= 0 && cursors) {
        cursors->SetActiveCursor(mousePressed_);
    }
}

bool MapScreen::MouseDown(const Core::Point& point) {
    // Clearing the switch makes a running FlagMover land at its next Update, whatever was pressed.
    StopFlagMover();
    if (artefactHovered_) {
        artefactPressed_ = true;
        PlaySample("ButtonClick");
    }
    mousePressed_ = true;
    // Unreached markers are included so that the editor can drag them; in play they are turned
    // away by IsReached below.
    const int marker = MarkerAt(point, false);
    if (marker < 0) {
        return false;
    }
    if (editor_) {
        dragged_ = marker;
        return false;
    }
    Game::GameInfo* info = Info();
    if (!info || !IsReached(marker)) {
        return false;
    }
    // The comparison has to come before SelectReachedLevel, which changes the level that
    // CurrentMarker reads.
    if (marker != CurrentMarker()) {
        // Another level than the one left unfinished: it starts afresh.
        info->ActiveProfile().levelNotComp = false;
    }
    const Marker& m = markers_[size_t(marker)];
    Game::SelectReachedLevel(*info, m.stage + 1, m.level + 1);
    PushLevelText(marker);
    AcceptMessage(Gui::Message("InitFlagPos"));
    return false;
}

void MapScreen::MouseUp(const Core::Point& point) {
    (void)point;
    // The new positions are saved once, at the end of the drag. A failed save is logged, and the
    // moved positions stay in memory.
    if (editor_ && dragged_ >= 0) {
        dragged_ = -1;
        if (Game::GameInfo* info = Info()) {
            std::string error;
            if (!info->SaveLevelMap(&error)) {
                Core::log().WriteError("Level map save error", error);
            }
        }
        // A marker may have been dragged off the screen or back onto it.
        BuildMarkers();
    }
    if (artefactPressed_) {
        Gui::messageQueue().Post(Gui::Message("GoToArtefactScreen"));
    }
    artefactPressed_ = false;
    mousePressed_ = false;
}

// ---------------------------------------------------------------------------------------------
// Messages

void MapScreen::AcceptMessage(const Gui::Message& message) {
    // Built on the first message and shared by every map. The handlers capture nothing and get
    // their map as an argument, which is what makes the sharing possible.
    static const Gui::CommandTable<MapScreen> kCommands{
        {"ShowArtefactTip", [](MapScreen& m, const Gui::Message&) { m.ShowArtefactTip(); }},
        {"HideArtefactTip", [](MapScreen& m, const Gui::Message&) { m.tipShown_ = false; }},
        {"Zephyra",
         [](MapScreen& m, const Gui::Message&) {
             if (Game::GameInfo* info = m.Info()) {
                 info->SetWon(false);
             }
             m.StartZephyra();
         }},
        {"DestroyCountryProgress",
         [](MapScreen& m, const Gui::Message&) { m.StartDestroyCountryProgress(); }},
        {"PauseLightPath",
         [](MapScreen& m, const Gui::Message&) {
             m.lightPath_.Pause();
             m.StopLight();
         }},
        {"InitAboutText", [](MapScreen& m, const Gui::Message&) { m.InitAboutText(); }},
        {"MoveFlag", [](MapScreen& m, const Gui::Message&) { m.MoveFlag(); }},
        {"InitFlagPos", [](MapScreen& m, const Gui::Message&) { m.InitFlagPos(); }},
        {"EnableFlagMover",
         [](MapScreen& m, const Gui::Message&) {
             // Hides the flag and sets the switch but starts no mover; the flag shows again when
             // something places or moves it.
             m.flagMoverEnabled_ = true;
             m.flag_.alpha = 0.0f;
         }},
    };
    kCommands.Run(*this, message);
}

void MapScreen::ShowArtefactTip() {
    const Game::PlayerProfile& p = Profile();
    // The tip waits for the second country. AdvanceTip clears the need once the tip has been up
    // long enough, and later requests then do nothing.
    if (p.needShowArtefactTip && p.maxStage > 1) {
        tipShown_ = true;
        tipClock_ = 0.0f;
    }
}

void MapScreen::StartZephyra() {
    // These are the first keys of VoyageEndTitle's curves, so the title starts small and invisible
    // even before the controller sets them.
    titleScale_ = 0.8f;
    titleAlpha_ = 0.0f;
    if (controllers_) {
        controllers_->AddController(std::make_unique<VoyageEndTitle>(link_));
    }
}

void MapScreen::StartDestroyCountryProgress() {
    if (controllers_) {
        controllers_->AddController(std::make_unique<DestroyCountryProgress>(link_));
    }
}

const Gui::TextBlock* MapScreen::TextOf(int index) const {
    if (index < 0 || size_t(index) >= markers_.size()) {
        return nullptr;
    }
    return levelTexts_.Text(markers_[size_t(index)].stage, markers_[size_t(index)].level);
}

void MapScreen::PushLevelText(int index) {
    textView_.Push(TextOf(index));
    TraceStory(index);
}

void MapScreen::InitAboutText() {
    textView_.Replace(TextOf(CurrentMarker()));
    TraceStory(CurrentMarker());
}

void MapScreen::TraceStory(int index) const {
    if (index >= 0 && size_t(index) < markers_.size()) {
        const Marker& m = markers_[size_t(index)];
        Core::TraceEvent("map story " + std::to_string(m.stage + 1) + " " + std::to_string(m.level + 1));
    }
}

void MapScreen::MoveFlag() {
    const int current = CurrentMarker();
    PushLevelText(current);
    const Game::MapLevel* level = LevelAt(current);
    if (!level || !markers_[size_t(current)].onScreen) {
        PutFlagOnCurrent();
        return;
    }
    const float toX = float(level->x), toY = float(level->y);
    // The distance is the sum of both axes: 3 across and 4 down count as 7, not 5. Within
    // kFlagSnap, or with no controller manager, the flag is placed at once.
    if (std::fabs(flag_.x - toX) + std::fabs(flag_.y - toY) > kFlagSnap && controllers_) {
        // This must happen before the new mover is built, since its constructor copies the
        // counter. Raised afterwards, it would make the new mover stale as well.
        ++flagJourney_; // a journey still under way ends where it is
        controllers_->AddController(std::make_unique<FlagMover>(link_, flag_.x, flag_.y, toX, toY));
    } else {
        PutFlagOnCurrent();
    }
}

void MapScreen::InitFlagPos() {
    // Without this a mover still under way would carry on from its own path at the next frame and
    // pull the flag off its marker.
    ++flagJourney_;
    flagMoverEnabled_ = false;
    PutFlagOnCurrent();
}

// Returns false and hides the flag when the current level has no marker on the screen. The
// position is left as it was in that case.
bool MapScreen::PutFlagOnCurrent() {
    const int current = CurrentMarker();
    const Game::MapLevel* level = LevelAt(current);
    if (!level || !markers_[size_t(current)].onScreen) {
        // The flag has nowhere to stand: hide it, and say so once.
        flag_.alpha = 0.0f;
        // The warning is given once in the life of this map, and not at all without an active
        // profile, when having no current level is to be expected.
        if (!warnedCurrent_ && Info() && Info()->HasActiveProfile()) {
            warnedCurrent_ = true;
            const Game::PlayerProfile& p = Profile();
            Core::log().WriteError("Map", "the current level (country " + std::to_string(p.stage) +
                                              ", level " + std::to_string(p.level) +
                                              ") has no marker on the map; the flag is not shown");
        }
        return false;
    }
    flag_.x = float(level->x);
    flag_.y = float(level->y);
    flag_.z = 0.0f;
    flag_.alpha = 255.0f;
    const Marker& m = markers_[size_t(current)];
    Core::TraceEvent("map flag " + std::to_string(m.stage + 1) + " " + std::to_string(m.level + 1));
    return true;
}

void MapScreen::StopFlagMover() {
    flagMoverEnabled_ = false;
}

// Does nothing if the effect cannot be added. A null tint leaves the effect's colours alone;
// otherwise the 0 to 255 channels become 0 to 1, so 234 turns into about 0.918.
void MapScreen::AddEffectAt(const std::string& name, float x, float y, const Core::Color* tint) {
    Effects::ParticleEffect* effect = AddEffect(name);
    if (!effect) {
        return;
    }
    effect->posX = x;
    effect->posY = y;
    effect->Reset();
    if (tint) {
        effect->SetTint(tint->r / 255.0f, tint->g / 255.0f, tint->b / 255.0f, 1.0f);
    }
}

void MapScreen::PlaySample(const std::string& name) const {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->PlaySample(name);
    }
}

// ---------------------------------------------------------------------------------------------
// Clocks

void MapScreen::Advance(float dt, bool layerActive) {
    // Comes first so that the steps below work with indices that fit the map. It compares the
    // number of countries and of levels in total, so a level that merely moves does not cause a
    // rebuild.
    if (const Game::GameInfo* info = Info()) {
        size_t levels = 0;
        for (const Game::MapStage& stage : info->GetLevelMap()) {
            levels += stage.levels.size();
        }
        if (info->GetLevelMap().size() != mapStages_ || levels != mapLevels_) {
            BuildMarkers();
            levelTexts_.Load(LevelTexts::kFile, info->GetLevelMap());
            textView_.Replace(TextOf(CurrentMarker()));
        }
    }
    clock_ += dt;
    // At 0.02 tiles per second the water wraps every 50 seconds. The remainder keeps the value
    // below 1, so it does not lose precision over a long session.
    waterClock_ = std::fmod(waterClock_ + dt * kWaterSpeed, 1.0f);
    if (hovered_ >= 0) {
        hoverTime_ += dt;
    }
    AdvanceTip(dt, layerActive);
    textView_.Update(dt);
    AdvanceWaves(dt);
    const int stage = Profile().stage;
    // A change of country restarts the plate's pop, which then takes 1 / 0.8 = 1.25 seconds.
    if (stage != plateStage_) {
        plateStage_ = stage;
        platePop_ = 0.0f;
    }
    platePop_ = std::min(1.0f, platePop_ + 0.8f * dt);
    AdvanceLight(dt, layerActive);
    if (hasMaxLevelAnimation_) {
        maxLevelAnimation_.Update(dt);
    }
}

void MapScreen::AdvanceTip(float dt, bool layerActive) {
    if (!tipShown_ || !layerActive) {
        return;
    }
    const float before = tipClock_;
    tipClock_ += dt;
    // True in the single frame that crosses the limit, so the profile is changed once. A tip
    // hidden before that keeps its need and can be shown again.
    if (before < kTipShownFor && tipClock_ >= kTipShownFor) {
        if (Game::GameInfo* info = Info()) {
            info->SetNeedShowArtefactTip(false);
        }
    }
    if (tipClock_ > 10.75f) {
        tipShown_ = false;
    }
}

void MapScreen::AdvanceWaves(float dt) {
    for (MapWave& wave : waves_) {
        wave.Update(dt);
    }
    // remove_if moves the living waves to the front and erase cuts off the rest.
    waves_.erase(std::remove_if(waves_.begin(), waves_.end(), [](const MapWave& w) { return w.Done(); }),
                 waves_.end());
    waveSpawnClock_ += dt;
    if (waveSpawnClock_ >= kWaveEvery) {
        // The clock restarts even when no ripple may be added, so the next chance comes a full 1.3
        // seconds later.
        waveSpawnClock_ = 0.0f;
        if (waves_.size() < kMaxWaves && !cycleFinishing_) {
            // Gives whole positions from 40 to 639.
            const float x = kSeaX + float(Core::Rand() % int(kSeaW));
            const float y = float(Core::Rand() % kHeight);
            waves_.push_back(MapWave::Make(x, y, 0.0f));
        }
    }
}

void MapScreen::AdvanceLight(float dt, bool layerActive) {
    if (!layerActive) {
        wasInactive_ = true;
        return;
    }
    const Game::PlayerProfile& p = Profile();
    // Coming back to the map or changing level throws away the run in progress. StartOver also
    // ends a pause, so the light returns by itself after the short wait.
    if (wasInactive_ || p.stage != lastStage_ || p.level != lastLevel_) {
        wasInactive_ = false;
        lastStage_ = p.stage;
        lastLevel_ = p.level;
        StopLight();
        lightPath_.StartOver();
    }
    lightPath_.Update(dt, CurrentMarker(), starred_, lightStep_);
    for (int star : lightStep_.stars) {
        if (markers_[size_t(star)].onScreen) {
            const Core::Point at = MarkerPosition(star);
            AddEffectAt("MapStar", float(at.x), float(at.y), nullptr);
        }
    }
    // With no marker in the light's band the effect is stopped rather than left at its last place.
    if (lightStep_.runEnded || lightStep_.lightMarker < 0) {
        StopLight();
    } else {
        PlaceLight(lightStep_.lightMarker);
    }
}

// Creates the light effect on first need and moves the same one afterwards. For a marker off the
// screen the light stays where it last was.
void MapScreen::PlaceLight(int marker) {
    if (!markers_[size_t(marker)].onScreen) {
        return;
    }
    if (!light_) {
        Effects::ParticleEffect* effect = AddEffect("MapLight");
        if (!effect) {
            return;
        }
        effect->Reset();
        light_ = Effects::EffectHandle(effect);
    }
    const Marker& m = markers_[size_t(marker)];
    const Core::Point at = MarkerPosition(marker);
    float x = float(at.x), y = float(at.y);
    // Tests the end of the list first, so the lookup of the next marker stays in bounds. At a
    // country's last marker the light is not drawn on towards the next country.
    const bool lastOfCountry =
        size_t(marker) + 1 >= markers_.size() || markers_[size_t(marker) + 1].stage != m.stage;
    // In about seven frames of ten the light stands part of the way to the next marker, otherwise
    // on the marker itself. Between x 100 and x 200 the factor puts it from 140 to about 160, so
    // it flickers along the road as it travels.
    if (Core::Rand() % 100 >= 30 && !lastOfCountry && markers_[size_t(marker) + 1].onScreen) {
        const Core::Point next = MarkerPosition(marker + 1);
        const float f = 0.4f + float(Core::Rand()) * 6.07318e-6f;
        x += (float(next.x) - x) * f;
        y += (float(next.y) - y) * f;
    }
    light_->posX = x;
    light_->posY = y;
    const Core::Color& c = CountryColour(m.stage);
    light_->SetTint(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

void MapScreen::StopLight() {
    if (Effects::ParticleEffect* effect = light_.Get()) {
        // The effect is moved beyond the sea's right edge at 640 before it is stopped. The handle
        // is then dropped, so the next PlaceLight makes a new effect.
        effect->posX = 1000.0f;
        Effects::StopEffect(effect);
    }
    light_.Forget();
}

// ---------------------------------------------------------------------------------------------
// Tooltip

MapScreen::Tooltip MapScreen::LevelTooltip(int index, const Core::Point& at) const {
    Tooltip tip;
    const Game::GameInfo* info = Info();
    if (info && index >= 0 && size_t(index) < markers_.size()) {
        const Marker& m = markers_[size_t(index)];
        const Game::BonusRecord layout = info->GetLayoutSummary(m.stage, m.level);
        const Game::BonusRecord taken = info->GetLevelRecord(m.stage, m.level);
        int laid = 0, left = 0;
        for (int slot = 0; slot < 5; ++slot) {
            // The result is held at 0 in case the record shows more taken than the layout now
            // holds.
            tip.remaining[size_t(slot)] = std::max(0, layout.base(slot) - taken.taken(slot));
            laid += layout.base(slot);
            left += tip.remaining[size_t(slot)];
        }
        // A level that never held a bonus has none "left": that would speak of bonuses the
        // player never saw.
        if (left == 0) {
            tip.note = laid == 0 ? "NoBonusHere" : "NoBonus";
        }
    } else {
        tip.note = "NoBonusHere";
    }
    float icons = 0.0f;
    for (int remaining : tip.remaining) {
        // Each of the five slots adds its gap of 5 even when empty. Four bonuses left make 4 * 25
        // + 25 = 125, and a width of 140; three make 115, which the minimum raises to 120.
        icons += float(remaining) * kIconStep + 5.0f;
    }
    tip.w = std::max(kTooltipMinWidth, icons + 15.0f);
    tip.h = kTooltipHeight;
    tip.x = float(at.x) + kTooltipCursorGap;
    tip.y = float(at.y) - tip.h;
    if (tip.x + tip.w > float(kWidth)) {
        // Takes back the gap as well, so the right edge meets the pointer: at x 700 with a width
        // of 120, 716 becomes 580.
        tip.x -= tip.w + kTooltipCursorGap;
    }
    if (tip.y < kTooltipBottomLimit) {
        // Near the top the tooltip drops below the pointer: for a pointer at y 180 the top moves
        // from 130 to 200, which is 20 under it.
        tip.y += kTooltipLift;
    }
    return tip;
}

} // namespace Screens
