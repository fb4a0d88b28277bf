#include "game/screens/menu/MenuEffect.h"

#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/screens/common/ScreenDrawing.h"
#include "game/state/GameInfo.h"
#include "gui/GUIManager.h"
#include "gui/TextResources.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

constexpr const char* kErrorTitle = "Main menu";
constexpr float kPi = 3.14159265f;

MenuEffect* gCurrent = nullptr;

// Decorations started with the menu.
constexpr float kRainbow1X = 85, kRainbow1Y = 505;
constexpr float kRainbow2X = 373, kRainbow2Y = 510;
constexpr float kRayGlowX = 250, kRayGlowY = 190;
// A new gem's glow stands this far from the gem's corner.
constexpr float kSyncGlowDX = 30, kSyncGlowDY = -10;

// The high-score panel at rest (its top-left corner) and off the screen to the right. Its top
// stays below the player's name plate, which may reach across the screen.
constexpr float kPanelRestX = 532;
constexpr float kPanelTop = 412;
constexpr float kPanelOutX = 812;
constexpr const char* kPanelTitle = "#MenuHiScores";
constexpr float kNameGap = 8; // between a name and its score

// The school keeps this many fish at most, and swims this many track segments a second.
constexpr int kMaxSchool = 200;
constexpr float kSchoolPace = 0.22f;
constexpr float kSchoolBlendTime = 2.0f;

// Drawn where the picture says: the colonnade and the mask stand on the bottom edge.
constexpr float kColonnadeX = 0, kColonnadeY = 0;

float Uniform(float a, float b) {
    return a + float(Core::Rand()) * (b - a) / 32767.0f;
}

void PlaySample(const std::string& name) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->PlaySample(name);
    }
}

Game::GameInfo* Info() {
    return Core::services().gameInfo;
}

// A texture looked up by name without "#": a texture 2D, or a picture of the textures table.
Render::PaddedTexture* NamedTexture(const char* name) {
    Resources::ResourceManager* resources = Resources::Manager();
    if (!resources) {
        return nullptr;
    }
    Render::PaddedTexture* texture = resources->FindTexture2D(name);
    if (!texture) {
        Core::log().WriteError(kErrorTitle, std::string("no texture ") + name);
    }
    return texture;
}

Core::Vector3 TrackPoint(const MenuEffect::FishTrack& track, float s, Core::Vector3* direction) {
    const int n = int(track.keys.size());
    if (n == 0) {
        return Core::Vector3();
    }
    if (n == 1) {
        return track.keys[0].point;
    }
    // The track is a loop: its last point runs into its first.
    float wrapped = std::fmod(s, float(n));
    if (wrapped < 0) {
        wrapped += float(n);
    }
    const int k = std::min(n - 1, int(wrapped));
    const float t = wrapped - float(k);
    const FishKey& a = track.keys[size_t(k)];
    const FishKey& b = track.keys[size_t((k + 1) % n)];
    if (direction) {
        *direction = Core::Normalize(Core::HermiteSlope(a.point, b.point, a.velocity, b.velocity, t));
    }
    return Core::Hermite(a.point, b.point, a.velocity, b.velocity, t);
}

} // namespace

MenuEffect::MenuEffect(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    (void)element;
    Init(Core::services().controllers);
}

MenuEffect::MenuEffect(std::string name, Core::ControllerManager& controllers) : Widget(std::move(name)) {
    Init(&controllers);
}

