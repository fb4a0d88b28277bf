#include "game/screens/shield/Shield.h"

#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/screens/common/ScreenDrawing.h"
#include "game/state/ArtefactData.h"
#include "game/state/GameInfo.h"
#include "gui/MessageQueue.h"
#include "gui/VariableSet.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Screens {

namespace {

constexpr const char* kErrorTitle = "Shield";
constexpr float kPi = 3.14159265f;

constexpr const char* kSlotNames[Shield::kSlots] = {"Gold", "Sky", "Sun", "Water", "Weapon", "Grass", "Fire"};
constexpr ShieldPoint kGemPositions[Shield::kSlots] = {{598, 350}, {589, 274}, {538, 190}, {440, 263},
                                                       {373, 328}, {420, 393}, {552, 398}};
constexpr ShieldPoint kHomes[Shield::kSlots] = {{505, 313}, {450, 235}, {368, 155}, {301, 238},
                                                {238, 319}, {308, 410}, {433, 410}};
constexpr ShieldPoint kPanelPoints[Shield::kSlots] = {{27, 271}, {16, 289}, {10, 280}, {25, 295},
                                                      {12, 275}, {25, 293}, {12, 283}};
const std::vector<ShieldPoint> kPolygons[Shield::kSlots] = {
    {{698, 430}, {752, 387}, {726, 355}, {605, 375}, {599, 388}},
    {{603, 365}, {716, 342}, {673, 280}, {589, 349}},
    {{577, 340}, {664, 266}, {622, 192}, {540, 254}},
    {{519, 265}, {559, 346}, {536, 360}, {441, 318}},
    {{373, 358}, {407, 405}, {528, 383}, {528, 371}, {424, 330}},
    {{421, 425}, {538, 397}, {550, 401}, {523, 474}, {447, 468}},
    {{567, 402}, {584, 399}, {677, 446}, {633, 482}, {552, 477}}};

// The place of the Fire artefact where the full ray glow shines once all seven are set.
constexpr float kFullGlowX = 568;
constexpr float kFullGlowY = 377;
constexpr float kAcceptSpeed = 0.21408692f; // the acceptance clock reaches 2 after 9.34 s
constexpr float kFlightStartX = 50;
constexpr float kFlightStartY = 300;
// Drawn size of an artefact on the shield: its picture times its scale times this, at most full
// size (a quarter-size picture would look lost in its place).
constexpr float kArtefactDisplay = 1.5f;

float RandUnit() {
    return float(Core::Rand()) * 3.0488e-5f;
}

float Distance(float ax, float ay, float bx, float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

float Heron(const ShieldPoint& a, const ShieldPoint& b, const ShieldPoint& c) {
    const float x = Distance(a.x, a.y, b.x, b.y);
    const float y = Distance(b.x, b.y, c.x, c.y);
    const float z = Distance(c.x, c.y, a.x, a.y);
    const float s = (x + y + z) / 2;
    const float q = s * (s - x) * (s - y) * (s - z);
    return q > 0 ? std::sqrt(q) : 0.0f;
}

ShieldPoint Centroid(const std::vector<ShieldPoint>& polygon) {
    ShieldPoint c;
    for (const ShieldPoint& p : polygon) {
        c.x += p.x;
        c.y += p.y;
    }
    if (!polygon.empty()) {
        c.x /= float(polygon.size());
        c.y /= float(polygon.size());
    }
    return c;
}

void PlaySample(const std::string& name) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->PlaySample(name);
    }
}

bool LoadData(const char* file, pugi::xml_document& doc) {
    std::string error;
    if (!Core::LoadDataFile(file, doc, &error)) {
        Core::log().WriteError(kErrorTitle, std::string("cannot read ") + file + ": " + error);
        return false;
    }
    return true;
}

} // namespace

bool PolygonContains(const std::vector<ShieldPoint>& polygon, float x, float y) {
    if (polygon.size() < 3) {
        return false;
    }
    const ShieldPoint p{x, y};
    float around = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        around += Heron(p, polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    float area = 0;
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        area += Heron(polygon[0], polygon[i], polygon[i + 1]);
    }
    return std::fabs(around - area) < 5.0f;
}

// ---- Shield ----

Shield::Shield(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    (void)element;
    Init(Core::services().controllers);
}

