/*
 * Keeps the state of the shield screen: messages and pointer events set flags, indices and clocks,
 * and Update moves them on frame by frame. An artefact can arrive by two messages. AcceptArtefact
 * sets accepting_, which Update counts through to FinishAcceptance and the "Accepted" message;
 * SetTakedArtefact sets taken_, which the next MouseDown turns into a placed slot and a "Placed"
 * message. The indices taken_, hovered_, shown_ and accepting_ hold -1 for none. Controllers that
 * may outlive the widget reach it through link_, which the destructor empties.
 */
#include "game/screens/shield/Shield.h"

#include "core/ControllerManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/screens/shield/ShieldControllers.h"
#include "game/state/ArtefactData.h"
#include "game/state/GameInfo.h"
#include "gui/CommandTable.h"
#include "gui/MessageQueue.h"
#include "gui/VariableSet.h"
#include "gui/WidgetFactory.h"
#include "render/Texture.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Screens {

namespace {

constexpr const char* kErrorTitle = "Shield";
// The place of the Fire artefact where the full ray glow shines once all seven are set.
constexpr float kFullGlowX = 568;
constexpr float kFullGlowY = 377;
constexpr float kAcceptSpeed = 0.21408692f; // the acceptance clock reaches 2 after 9.34 s
constexpr float kFlightStartX = 50;
constexpr float kFlightStartY = 300;

float Distance(float ax, float ay, float bx, float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// Does nothing without a sound service, so callers need not check for one.
void PlaySample(const std::string& name) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->PlaySample(name);
    }
}

} // namespace

// ---- Shield ----

Shield::Shield(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    (void)element;
    Init(Core::services().controllers);
}

Shield::Shield(std::string name, Core::ControllerManager& controllers) : Widget(std::move(name)) {
    Init(&controllers);
}

// The flight controllers share link_ and may still be queued when the widget goes. Clearing the
// pointer inside it tells them to stop, since the shared holder itself lives on with them. The
// running path lights are stopped here too, as no further Update would end them.
Shield::~Shield() {
    *link_ = nullptr;
    for (LightPath& path : paths_) {
        Effects::StopEffect(path.light.Get());
    }
}

// The result is one more than the number of earned slots: 1 means none, 4 means slots 0 to 2, and
// 8 means all seven. Without game info nothing counts as earned.
int Shield::StageLimit() {
    const Game::GameInfo* info = Core::services().gameInfo;
    if (!info) {
        return 1;
    }
    return info->Cycle() > 1 ? 8 : info->MaxStage();
}

void Shield::Init(Core::ControllerManager* controllers) {
    controllers_ = controllers;
    SetSize(Core::kScreenWidth, Core::kScreenHeight);
    SetAbsolute(0, 0);
    SetHoverCursor(false);
    link_ = std::make_shared<Shield*>(this);

    // The slots come first because the later readers overwrite parts of them, such as the white
    // default light colour.
    ReadShieldSlots(slots_);
    ReadShieldTexts(slots_);
    ReadShieldData(slots_, paths_);
    ReadShieldRayGems(rayGems_);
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

    // Without a controller manager no frame link starts, and the owner has to call Update itself.
    if (controllers_) {
        frames_.Start(
            controllers_, [this](float dt) { Update(dt); }, "ShieldController");
    }
}

// ---- Messages and pointer ----

void Shield::AcceptMessage(const Gui::Message& message) {
    // The table is static and shared by all shields, so the handlers capture nothing and get their
    // shield as an argument.
    static const Gui::CommandTable<Shield> kCommands{
        {"Reset", [](Shield& s, const Gui::Message&) { s.Reset(); }},
        {"FadeIn",
         [](Shield& s, const Gui::Message&) {
             s.fadeIn_ = true;
             s.fadeClock_ = 0;
         }},
        {"AcceptArtefact", [](Shield& s, const Gui::Message& m) { s.AcceptArtefact(m); }},
        {"ResetAcceptedArtefact", [](Shield& s, const Gui::Message&) { s.taken_ = -1; }},
        {"SetTakedArtefact",
         [](Shield& s, const Gui::Message& m) {
             // An index outside 0..6 becomes -1, because MouseDown uses taken_ as an index into
             // slots_ without a further check.
             const int slot = m.IntegerParam();
             s.taken_ = slot >= 0 && slot < kSlots ? slot : -1;
         }},
        {"Test",
         [](Shield& s, const Gui::Message&) {
             if (!s.slots_[0].placed) {
                 s.StartFlightFromField(0);
             }
         }},
        // Sent by the field; the background belongs to the layer.
        {"LoadBackground", [](Shield&, const Gui::Message&) {}},
    };
    kCommands.Run(*this, message);
}