MenuEffect::~MenuEffect() {
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

MenuEffect* MenuEffect::Current() {
    return gCurrent;
}

void MenuEffect::Init(Core::ControllerManager* controllers) {
    controllers_ = controllers;
    SetSize(Core::kScreenWidth, Core::kScreenHeight);
    SetAbsolute(0, 0);
    SetHoverCursor(false);
    static_ = true;
    gCurrent = this;

    mask_ = NamedTexture("MENU_MASK");
    colonnadeTexture_ = NamedTexture("COLONADA");
    seaweed_ = NamedTexture("VODOR");
    panel_.Load("#HISCORE_PANEL");
    ray_.Load("textures\\Shield\\ray.jpg");
    ray1_.Load("textures\\Shield\\ray1.jpg");
    ray2_.Load("textures\\Shield\\ray2.jpg");
    for (Gui::TextureRef* glow : {&ray_, &ray1_, &ray2_}) {
        if (*glow) {
            (*glow)->smooth = true;
            (*glow)->clamp = 1;
        }
    }
    kinds_.Resolve();
    for (float x : {kPanelOutX, kPanelRestX - 14, kPanelRestX}) {
        slide_.AddKey(x);
    }
    slide_.CalculateGradient(false);

    ReadEffects();
    ReadHiScores();

    // Every fish starts at once and is spread over the sea, so the first frame is full.
    fishes_.resize(size_t(numOfFishes_));
    for (MenuFish& fish : fishes_) {
        fish.StartSmall();
        fish.Spread();
    }
    largeFish_.StartLarge(largeKind_);
    largeFish_.Spread();
    if (!tracks_.empty()) {
        StartSchoolTrack(0);
        schoolBlend_ = 1;
    }
    colonnade_ = colonnadeFrom_ = colonnadeTo_ = Core::Color(255, 255, 255);

    for (auto [x, y] : {std::pair{kRainbow1X, kRainbow1Y}, std::pair{kRainbow2X, kRainbow2Y}}) {
        if (Effects::ParticleEffect* rainbow = AddEffect("Rainbow")) {
            rainbow->posX = x;
            rainbow->posY = y;
        }
    }
    if (Effects::ParticleEffect* glow = AddEffect("FullRayGlow")) {
        glow->posX = kRayGlowX;
        glow->posY = kRayGlowY;
    }
    bubbles_ = Effects::EffectHandle(AddEffect("Bubbles"));

    if (controllers_) {
        frames_.Start(
            controllers_, [this](float dt) { Update(dt); }, "MenuEffect");
    }
}

void MenuEffect::ReadEffects() {
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(kEffectsFile, doc, &error)) {
        Core::log().WriteError(kErrorTitle, std::string("cannot read ") + kEffectsFile + ": " + error);
        return;
    }
    pugi::xml_node root = doc.document_element();
    Core::ReadAttr(root, "numOfFishes", numOfFishes_);
    numOfFishes_ = std::clamp(numOfFishes_, 0, 200);

    for (pugi::xml_node item : root.children("Wave")) {
        Seaweed strand;
        Core::ReadAttr(item, "width", strand.width);
        Core::ReadAttr(item, "height", strand.height);
        Core::ReadAttr(item, "count", strand.count);
        Core::ReadAttr(item, "timeScale", strand.timeScale);
        strand.count = std::clamp(strand.count, 1, 200);
        if (pugi::xml_node position = item.child("position")) {
            Core::ReadAttr(position, "x", strand.x);
            Core::ReadAttr(position, "y", strand.y);
        }
        for (pugi::xml_node key : item.children("key")) {
            float value = 0;
            Core::ReadAttr(key, "value", value);
            strand.sway.AddKey(value);
        }
        if (strand.sway.SectorCount() < 0) {
            strand.sway.AddKey(0);
        }
        strand.sway.CalculateGradient(true);
        strands_.push_back(std::move(strand));
    }

    for (pugi::xml_node item : root.children("FishTrack")) {
        FishTrack track;
        Core::ReadAttr(item, "numFishes", track.numFishes);
        Core::ReadAttr(item, "timeScale", track.timeScale);
        track.numFishes = std::clamp(track.numFishes, 0, kMaxSchool);
        for (pugi::xml_node key : item.children("key")) {
            FishKey k;
            Core::ReadAttr(key, "x", k.point.x);
            Core::ReadAttr(key, "y", k.point.y);
            Core::ReadAttr(key, "z", k.point.z);
            Core::ReadAttr(key, "vx", k.velocity.x);
            Core::ReadAttr(key, "vy", k.velocity.y);
            Core::ReadAttr(key, "vz", k.velocity.z);
            track.keys.push_back(k);
        }
        if (track.keys.size() < 2) {
            Core::log().WriteError(kErrorTitle, std::string(kEffectsFile) + ": a fish track needs two keys");
            continue;
        }
        tracks_.push_back(std::move(track));
    }

    int n = 0;
    for (pugi::xml_node item : root.children("Gem")) {
        if (n >= kGems) {
            break;
        }
        Gem& gem = gems_[size_t(n++)];
        int x = 0, y = 0, r = 255, g = 255, b = 255;
        std::string texture;
        Core::ReadAttr(item, "x", x);
        Core::ReadAttr(item, "y", y);
        Core::ReadAttr(item, "r", r);
        Core::ReadAttr(item, "g", g);
        Core::ReadAttr(item, "b", b);
        Core::ReadAttr(item, "tex", texture);
        gem.x = float(x);
        gem.y = float(Core::kScreenHeight - y);
        gem.colour = Core::Color(uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)),
                                 uint8_t(std::clamp(b, 0, 255)));
        gem.texture.Load(texture);
    }
    if (n < kGems) {
        Core::log().WriteError(kErrorTitle, std::string(kEffectsFile) + " gives " + std::to_string(n) +
                                                " of the seven gems");
    }
}