Shield::Shield(std::string name, Core::ControllerManager& controllers) : Widget(std::move(name)) {
    Init(&controllers);
}

Shield::~Shield() {
    *link_ = nullptr;
    for (LightPath& path : paths_) {
        Effects::StopEffect(path.light.Get());
    }
}

const char* Shield::SlotName(int slot) {
    return slot >= 0 && slot < kSlots ? kSlotNames[slot] : "";
}

int Shield::StageLimit() {
    const Game::GameInfo* info = Core::services().gameInfo;
    if (!info) {
        return 1;
    }
    return info->getCycle() > 1 ? 8 : info->getMaxStage();
}

void Shield::Init(Core::ControllerManager* controllers) {
    controllers_ = controllers;
    SetSize(Core::kScreenWidth, Core::kScreenHeight);
    SetAbsolute(0, 0);
    SetHoverCursor(false);
    link_ = std::make_shared<Shield*>(this);

    ReadSlots();
    ReadTexts();
    ReadData();
    ReadRayGems();
    flashTexture_.Load("#flash");
    pergament_.Load("#Pergament");
    ray_.Load("textures\\Shield\\ray.jpg");
    ray1_.Load("textures\\Shield\\ray1.jpg");
    ray2_.Load("textures\\Shield\\ray2.jpg");
    lightSprite_.Load(".\\Textures\\Particles\\light.jpg");
    for (Gui::TextureRef* glow : {&ray_, &ray1_, &ray2_, &lightSprite_}) {
        if (*glow) {
            (*glow)->smooth = true;
            (*glow)->clamp = 1;
        }
    }

    if (controllers_) {
        frames_.Start(
            controllers_, [this](float dt) { Update(dt); }, "ShieldController");
    }
}

void Shield::ReadSlots() {
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots_[size_t(i)];
        slot.gem = kGemPositions[i];
        slot.home = kHomes[i];
        slot.x = slot.home.x;
        slot.y = slot.home.y;
        slot.polygon = kPolygons[i];
        slot.panelPoint = kPanelPoints[i];
        slot.gemTexture.Load(std::string("#") + kSlotNames[i] + "Gem");
        // A gem without its light data still glows faintly in white.
        slot.lightColor = Core::Color(255, 255, 255);
        for (float size : {8.0f, 64.0f, 8.0f, 128.0f, 8.0f}) {
            slot.lightSize.AddKey(size);
        }
        slot.lightSize.CalculateGradient(true);
    }
}

void Shield::ReadTexts() {
    pugi::xml_document doc;
    if (!LoadData(kTextsFile, doc)) {
        return;
    }
    for (int i = 0; i < kSlots; ++i) {
        const std::string id = std::to_string(i);
        bool found = false;
        for (pugi::xml_node item : doc.document_element().children()) {
            if (id == item.attribute("id").value()) {
                slots_[size_t(i)].text = Gui::ReadTextBlock(item);
                found = true;
                break;
            }
        }
        if (!found) {
            Core::log().WriteError(kErrorTitle, std::string(kTextsFile) + " has no text " + id);
        }
    }
}