// Puts the slots back to what the game progress says. With a limit of 4, slots 0, 1 and 2 are
// placed with full gems and the others are dark. The half alpha and quarter scale are also the
// values at which a flight from the field ends.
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

// Starts the acceptance; Update does the rest while accepting_ is set. A missing ArtNumber becomes
// -1 and is logged like any other number out of range. A second message during an acceptance
// replaces the slot and restarts the clock.
void Shield::AcceptArtefact(const Gui::Message& message) {
    Gui::VariableSet vars = message.Variables();
    const int n = vars.Find("ArtNumber") ? vars.GetInt("ArtNumber") : -1;
    if (n < 0 || n >= kSlots) {
        Core::log().WriteError(kErrorTitle, "AcceptArtefact: there is no artefact " + std::to_string(n));
        return;
    }
    // Sample names count from 1, so slot 0 plays ArtefactSound1.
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

// The start position has to be set before the controller runs, because its first update takes the
// slot's current x and y as the beginning of the path.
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

// Puts down the taken artefact wherever the click falls; the point is not compared with the slot's
// outline. The panel opens at full alpha and fades again if the pointer is not over an earned
// slot. The result is false even when an artefact was placed.
bool Shield::MouseDown(const Core::Point& point) {
    if (taken_ >= 0) {
        const int placed = taken_;
        shown_ = taken_;
        slots_[size_t(taken_)].placed = true;
        pointing_ = true;
        panelAlpha_ = 255;
        // MouseMove ignores the pointer while something is taken, so this has to be cleared before
        // the call below. The local copy keeps the index for the message.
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
    // Where outlines overlap, the slot with the highest index wins, since the loop does not stop
    // at the first hit.
    int hovered = -1;
    for (int i = 0; i < kSlots; ++i) {
        const Slot& slot = slots_[size_t(i)];
        if (slot.placed && PolygonContains(slot.polygon, float(point.x), float(point.y))) {
            hovered = i;
        }
    }
    // Comparing with the previous slot makes the sound start on a change, not on every pointer
    // move inside the same outline.
    if (hovered != hovered_) {
        hovered_ = hovered;
        PlaySample("ArtefactSound" + std::to_string(hovered + 1));
    }
}

// ---- Frame update ----

void Shield::Update(float dt) {
    if (fadeIn_) {
        // Four units a second make the fade last a quarter of a second.
        fadeClock_ += 4 * dt;
        if (fadeClock_ >= 1) {
            fadeClock_ = 1;
            fadeIn_ = false;
        }
    }
    screenClock_ += dt;

    if (wonder_) {
        wonderFade_ = std::min(1.0f, wonderFade_ + dt);
        // At 0.4 a second the glowing gem changes every 2.5 s. The old index is kept beside the
        // new one, and the draw may pick the same gem again.
        wonderClock_ += 0.4f * dt;
        if (wonderClock_ >= 1) {
            wonderClock_ = 0;
            wonderPrevious_ = wonderGem_;
            // The factor stays just under 7, so a draw of 32767 gives 6.999 and is cut to 6, the
            // last slot.
            wonderGem_ = int(float(Core::Rand()) / 32767.0f * 6.999f);
        }
    }

    flickerClock_ += dt;
    if (flickerClock_ >= 0.01f) {
        flickerClock_ = 0;
        flicker_ = ShieldRandomUnit();
    }

    if (accepting_ >= 0) {
        acceptClock_ += kAcceptSpeed * dt;
        Slot& slot = slots_[size_t(accepting_)];
        // The gem brightens in step with the clock: 127.5 at clock 1, and the full 255 at clock 2,
        // where the acceptance ends.
        slot.gemAlpha = std::min(255.0f, acceptClock_ * 127.5f);
        for (RayGem& gem : rayGems_) {
            gem.clock = acceptClock_;
        }
        const Game::GameInfo* info = Core::services().gameInfo;
        // The large glow belongs to the seventh artefact in the second cycle and begins halfway
        // through. The flag is needed because the condition stays true for the remaining frames,
        // and each would add another effect.
        if (acceptClock_ > 1 && accepting_ == kSlots - 1 && info && info->Cycle() == 2 && !fullGlowStarted_) {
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

    // The order matters: an acceptance that ended above has already released its path, and the
    // lightning needs the light positions that UpdatePaths works out for this frame.
    const int limit = StageLimit();
    UpdatePaths(dt, limit);
    UpdateLightning();

    for (Slot& slot : slots_) {
        slot.lightClock += slot.lightSpeed * dt;
        if (slot.lightClock >= 1) {
            // Keeps the fraction, so 1.2 goes on from 0.2. The new speed lies between 0.15 and
            // about 0.4 for draws from 0 to 32767, which makes a round last about 2.5 to 6.7 s.
            slot.lightClock -= std::floor(slot.lightClock);
            slot.lightSpeed = 0.15f + float(Core::Rand()) * 7.599e-6f;
        }
    }

    UpdatePanel(dt);
}

void Shield::FinishAcceptance() {
    // The index is copied before accepting_ is cleared, as the message still has to carry it.
    const int slot = accepting_;
    accepting_ = -1;
    // The artefact is on the shield for good: the hand-over from the field is over.
    if (Game::GameInfo* info = Core::services().gameInfo) {
        info->SetNeedCollectArtefact(false);
    }
    Gui::messageQueue().Post(Gui::Message(Name(), "Accepted", slot));
}

// Moves each path through two states that share progress and speed. While idle, progress counts a
// random wait; while running, it is the fraction of the current segment covered. Reaching 1 starts
// the light, takes it to the next segment or ends the run.
void Shield::UpdatePaths(float dt, int limit) {
    for (LightPath& path : paths_) {
        // With a limit of 4 the paths of slots 0 to 2 stay active, the same ones Reset marks as
        // placed. The slot being accepted also keeps its path dark until the acceptance is over.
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
                // At least 1, because the speeds below divide by this length and two equal points
                // would give zero.
                return std::max(1.0f, Distance(a.x, a.y, b.x, b.y));
            };
            if (!path.running) {
                path.running = true;
                path.point = 0;
                path.fade = 0;
                path.travelSpeed = 50;
                // Speed is in segments per second: 50 units a second over a segment 100 long gives
                // 0.5, so it takes about two seconds.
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
                // The last segment starts at index last - 1. With four points, last is 3 and the
                // run ends when point is 2.
                Effects::StopEffect(path.light.Get());
                path.light.Forget();
                if (Effects::ParticleEffect* bubbles = AddEffect("ShieldBubbles")) {
                    bubbles->posX = path.points[size_t(last)].x;
                    bubbles->posY = path.points[size_t(last)].y;
                }
                path.running = false;
                // The next wait runs at 0.005 to about 0.079 a second, so roughly 13 to 200 s pass
                // before the light starts again.
                path.speed = 0.005f + float(Core::Rand()) * 2.2584e-6f;
            } else {
                // The light gains half the length of the segment it has just finished, so this
                // must come before point moves on. After a first segment of 100 it goes from 50 to
                // 100 units a second.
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
            // The light fades in over the first second of its run.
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

// Rebuilds the bolts from nothing each frame. Two running lights are joined when their distance
// lies between two limits that swing with the screen clock: the lower from 20 to 60, the upper
// from 60 to 120.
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
            // 80 of the 101 possible remainders add a bolt, so a pair that stays in range still
            // flickers.
            if (Core::Rand() % 101 < 80) {
                bolts_.push_back(Bolt{{a.x, a.y}, {b.x, b.y}});
            }
            // The sound is disarmed once played, so a pair that stays in range does not restart it
            // in each frame.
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
        // Forgetting the hovered slot makes the next MouseMove count as a change once pointing is
        // back on. Alpha and shown slot stay frozen until then.
        hovered_ = -1;
        return;
    }
    if (hovered_ < 0) {
        // Fading out takes about a quarter of a second, fading in about one. shown_ keeps the old
        // slot until the alpha drops below zero, so the panel still knows what it shows while it
        // fades.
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

} // namespace Screens