void MenuEffect::ReadHiScores() {
    // Plain items first, so the panel works without its file; the file's replace them.
    for (int line = 1; line <= kHiScoreLines; ++line) {
        const float y = float(-66 - 20 * (line - 1));
        const char* names[3] = {"Name", "Value", "Adventure"};
        const float xs[3] = {22, 144, 238};
        const int aligns[3] = {Gui::TextEffectItem::kAlignLeft, Gui::TextEffectItem::kAlignRight,
                               Gui::TextEffectItem::kAlignRight};
        for (int column = 0; column < 3; ++column) {
            Gui::TextEffectItem& item = hiScores_.Add(names[column] + std::to_string(line));
            item.font = "text";
            item.mode = Gui::TextEffectItem::kStringBoom;
            item.x = xs[column];
            item.y = y;
            item.align = aligns[column];
            item.delay = 0.15f * float(line - 1);
            item.appearTime = 0.4f;
        }
    }
    hiScores_.Load(kHiScoresFile);
    hiScores_.Attach(&effects_);
}

// ---- Messages ----

bool MenuEffect::MouseDown(const Core::Point&) {
    return false;
}

void MenuEffect::AcceptMessage(const Gui::Message& message) {
    if (message.Is("GemEffect")) {
        StartGemEffect();
    } else if (message.Is("SyncGems")) {
        SyncGems();
    } else if (message.Is("EndGemEffects")) {
        EndGemEffects();
    } else if (message.Is("EndSyncGems")) {
        EndSyncGems();
    } else if (message.Is("HiscoreTick")) {
        SetTicking(message.IntegerParam() > 0);
    } else if (message.Is("ShowSaverTip")) {
        if (Info() && Info()->getUseScreensaver()) {
            tipShown_ = true;
            tipClock_ = 0;
        }
    } else if (message.Is("HideSaverTip")) {
        if (Info() && Info()->getUseScreensaver() && tipShown_ && tipClock_ < kTipLeave) {
            tipClock_ = kTipLeave + 0.01f;
        }
    }
}

void MenuEffect::SetTicking(bool on) {
    ticking_ = on;
    if (on) {
        return;
    }
    // Switched off (a dialog opens, the menu leaves): a panel on its way in or shown leaves at
    // once, from where it is, rather than stay under what comes over the menu.
    if (panelState_ == 1) {
        panelClock_ = std::max(0.0f, kPanelSlide - panelClock_);
        panelState_ = 3;
    } else if (panelState_ == 2) {
        hiScores_.StopFlames();
        panelClock_ = 0;
        panelState_ = 3;
    }
}

void MenuEffect::StartGemEffect() {
    gemEffect_ = true;
    gemClock_ = 0;
    for (Gem& gem : gems_) {
        gem.burst = false;
    }
}

void MenuEffect::SyncGems() {
    const Game::GameInfo* info = Info();
    if (!info) {
        return;
    }
    const int n = info->getMenuParam1();
    const int m = info->getCycle() > 1 ? 8 : info->getMaxStage();
    if (n < m - 1) {
        sync_ = true;
        syncFirst_ = std::max(0, n);
        syncCount_ = std::max(1, std::min(kGems, m - 1) - syncFirst_);
        syncClock_ = 0;
        for (Gem& gem : gems_) {
            gem.set = false;
        }
    }
    if (info->getMaxStage() > 1 && !info->getShowSSTip()) {
        tipShown_ = true;
        tipClock_ = 0;
    }
}

void MenuEffect::StoreGemCount() {
    if (Game::GameInfo* info = Info()) {
        info->setMenuParam1(info->getCycle() >= 2 ? kGems : info->getMaxStage() - 1);
    }
}

void MenuEffect::EndGemEffects() {
    gemEffect_ = false;
    if (sync_) {
        StoreGemCount();
        sync_ = false;
    }
}