void Shield::ReadData() {
    // The first speed of each gem light, then the idle wait of each path, in file order.
    pugi::xml_document doc;
    const bool loaded = LoadData(kDataFile, doc);
    pugi::xml_node root = doc.document_element();
    int light = 0;
    if (loaded) {
        for (pugi::xml_node item : root.child("GemLightings").children("Light")) {
            if (light >= kSlots) {
                Core::log().WriteError(kErrorTitle, std::string(kDataFile) + ": more than seven gem lights");
                break;
            }
            Slot& slot = slots_[size_t(light++)];
            std::string texture;
            Core::ReadAttr(item, "texture", texture);
            slot.lightTexture.Load(texture);
            int r = 255, g = 255, b = 255;
            Core::ReadAttr(item, "r", r);
            Core::ReadAttr(item, "g", g);
            Core::ReadAttr(item, "b", b);
            slot.lightColor = Core::Color(uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)),
                                          uint8_t(std::clamp(b, 0, 255)));
            Core::ReadAttr(item, "x", slot.lightX);
            Core::ReadAttr(item, "y", slot.lightY);
            Core::ReadAttr(item, "width", slot.lightW);
            Core::ReadAttr(item, "height", slot.lightH);
        }
        if (light < kSlots) {
            Core::log().WriteError(kErrorTitle, std::string(kDataFile) + " gives " + std::to_string(light) +
                                                    " of the seven gem lights");
        }
    }
    for (Slot& slot : slots_) {
        slot.lightSpeed = 0.15f + float(Core::Rand()) * 4.547e-6f;
    }
    if (!loaded) {
        return;
    }
    for (pugi::xml_node item : root.child("Artefact").child("GemLightPaths").children("Path")) {
        LightPath path;
        Core::ReadAttr(item, "number", path.slot);
        for (pugi::xml_node point : item.children("Point")) {
            ShieldPoint p;
            Core::ReadAttr(point, "x", p.x);
            Core::ReadAttr(point, "y", p.y);
            p.y = 599 - p.y;
            path.points.push_back(p);
        }
        if (path.slot < 0 || path.slot >= kSlots || path.points.size() < 2) {
            Core::log().WriteError(kErrorTitle, std::string(kDataFile) +
                                                    ": a light path needs a slot 0..6 and "
                                                    "two points; it is left out");
            continue;
        }
        path.progress = RandUnit();
        path.speed = 0.001f + float(Core::Rand()) * 6.043e-6f;
        path.x = path.points[0].x;
        path.y = path.points[0].y;
        paths_.push_back(std::move(path));
    }
}

void Shield::ReadRayGems() {
    // Without the file the rays rise from the gems themselves.
    for (int i = 0; i < kSlots; ++i) {
        rayGems_[size_t(i)].x = kGemPositions[i].x - 60;
        rayGems_[size_t(i)].y = kGemPositions[i].y - 35;
    }
    pugi::xml_document doc;
    if (!LoadData(kRayGemFile, doc)) {
        return;
    }
    int n = 0;
    for (pugi::xml_node item : doc.document_element().children("Gem")) {
        if (n >= kSlots) {
            break;
        }
        RayGem& gem = rayGems_[size_t(n++)];
        int x = 0, y = 0, r = 255, g = 255, b = 255;
        Core::ReadAttr(item, "x", x);
        Core::ReadAttr(item, "y", y);
        Core::ReadAttr(item, "r", r);
        Core::ReadAttr(item, "g", g);
        Core::ReadAttr(item, "b", b);
        gem.x = float(x);
        gem.y = float(Core::kScreenHeight - y);
        gem.r = float(std::clamp(r, 0, 255)) / 255.0f;
        gem.g = float(std::clamp(g, 0, 255)) / 255.0f;
        gem.b = float(std::clamp(b, 0, 255)) / 255.0f;
    }
    if (n < kSlots) {
        Core::log().WriteError(kErrorTitle, std::string(kRayGemFile) + " gives " + std::to_string(n) +
                                                " of the seven ray gems");
    }
}

// ---- Messages and pointer ----

void Shield::AcceptMessage(const Gui::Message& message) {
    if (message.Is("Reset")) {
        Reset();
    } else if (message.Is("FadeIn")) {
        fadeIn_ = true;
        fadeClock_ = 0;
    } else if (message.Is("AcceptArtefact")) {
        AcceptArtefact(message);
    } else if (message.Is("ResetAcceptedArtefact")) {
        taken_ = -1;
    } else if (message.Is("SetTakedArtefact")) {
        const int slot = message.IntegerParam();
        taken_ = slot >= 0 && slot < kSlots ? slot : -1;
    } else if (message.Is("Test")) {
        if (!slots_[0].placed) {
            StartFlightFromField(0);
        }
    }
    // "LoadBackground" from the field: the background belongs to the layer.
}

void Shield::Reset() {
    const int limit = StageLimit();
    for (int j = 0; j < kSlots; ++j) {
        Slot& slot = slots_[size_t(j)];
        slot.placed = j < limit - 1;
        slot.alpha = 128;
        slot.scale = 0.25f;
        slot.x = slot.home.x;
        slot.y = slot.home.y;
        slot.gemFlash = 0;
        slot.gemAlpha = slot.placed ? 255.0f : 0.0f;
    }
}