void MenuEffect::EndSyncGems() {
    if (gemEffect_) {
        gemEffect_ = false;
        StoreGemCount();
    }
}

// ---- Gem drawing rules ----

int MenuEffect::RestingGems() const {
    const Game::GameInfo* info = Info();
    return info ? std::clamp(info->getMenuParam1(), 0, kGems) : 0;
}

float MenuEffect::GemAlpha(int c) const {
    if (c < 0 || c >= kGems) {
        return 0;
    }
    if (gemEffect_) {
        const float d = (gemClock_ - float(c) / kGems) * kGems;
        if (d < 0) {
            return 255;
        }
        if (d < 1) {
            return d <= 0.3f ? 255.0f : std::max(0.0f, 255 - (d - 0.3f) * 364.29f);
        }
        return 0;
    }
    if (sync_) {
        if (c < syncFirst_) {
            return 255;
        }
        const int i = c - syncFirst_;
        if (i < syncCount_) {
            const float h = (syncClock_ - float(i) / float(syncCount_)) * float(syncCount_);
            return h >= 1 ? 255.0f : 0.0f;
        }
        return 0;
    }
    return c < RestingGems() ? 255.0f : 0.0f;
}

float MenuEffect::SyncGlow(int c) const {
    if (!sync_ || gemEffect_ || c < syncFirst_ || c >= syncFirst_ + syncCount_) {
        return 0;
    }
    const int i = c - syncFirst_;
    const float h = (syncClock_ - float(i) / float(syncCount_)) * float(syncCount_);
    return h >= 0 && h < 1 ? 255 * std::sin(h * kPi) : 0.0f;
}

// ---- Frame update ----

void MenuEffect::Update(float dt) {
    clock_ += dt;
    UpdateGems(dt);
    UpdatePanel(dt);
    UpdateTip(dt);
    UpdateFishes(dt);
    UpdateSchool(dt);
    UpdateDecorations(dt);
}

void MenuEffect::UpdateGems(float dt) {
    if (gemEffect_) {
        gemClock_ += 0.075f * dt;
        for (int c = 0; c < kGems; ++c) {
            Gem& gem = gems_[size_t(c)];
            const float d = (gemClock_ - float(c) / kGems) * kGems;
            if (d >= 0 && !gem.burst) {
                gem.burst = true;
                PlaySample("GemOut");
                if (Effects::ParticleEffect* boom = AddEffect("GemMenuBoom")) {
                    const Render::PaddedTexture* t = gem.texture.Get();
                    boom->posX = gem.x + (t ? float(t->imageWidth) / 2 : 0);
                    boom->posY = gem.y + (t ? float(t->imageHeight) / 2 : 0);
                    boom->SetTint(gem.colour.r / 255.0f, gem.colour.g / 255.0f, gem.colour.b / 255.0f, 1);
                }
            }
        }
        if (gemClock_ > 1) {
            gemEffect_ = false;
        }
    }
    if (sync_ && syncCount_ > 0) {
        syncClock_ += 0.4f / float(syncCount_) * dt;
        for (int i = 0; i < syncCount_; ++i) {
            Gem& gem = gems_[size_t(syncFirst_ + i)];
            const float h = (syncClock_ - float(i) / float(syncCount_)) * float(syncCount_);
            if (h >= 0 && !gem.set) {
                gem.set = true;
                PlaySample("Ray");
                if (Effects::ParticleEffect* set = AddEffect("GemMenuSet")) {
                    const Render::PaddedTexture* t = gem.texture.Get();
                    set->posX = gem.x + (t ? float(t->imageWidth) / 2 : 0);
                    set->posY = gem.y + (t ? float(t->imageHeight) / 2 : 0);
                    set->SetTint(gem.colour.r / 255.0f, gem.colour.g / 255.0f, gem.colour.b / 255.0f, 1);
                }
            }
        }
    }
}

void MenuEffect::UpdatePanel(float dt) {
    if (!ticking_ && panelState_ == 0) {
        return;
    }
    panelClock_ += dt;
    switch (panelState_) {
    case 0:
        if (panelClock_ >= kPanelWait) {
            panelState_ = 1;
            panelClock_ = 0;
        }
        break;
    case 1:
        if (panelClock_ >= kPanelSlide) {
            FillHiScores();
            panelState_ = 2;
            panelClock_ = 0;
        }
        break;
    case 2:
        hiScores_.Update(dt);
        if (panelClock_ >= kPanelShow) {
            hiScores_.StopFlames();
            panelState_ = 3;
            panelClock_ = 0;
        }
        break;
    default:
        if (panelClock_ >= kPanelSlide) {
            panelState_ = 0;
            panelClock_ = 0;
        }
        break;
    }
}

void MenuEffect::FillHiScores() {
    const Game::GameInfo* info = Info();
    const Gui::GUIManager* gui = Core::services().gui;
    const std::string cycle = gui ? gui->String("Cycle") : std::string("Cycle");
    for (int t = 1; t <= kHiScoreLines; ++t) {
        const Game::HiScoresElem line = info ? info->getHiScoresLine(t) : Game::HiScoresElem();
        const bool used = info && size_t(t) <= info->HiScores().size();
        const std::string number = std::to_string(t);
        hiScores_.SetText("Value" + number, std::to_string(line.score));
        hiScores_.SetText("Adventure" + number, cycle + " " + std::to_string(line.cycle));
        hiScores_.SetText("Name" + number, FittedName(line.name, number));
        for (const char* column : {"Name", "Value", "Adventure"}) {
            if (Gui::TextEffectItem* item = hiScores_.Find(column + number)) {
                // Lines the table does not have neither show nor hold up the end.
                item->active = used;
            }
        }
    }
    hiScores_.SetEffectOrigin(kPanelRestX, kPanelTop);
    hiScores_.Start();
}

std::string MenuEffect::FittedName(const std::string& name, const std::string& number) const {
    const Gui::TextEffectItem* item = hiScores_.Find("Name" + number);
    const Gui::TextEffectItem* value = hiScores_.Find("Value" + number);
    if (!item || !value || item->align != Gui::TextEffectItem::kAlignLeft) {
        return name;
    }
    // A long name ends short of its score.
    const float room = value->LeftEnd() - kNameGap - item->x;
    return Gui::GuiFonts::Elided(item->font, name, int(std::max(0.0f, room)));
}

const std::string& MenuEffect::HiScoreText(const std::string& item) const {
    static const std::string kNone;
    const Gui::TextEffectItem* found = hiScores_.Find(item);
    return found ? found->value : kNone;
}

bool MenuEffect::PanelPlace(float& x, float& top) const {
    top = kPanelTop;
    switch (panelState_) {
    case 1:
        x = slide_.ValueAt(std::min(1.0f, panelClock_ / kPanelSlide));
        return true;
    case 2:
        x = kPanelRestX;
        return true;
    case 3:
        x = slide_.ValueAt(1 - std::min(1.0f, panelClock_ / kPanelSlide));
        return true;
    default:
        x = kPanelOutX;
        return false;
    }
}

void MenuEffect::UpdateTip(float dt) {
    if (!tipShown_) {
        return;
    }
    tipClock_ += dt;
    if (tipClock_ >= kTipSeenFrom && tipClock_ <= kTipLeave) {
        if (Game::GameInfo* info = Info()) {
            info->setShowSSTip(true);
        }
    }
    if (tipClock_ >= kTipEnd) {
        tipShown_ = false;
        tipClock_ = 0;
    }
}

void MenuEffect::UpdateFishes(float dt) {
    for (MenuFish& fish : fishes_) {
        if (fish.Update(dt)) {
            fish.StartSmall();
        }
    }
    if (largeFish_.Update(dt)) {
        largeFish_.StartLarge(largeKind_);
    }
    if (Effects::ParticleEffect* bubbles = bubbles_.Get()) {
        // The bubbles rise from the big fish's mouth.
        float corners[4][2];
        largeFish_.Corners(corners);
        bubbles->posX = (corners[1][0] + corners[3][0]) / 2;
        bubbles->posY = (corners[1][1] + corners[3][1]) / 2;
    }
}