void Shield::AcceptArtefact(const Gui::Message& message) {
    Gui::VariableSet vars = message.Variables();
    const int n = vars.Find("ArtNumber") ? vars.GetInt("ArtNumber") : -1;
    if (n < 0 || n >= kSlots) {
        Core::log().WriteError(kErrorTitle, "AcceptArtefact: there is no artefact " + std::to_string(n));
        return;
    }
    PlaySample("ArtefactSound" + std::to_string(n + 1));
    const RayGem& gem = rayGems_[size_t(n)];
    if (Effects::ParticleEffect* ray = AddEffect("GemRay")) {
        ray->posX = gem.x;
        ray->posY = gem.y;
        ray->SetTint(gem.r, gem.g, gem.b, 1.0f);
    }
    accepting_ = n;
    acceptClock_ = 0;
    fullGlowStarted_ = false;
}

void Shield::StartFlightFromField(int index) {
    Slot& slot = slots_[size_t(index)];
    slot.placed = true;
    slot.x = kFlightStartX;
    slot.y = kFlightStartY;
    slot.alpha = 255;
    slot.scale = 1;
    if (controllers_) {
        controllers_->AddController(std::make_unique<ArtefactFromField>(link_, index, controllers_));
    }
}

bool Shield::MouseDown(const Core::Point& point) {
    if (taken_ >= 0) {
        const int placed = taken_;
        shown_ = taken_;
        slots_[size_t(taken_)].placed = true;
        pointing_ = true;
        panelAlpha_ = 255;
        taken_ = -1;
        MouseMove(point);
        // The screen's script lets the player leave once the artefact is in its place.
        Gui::messageQueue().Post(Gui::Message(Name(), "Placed", placed));
    }
    return false;
}

void Shield::MouseMove(const Core::Point& point) {
    pointer_ = point;
    if (taken_ >= 0 || !pointing_) {
        return;
    }
    int hovered = -1;
    for (int i = 0; i < kSlots; ++i) {
        const Slot& slot = slots_[size_t(i)];
        if (slot.placed && PolygonContains(slot.polygon, float(point.x), float(point.y))) {
            hovered = i;
        }
    }
    if (hovered != hovered_) {
        hovered_ = hovered;
        PlaySample("ArtefactSound" + std::to_string(hovered + 1));
    }
}

// ---- Frame update ----

void Shield::Update(float dt) {
    if (fadeIn_) {
        fadeClock_ += 4 * dt;
        if (fadeClock_ >= 1) {
            fadeClock_ = 1;
            fadeIn_ = false;
        }
    }
    screenClock_ += dt;

    if (wonder_) {
        wonderFade_ = std::min(1.0f, wonderFade_ + dt);
        wonderClock_ += 0.4f * dt;
        if (wonderClock_ >= 1) {
            wonderClock_ = 0;
            wonderPrevious_ = wonderGem_;
            wonderGem_ = int(float(Core::Rand()) / 32767.0f * 6.999f);
        }
    }

    flickerClock_ += dt;
    if (flickerClock_ >= 0.01f) {
        flickerClock_ = 0;
        flicker_ = RandUnit();
    }

    if (accepting_ >= 0) {
        acceptClock_ += kAcceptSpeed * dt;
        Slot& slot = slots_[size_t(accepting_)];
        slot.gemAlpha = std::min(255.0f, acceptClock_ * 127.5f);
        for (RayGem& gem : rayGems_) {
            gem.clock = acceptClock_;
        }
        const Game::GameInfo* info = Core::services().gameInfo;
        if (acceptClock_ > 1 && accepting_ == kSlots - 1 && info && info->getCycle() == 2 &&
            !fullGlowStarted_) {
            fullGlowStarted_ = true;
            if (Effects::ParticleEffect* glow = AddEffect("FullRayGlow")) {
                glow->posX = kFullGlowX;
                glow->posY = kFullGlowY;
            }
            wonder_ = true;
        }
        if (acceptClock_ > 2) {
            slot.gemAlpha = 255;
            FinishAcceptance();
        }
    }

    const int limit = StageLimit();
    UpdatePaths(dt, limit);
    UpdateLightning();

    for (Slot& slot : slots_) {
        slot.lightClock += slot.lightSpeed * dt;
        if (slot.lightClock >= 1) {
            slot.lightClock -= std::floor(slot.lightClock);
            slot.lightSpeed = 0.15f + float(Core::Rand()) * 7.599e-6f;
        }
    }

    UpdatePanel(dt);
}