void MenuEffect::StartSchoolTrack(int track) {
    const FishTrack& next = tracks_[size_t(track)];
    const bool first = track_ < 0;
    track_ = track;
    trackProgress_ = 0;
    trackClock_ = 0;
    trackSwitch_ = Uniform(5, 15);
    if (first) {
        int size = 0;
        for (const FishTrack& t : tracks_) {
            size = std::max(size, t.numFishes);
        }
        school_.resize(size_t(size));
        for (SchoolFish& fish : school_) {
            fish.offset = Core::Vector3(Uniform(-28, 28), Uniform(-18, 18), 0);
            fish.lag = Uniform(0, 0.6f);
            fish.size = Uniform(0.2f, 0.3f);
            fish.kind = int(float(Core::Rand()) / 32767.0f * 3.999f);
            fish.tailPhase = Uniform(0, 1);
            fish.tailRate = Uniform(4, 6);
            const uint8_t shade = uint8_t(Uniform(200, 245));
            fish.tint = Core::Color(shade, shade, 255);
        }
    }
    for (SchoolFish& fish : school_) {
        fish.from = fish.position;
    }
    schoolBlend_ = first ? 1.0f : 0.0f;
    (void)next;
}

void MenuEffect::UpdateSchool(float dt) {
    if (tracks_.empty() || track_ < 0) {
        return;
    }
    const FishTrack& track = tracks_[size_t(track_)];
    trackProgress_ += dt * kSchoolPace * track.timeScale;
    trackClock_ += dt;
    schoolBlend_ = std::min(1.0f, schoolBlend_ + dt / kSchoolBlendTime);
    const float blend = schoolBlend_ * schoolBlend_ * (3 - 2 * schoolBlend_);
    for (SchoolFish& fish : school_) {
        Core::Vector3 direction;
        const Core::Vector3 target = TrackPoint(track, trackProgress_ - fish.lag, &direction) + fish.offset;
        const Core::Vector3 before = fish.position;
        fish.position = fish.from + (target - fish.from) * blend;
        if (blend < 1) {
            const Core::Vector3 moved = fish.position - before;
            if (moved.Length() > 0.01f) {
                direction = Core::Normalize(moved);
            }
        }
        if (direction.Length() > 0) {
            fish.direction = direction;
        }
        fish.tailPhase += dt * fish.tailRate;
        fish.tailPhase -= std::floor(fish.tailPhase);
    }
    if (trackClock_ >= trackSwitch_ && tracks_.size() > 1) {
        StartSchoolTrack(int(float(Core::Rand()) / 32767.0f * (float(tracks_.size()) - 0.001f)));
    }
}

void MenuEffect::UpdateDecorations(float dt) {
    colonnadeClock_ += dt;
    if (colonnadeClock_ >= colonnadeTime_) {
        colonnadeClock_ = 0;
        colonnadeTime_ = Uniform(0.5f, 1.8f);
        colonnadeFrom_ = colonnade_;
        colonnadeTo_ =
            Core::Color(uint8_t(Uniform(170, 255)), uint8_t(Uniform(180, 255)), uint8_t(Uniform(205, 255)));
    }
    const float t = std::min(1.0f, colonnadeClock_ / colonnadeTime_);
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(float(a) + (float(b) - float(a)) * t); };
    colonnade_ = Core::Color(mix(colonnadeFrom_.r, colonnadeTo_.r), mix(colonnadeFrom_.g, colonnadeTo_.g),
                             mix(colonnadeFrom_.b, colonnadeTo_.b));
    for (Seaweed& strand : strands_) {
        strand.phase += 0.1f * strand.timeScale * dt;
        strand.phase -= std::floor(strand.phase);
    }
}

// ---- Drawing ----

void MenuEffect::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    DrawColonnade(*device);
    DrawSeaweed(*device);
    DrawFishes(*device);
    if (mask_) {
        Draw::Picture(*device, *mask_, 0, 0, float(mask_->imageWidth), float(mask_->imageHeight),
                      color_.Argb());
    }
    DrawGems(*device);
    DrawPanel(*device);
    device->SetColor(0xFFFFFFFF);
}

void MenuEffect::DrawColonnade(Render::RenderDevice& device) {
    if (!colonnadeTexture_) {
        return;
    }
    Draw::Picture(device, *colonnadeTexture_, kColonnadeX, kColonnadeY, float(colonnadeTexture_->imageWidth),
                  float(colonnadeTexture_->imageHeight),
                  Draw::Argb(color_.a, colonnade_.r, colonnade_.g, colonnade_.b));
}