void Shield::FinishAcceptance() {
    const int slot = accepting_;
    accepting_ = -1;
    // The artefact is on the shield for good: the hand-over from the field is over.
    if (Game::GameInfo* info = Core::services().gameInfo) {
        info->SetNeedCollectArtefact(false);
    }
    Gui::messageQueue().Post(Gui::Message(Name(), "Accepted", slot));
}

void Shield::UpdatePaths(float dt, int limit) {
    for (LightPath& path : paths_) {
        if (path.slot + 1 >= limit || path.slot == accepting_) {
            Effects::StopEffect(path.light.Get());
            path.light.Forget();
            path.running = false;
            path.progress = 0;
            continue;
        }
        path.sizeClock += dt;
        if (path.sizeClock >= 0.05f) {
            path.sizeClock = 0;
            path.size1 = float(24 + Core::Rand() % 40);
            path.size2 = float(32 + Core::Rand() % 68);
        }
        path.progress += (dt + path.progress * 0.001f) * path.speed;
        if (path.progress >= 1) {
            path.progress = 0;
            const int last = int(path.points.size()) - 1;
            auto segment = [&path](int i) {
                const ShieldPoint& a = path.points[size_t(i)];
                const ShieldPoint& b = path.points[size_t(i + 1)];
                return std::max(1.0f, Distance(a.x, a.y, b.x, b.y));
            };
            if (!path.running) {
                path.running = true;
                path.point = 0;
                path.fade = 0;
                path.travelSpeed = 50;
                path.speed = path.travelSpeed / segment(0);
                path.x = path.points[0].x;
                path.y = path.points[0].y;
                Effects::ParticleEffect* light = AddEffect("ShieldLight");
                if (light) {
                    light->posX = path.x;
                    light->posY = path.y;
                }
                path.light = Effects::EffectHandle(light);
            } else if (path.point + 1 >= last) {
                Effects::StopEffect(path.light.Get());
                path.light.Forget();
                if (Effects::ParticleEffect* bubbles = AddEffect("ShieldBubbles")) {
                    bubbles->posX = path.points[size_t(last)].x;
                    bubbles->posY = path.points[size_t(last)].y;
                }
                path.running = false;
                path.speed = 0.005f + float(Core::Rand()) * 2.2584e-6f;
            } else {
                path.travelSpeed += segment(path.point) / 2;
                ++path.point;
                path.speed = path.travelSpeed / segment(path.point);
                if (path.point == 1 && Core::Rand() % 3 == 0) {
                    if (Effects::ParticleEffect* star = AddEffect("ShieldStar")) {
                        star->posX = path.points[1].x;
                        star->posY = path.points[1].y;
                    }
                }
            }
        }
        if (path.running && path.progress < 1) {
            path.fade = std::min(1.0f, path.fade + dt);
            const ShieldPoint& a = path.points[size_t(path.point)];
            const ShieldPoint& b = path.points[size_t(path.point + 1)];
            path.x = a.x + (b.x - a.x) * path.progress;
            path.y = a.y + (b.y - a.y) * path.progress;
            if (Effects::ParticleEffect* light = path.light.Get()) {
                light->posX = path.x;
                light->posY = path.y;
            }
        }
    }
}

void Shield::UpdateLightning() {
    bolts_.clear();
    const float t = screenClock_;
    const float nearest = 40 + 20 * std::sin(3.5f * t + 2);
    const float farthest = 90 + 30 * std::sin(2.7f * t);
    bool tested = false;
    bool lastInRange = false;
    for (size_t i = 0; i < paths_.size(); ++i) {
        if (!paths_[i].running) {
            continue;
        }
        for (size_t j = i + 1; j < paths_.size(); ++j) {
            if (!paths_[j].running) {
                continue;
            }
            const LightPath& a = paths_[i];
            const LightPath& b = paths_[j];
            const float d = Distance(a.x, a.y, b.x, b.y);
            tested = true;
            lastInRange = nearest < d && d < farthest;
            if (!lastInRange) {
                continue;
            }
            if (Core::Rand() % 101 < 80) {
                bolts_.push_back(Bolt{{a.x, a.y}, {b.x, b.y}});
            }
            if (wonderSoundArmed_) {
                wonderSoundArmed_ = false;
                PlaySample("ShieldWonder");
            }
        }
    }
    // A frame without any pair of lights counts as out of range too.
    if (!tested || !lastInRange) {
        wonderSoundArmed_ = true;
    }
}

void Shield::UpdatePanel(float dt) {
    if (!pointing_) {
        hovered_ = -1;
        return;
    }
    if (hovered_ < 0) {
        panelAlpha_ -= 1024 * dt;
        if (panelAlpha_ < 0) {
            panelAlpha_ = 0;
            shown_ = -1;
        }
    } else {
        shown_ = hovered_;
        panelAlpha_ = std::min(255.0f, panelAlpha_ + 256 * dt);
    }
}

// ---- Drawing ----

void Shield::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    const int limit = StageLimit();
    DrawArtefacts(*device);
    DrawGems(*device);
    if (flash_ > 0) {
        Draw::Screen(*device, Draw::Argb(flash_));
    }
    device->SetBlendMode(Render::kBlendAdditive);
    DrawGemLights(*device, limit);
    DrawPathLights(*device);
    if (accepting_ >= 0 && acceptClock_ <= 1) {
        DrawRays(*device, rayGems_[size_t(accepting_)], std::sin(acceptClock_ * kPi), acceptClock_);
    }
    device->SetBlendMode(Render::kBlendNormal);
    if (taken_ >= 0) {
        DrawPanel(*device, taken_, 255);
    } else if (pointing_) {
        const int slot = hovered_ >= 0 ? hovered_ : shown_;
        if (slot >= 0) {
            DrawPanel(*device, slot, panelAlpha_);
        }
    }
    if (fadeClock_ < 1) {
        Draw::Screen(*device, Draw::Argb(255 * (1 - fadeClock_), 0, 0, 0));
    }
    if (taken_ >= 0) {
        DrawText(taken_, 255);
    } else {
        const int slot = hovered_ >= 0 ? hovered_ : shown_;
        if (slot >= 0) {
            DrawText(slot, panelAlpha_ * 0.75f);
        }
    }
    if (wonder_ && wonderFade_ > 0) {
        device->SetBlendMode(Render::kBlendAdditive);
        DrawRays(*device, rayGems_[size_t(wonderPrevious_)], wonderFade_ * (1 - wonderClock_), screenClock_);
        DrawRays(*device, rayGems_[size_t(wonderGem_)], wonderFade_ * wonderClock_, screenClock_);
        device->SetBlendMode(Render::kBlendNormal);
    }
    device->SetColor(0xFFFFFFFF);
}

void Shield::DrawArtefacts(Render::RenderDevice& device) {
    Game::ArtefactLibrary* artefacts = Game::Artefacts();
    if (!artefacts) {
        return;
    }
    for (int i = 0; i < kSlots; ++i) {
        const Slot& slot = slots_[size_t(i)];
        const Game::Artefact* artefact = artefacts->Get(i);
        Render::PaddedTexture* picture = artefact ? artefact->Full() : nullptr;
        if (!slot.placed || !picture || slot.alpha <= 0) {
            continue;
        }
        // The artefact's home stands for the middle of its place on the shield.
        const ShieldPoint place = Centroid(slot.polygon);
        const float x = slot.x + place.x - slot.home.x;
        const float y = slot.y + place.y - slot.home.y;
        Draw::Centred(device, *picture, x, y, std::min(1.0f, slot.scale * kArtefactDisplay),
                      Draw::Argb(slot.alpha));
    }
}

void Shield::DrawGems(Render::RenderDevice& device) {
    for (const Slot& slot : slots_) {
        Render::PaddedTexture* gem = slot.gemTexture.Get();
        if (!gem || slot.gemAlpha <= 0) {
            continue;
        }
        Draw::Picture(device, *gem, slot.gem.x, slot.gem.y, float(gem->imageWidth), float(gem->imageHeight),
                      Draw::Argb(slot.gemAlpha));
        if (slot.gemFlash > 0) {
            device.SetBlendMode(Render::kBlendAdditive);
            Draw::Picture(device, *gem, slot.gem.x, slot.gem.y, float(gem->imageWidth),
                          float(gem->imageHeight), Draw::Argb(slot.gemFlash));
            device.SetBlendMode(Render::kBlendNormal);
        }
    }
}