void MenuEffect::DrawSeaweed(Render::RenderDevice& device) {
    if (!seaweed_) {
        return;
    }
    device.BindTexture(*seaweed_);
    const uint32_t colour = color_.Argb();
    const float maxU = seaweed_->MaxU();
    const float maxV = seaweed_->MaxV();
    for (const Seaweed& strand : strands_) {
        strip_.resize(size_t(2 * (strand.count + 1)));
        for (int j = 0; j <= strand.count; ++j) {
            const float along = float(j) / float(strand.count);
            float at = 1 - strand.phase + along;
            at -= std::floor(at);
            const float shift = strand.sway.ValueAt(at) * std::min(1.0f, float(j) / 30.0f);
            const float y = strand.y + strand.height * along;
            Render::Vertex& left = strip_[size_t(2 * j)];
            Render::Vertex& right = strip_[size_t(2 * j + 1)];
            left.x = strand.x - strand.width / 2 + shift;
            right.x = strand.x + strand.width / 2 + shift;
            left.y = right.y = y;
            left.z = right.z = 0;
            left.color = right.color = colour;
            left.u = 0;
            right.u = maxU;
            left.v = right.v = along * maxV;
        }
        device.DrawStripDepth(strip_.data(), int(strip_.size()));
    }
}

void MenuEffect::DrawFishes(Render::RenderDevice& device) {
    for (int i = 0; i < FishKinds::kCount; ++i) {
        // Frame sequences have their frames only once uploaded.
        if (kinds_.Kind(i).FrameCount() == 0) {
            kinds_.Resolve();
            break;
        }
    }
    const int schoolSize = track_ >= 0 ? std::min(int(school_.size()), tracks_[size_t(track_)].numFishes) : 0;
    for (int i = 0; i < schoolSize; ++i) {
        const SchoolFish& fish = school_[size_t(i)];
        MenuFish::DrawAt(device, kinds_.Kind(fish.kind), fish.tailPhase, fish.position, fish.direction,
                         fish.size, fish.tint);
    }
    for (const MenuFish& fish : fishes_) {
        fish.Draw(device, kinds_);
    }
    largeFish_.Draw(device, kinds_);
}

void MenuEffect::DrawGems(Render::RenderDevice& device) {
    for (int c = 0; c < kGems; ++c) {
        const Gem& gem = gems_[size_t(c)];
        const float alpha = GemAlpha(c);
        if (alpha > 0 && gem.texture) {
            Draw::Picture(device, *gem.texture.Get(), gem.x, gem.y, float(gem.texture->imageWidth),
                          float(gem.texture->imageHeight), Draw::Argb(alpha * color_.a / 255.0f));
        }
    }
    device.SetBlendMode(Render::kBlendAdditive);
    if (Render::PaddedTexture* beam = ray1_.Get()) {
        for (int c = 0; c < kGems; ++c) {
            const float glow = SyncGlow(c);
            if (glow > 0) {
                const Gem& gem = gems_[size_t(c)];
                Draw::Beam(device, *beam, gem.x + kSyncGlowDX, gem.y + kSyncGlowDY, 70, 300, 0,
                           Draw::Argb(glow, gem.colour.r, gem.colour.g, gem.colour.b));
            }
        }
    }
    const Game::GameInfo* info = Info();
    if (info && info->getCycle() >= 2 && !gemEffect_ && GemAlpha(kGems - 1) > 0) {
        if (Render::PaddedTexture* glow = ray2_.Get()) {
            const float pulse = 0.8f + 0.2f * std::sin(clock_ * 1.7f);
            Draw::Centred(device, *glow, kRayGlowX, kRayGlowY, pulse, Draw::Argb(200 * pulse));
        }
    }
    device.SetBlendMode(Render::kBlendNormal);
}

void MenuEffect::DrawPanel(Render::RenderDevice& device) {
    float x = 0, top = 0;
    if (!PanelPlace(x, top)) {
        return;
    }
    if (Render::PaddedTexture* panel = panel_.Get()) {
        Draw::Picture(device, *panel, x, top - float(panel->imageHeight), float(panel->imageWidth),
                      float(panel->imageHeight), color_.Argb());
        device.SetColor(Draw::Argb(color_.a, 255, 232, 170));
        Gui::GuiFonts::DrawText("Caption", int(x) + panel->imageWidth / 2, int(top) - 34,
                                Gui::ResolveText(kPanelTitle), 1.0f, 2);
    }
    if (panelState_ == 2) {
        device.SetColor(color_.Argb());
        hiScores_.Draw(x, top);
    }
}

} // namespace Screens