void Shield::DrawGemLights(Render::RenderDevice& device, int limit) {
    const float t = screenClock_;
    for (int j = 0; j < kSlots && j < limit - 1; ++j) {
        const Slot& slot = slots_[size_t(j)];
        Render::PaddedTexture* texture = slot.lightTexture.Get();
        if (!texture) {
            continue;
        }
        const float size = slot.lightSize.ValueAt(slot.lightClock);
        const float alpha = std::clamp(2 * size, 0.0f, 127.0f) * slot.gemAlpha / 255.0f;
        const uint32_t colour =
            Draw::Argb(alpha, slot.lightColor.r + 5 * std::sin(19 * t),
                       slot.lightColor.g + 5 * std::sin(23.3f * t), slot.lightColor.b + 5 * std::sin(27 * t));
        const float cx = slot.lightX + slot.lightW / 2;
        const float cy = slot.lightY + slot.lightH / 2;
        Draw::Picture(device, *texture, cx - size / 2, cy - size / 2, size, size, colour);
    }
}

void Shield::DrawPathLights(Render::RenderDevice& device) {
    Render::PaddedTexture* sprite = lightSprite_.Get();
    if (sprite) {
        for (const LightPath& path : paths_) {
            if (!path.running) {
                continue;
            }
            const float glow = path.fade * (0.85f + 0.15f * flicker_);
            Draw::Picture(device, *sprite, path.x - path.size2 / 2, path.y - path.size2 / 2, path.size2,
                          path.size2, Draw::Argb(120 * glow, 160, 200, 255));
            Draw::Picture(device, *sprite, path.x - path.size1 / 2, path.y - path.size1 / 2, path.size1,
                          path.size1, Draw::Argb(255 * glow));
        }
    }
    Render::PaddedTexture* band = flashTexture_.Get();
    if (!band) {
        return;
    }
    // Each bolt: the band stretched along the line between the lights, repeating every 128
    // units, a little crooked in the middle.
    for (const Bolt& bolt : bolts_) {
        const float dx = bolt.to.x - bolt.from.x;
        const float dy = bolt.to.y - bolt.from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length < 1) {
            continue;
        }
        const float angle = std::atan2(dy, dx) - kPi / 2;
        device.SetColor(Draw::Argb(192));
        device.BindTexture(*band);
        device.PushMatrix();
        device.Translate(bolt.from.x, bolt.from.y, 0);
        device.Rotate(0, 0, 1, angle * 57.29578f);
        // Turned a quarter: u runs along the bolt, v across it.
        const Render::Rect rect{-16, 0, length, 32};
        device.DrawQuadRegion(rect, 0, band->MaxU() * length / 128.0f, 0, band->MaxV(), 1);
        device.PopMatrix();
    }
}

void Shield::DrawRays(Render::RenderDevice& device, const RayGem& gem, float strength, float spin) {
    if (strength <= 0) {
        return;
    }
    const float ox = gem.x + 60;
    const float oy = gem.y + 35;
    const uint32_t colour = Draw::Argb(255 * std::min(1.0f, strength), 255 * gem.r, 255 * gem.g, 255 * gem.b);
    if (Render::PaddedTexture* ray = ray_.Get()) {
        for (int i = 0; i < 3; ++i) {
            const float angle = spin * 0.6f + float(i) * 2.0944f;
            Draw::Beam(device, *ray, ox, oy, 48, 260, angle, colour);
        }
    }
    if (Render::PaddedTexture* ray = ray1_.Get()) {
        for (int i = 0; i < 2; ++i) {
            const float angle = -spin * 0.4f + float(i) * kPi;
            Draw::Beam(device, *ray, ox, oy, 40, 200, angle, colour);
        }
    }
    if (Render::PaddedTexture* glow = ray2_.Get()) {
        Draw::Centred(device, *glow, ox, oy, 0.5f + 0.25f * strength, colour);
    }
}

void Shield::DrawPanel(Render::RenderDevice& device, int index, float alpha) {
    if (alpha <= 0) {
        return;
    }
    const Slot& slot = slots_[size_t(index)];
    const float left = std::max(slot.panelPoint.x - 50, -22.0f);
    const float bottom = slot.panelPoint.y - 210;
    if (Render::PaddedTexture* panel = pergament_.Get()) {
        Draw::Picture(device, *panel, left, bottom, float(kPanelWidth), float(kPanelHeight),
                      Draw::Argb(alpha));
    }
    Game::ArtefactLibrary* artefacts = Game::Artefacts();
    const Game::Artefact* artefact = artefacts ? artefacts->Get(index) : nullptr;
    if (Render::PaddedTexture* picture = artefact ? artefact->Full() : nullptr) {
        // The picture stands on the point, centred across the parchment, above the text.
        const float w = float(picture->imageWidth);
        Draw::Picture(device, *picture, left + 165 - w / 2, bottom + 200, w, float(picture->imageHeight),
                      Draw::Argb(alpha));
    }
}

void Shield::DrawText(int index, float alpha) {
    if (alpha <= 0) {
        return;
    }
    const Slot& slot = slots_[size_t(index)];
    // Dark ink on the parchment.
    slot.text.Draw(Core::Point(int(slot.panelPoint.x), int(slot.panelPoint.y)),
                   Core::Color(58, 34, 16, uint8_t(std::clamp(alpha, 0.0f, 255.0f))));
}

// ---- ArtefactFromField ----

ArtefactFromField::ArtefactFromField(std::shared_ptr<Shield*> shield, int slot,
                                     Core::ControllerManager* controllers)
    : shield_(std::move(shield)), slot_(slot), controllers_(controllers) {
    name_ = "ArtefactFromField";
}

void ArtefactFromField::Update(float dt) {
    Shield* shield = *shield_;
    if (!shield) {
        return;
    }
    Shield::Slot& slot = shield->SlotAt(slot_);
    if (!started_) {
        started_ = true;
        const float midX = Core::RandomFloat(200, 500);
        const float midY = Core::RandomFloat(200, 300);
        for (float v : {slot.x, midX, slot.home.x}) {
            pathX_.AddKey(v);
        }
        for (float v : {slot.y, midY, slot.home.y}) {
            pathY_.AddKey(v);
        }
        pathX_.CalculateGradient(false);
        pathY_.CalculateGradient(false);
    }
    shield->SetPointingEnabled(false);
    clock_ += dt;
    if (clock_ < kFlashTime) {
        shield->SetFlashAlpha(255 * (1 - clock_ / kFlashTime));
        return;
    }
    shield->SetFlashAlpha(0);
    const float t = std::min(1.0f, (clock_ - kFlashTime) / kFlightTime);
    slot.x = pathX_.ValueAt(t);
    slot.y = pathY_.ValueAt(t);
    slot.scale = 1 - 0.75f * t;
    slot.alpha = 255;
}

bool ArtefactFromField::IsFinished() {
    Shield* shield = *shield_;
    if (!shield) {
        return true;
    }
    if (clock_ < kFlashTime + kFlightTime) {
        return false;
    }
    Shield::Slot& slot = shield->SlotAt(slot_);
    slot.x = slot.home.x;
    slot.y = slot.home.y;
    slot.scale = 0.25f;
    if (controllers_) {
        controllers_->AddController(std::make_unique<TurnOnGem>(shield_, slot_));
    } else {
        shield->SetPointingEnabled(true);
    }
    return true;
}

// ---- TurnOnGem ----

TurnOnGem::TurnOnGem(std::shared_ptr<Shield*> shield, int slot) : shield_(std::move(shield)), slot_(slot) {
    name_ = "TurnOnGem";
}

void TurnOnGem::Apply(float clock) {
    Shield::Slot& slot = (*shield_)->SlotAt(slot_);
    slot.gemAlpha = clock * 255;
    slot.gemFlash = std::sin(clock * 3.14159265f) * 255;
    slot.alpha = 255 - clock * 127;
}

void TurnOnGem::Update(float dt) {
    if (!*shield_) {
        return;
    }
    (*shield_)->SetPointingEnabled(false);
    clock_ = std::min(1.0f, clock_ + dt);
    Apply(clock_);
}

bool TurnOnGem::IsFinished() {
    if (!*shield_) {
        return true;
    }
    if (clock_ < 1) {
        return false;
    }
    Apply(1);
    (*shield_)->SlotAt(slot_).gemFlash = 0;
    (*shield_)->SetPointingEnabled(true);
    return true;
}

} // namespace Screens
