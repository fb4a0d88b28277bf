/*
 * Keeps the menu's gems and works out from two clocks how visible each one is. Read fills the gems
 * in file order; StartBurst and StartSync reset a clock, Update advances it and fires each gem's
 * sound and particle effect once, and Draw asks Alpha and SyncGlow what to show. Both clocks are
 * cut into equal turns, one per gem, with the last turn ending at 1. A burst outranks a sync, and
 * with neither on, the gem count stored in the game info decides which gems are visible.
 */
#include "game/screens/menu/MenuGems.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "effects/ParticleEffect.h"
#include "game/screens/common/ScreenDrawing.h"
#include "game/state/GameInfo.h"
#include "gui/Widget.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

constexpr const char* kErrorTitle = "Main menu";
constexpr float kPi = 3.14159265f;

// A new gem's glow stands this far from the gem's corner.
constexpr float kSyncGlowDX = 30, kSyncGlowDY = -10;
// The seventh gem's glow from the second voyage on.
constexpr float kRayGlowX = 250, kRayGlowY = 190;

void PlaySample(const std::string& name) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->PlaySample(name);
    }
}

Game::GameInfo* Info() {
    return Core::services().gameInfo;
}

// An effect at the middle of the gem, in its colour.
void BurstAt(Gui::Widget& owner, const char* effect, const MenuGems::Gem& gem) {
    if (Effects::ParticleEffect* boom = owner.AddEffect(effect)) {
        const Render::PaddedTexture* t = gem.texture.Get();
        // Without a texture the size is unknown, so the effect falls back to the gem's corner.
        boom->posX = gem.x + (t ? float(t->imageWidth) / 2 : 0);
        boom->posY = gem.y + (t ? float(t->imageHeight) / 2 : 0);
        boom->SetTint(gem.colour.r / 255.0f, gem.colour.g / 255.0f, gem.colour.b / 255.0f, 1);
    }
}

} // namespace

void MenuGems::LoadGlows() {
    ray_.Load("textures\\Shield\\ray.jpg");
    ray1_.Load("textures\\Shield\\ray1.jpg");
    ray2_.Load("textures\\Shield\\ray2.jpg");
    for (Gui::TextureRef* glow : {&ray_, &ray1_, &ray2_}) {
        if (*glow) {
            (*glow)->smooth = true;
            (*glow)->clamp = 1;
        }
    }
}

void MenuGems::Read(const pugi::xml_node& root, const std::string& file) {
    int n = 0;
    for (pugi::xml_node item : root.children("Gem")) {
        if (n >= kCount) {
            break;
        }
        // Gems fill by position in the file, so an element's order is its index in the animations.
        // Elements after the seventh are ignored; with fewer, the remaining gems keep their
        // default values.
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
        // The file measures y downwards from the top, the gem upwards from the bottom.
        gem.y = float(Core::kScreenHeight - y);
        // Clamped before the cast, because a byte would wrap: 300 would turn into 44 instead of
        // 255.
        gem.colour = Core::Color(uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)),
                                 uint8_t(std::clamp(b, 0, 255)));
        gem.texture.Load(texture);
    }
    if (n < kCount) {
        Core::log().WriteError(kErrorTitle, file + " gives " + std::to_string(n) + " of the seven gems");
    }
}

std::array<std::string, MenuGems::kCount> MenuGems::PictureNames(const std::string& file) {
    std::array<std::string, kCount> names;
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(file, doc, &error)) {
        return names;
    }
    int n = 0;
    // Walks the elements in the same order and with the same limit as Read, so a name's index is
    // its gem's index.
    for (pugi::xml_node item : doc.document_element().children("Gem")) {
        if (n >= kCount) {
            break;
        }
        Core::ReadAttr(item, "tex", names[size_t(n++)]);
    }
    return names;
}

void MenuGems::StartBurst() {
    burst_ = true;
    burstClock_ = 0;
    // Clears the marks of the last burst; otherwise Update would skip the sound and effect of gems
    // already marked.
    for (Gem& gem : gems_) {
        gem.burst = false;
    }
}

void MenuGems::StartSync() {
    const Game::GameInfo* info = Info();
    if (!info) {
        return;
    }
    const int n = info->MenuParam1();
    // One more than the gems to show, so m - 1 is the target: all seven from the second cycle on,
    // else one per stage passed. StoreGemCount saves the same number.
    const int m = info->Cycle() > 1 ? 8 : info->MaxStage();
    if (n < m - 1) {
        sync_ = true;
        syncFirst_ = std::max(0, n);
        // Only gems beyond the stored count fly in. With 2 stored and a highest stage of 5 in the
        // first cycle, m - 1 is 4, so the first is gem 2, the count is 2, and gems 2 and 3 fly.
        syncCount_ = std::max(1, std::min(kCount, m - 1) - syncFirst_);
        syncClock_ = 0;
        for (Gem& gem : gems_) {
            gem.set = false;
        }
    }
}

void MenuGems::StoreGemCount() {
    if (Game::GameInfo* info = Info()) {
        info->SetMenuParam1(info->Cycle() >= 2 ? kCount : info->MaxStage() - 1);
    }
}

void MenuGems::EndEffects() {
    burst_ = false;
    // The count is stored as the sync ends because Alpha then goes back to the stored number;
    // without it the gems that flew in would vanish again.
    if (sync_) {
        StoreGemCount();
        sync_ = false;
    }
}

void MenuGems::EndSync() {
    if (burst_) {
        burst_ = false;
        StoreGemCount();
    }
}

int MenuGems::RestingGems() {
    const Game::GameInfo* info = Info();
    return info ? std::clamp(info->MenuParam1(), 0, kCount) : 0;
}

float MenuGems::Alpha(int c) const {
    if (c < 0 || c >= kCount) {
        return 0;
    }
    if (burst_) {
        // The gem's own phase, which equals 7 * clock - c: below 0 it is still waiting, from 0 to
        // 1 it is bursting, after that it is gone. Gem 2 starts when the clock reaches 2/7.
        const float d = (burstClock_ - float(c) / kCount) * kCount;
        if (d < 0) {
            return 255;
        }
        if (d < 1) {
            // Full for the first 0.3 of the turn, then a straight fall over the remaining 0.7, as
            // 0.7 * 364.29 is about 255. At a phase of 0.65 the alpha is about 127.5. The max
            // catches the rounding just below zero at the end.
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
            // The gem itself appears only when its turn is over, at the moment SyncGlow has faded
            // to 0, so the glow seems to leave it behind.
            return h >= 1 ? 255.0f : 0.0f;
        }
        return 0;
    }
    return c < RestingGems() ? 255.0f : 0.0f;
}

float MenuGems::SyncGlow(int c) const {
    if (!sync_ || burst_ || c < syncFirst_ || c >= syncFirst_ + syncCount_) {
        return 0;
    }
    const int i = c - syncFirst_;
    const float h = (syncClock_ - float(i) / float(syncCount_)) * float(syncCount_);
    // Half a sine wave over the turn: 0 at the start, 255 at the middle, back to 0 at the end.
    return h >= 0 && h < 1 ? 255 * std::sin(h * kPi) : 0.0f;
}

void MenuGems::Update(float dt, Gui::Widget& owner) {
    if (burst_) {
        // The clock needs 1 / 0.075, about 13.3 seconds, for the whole burst, so each gem has
        // about 1.9 seconds.
        burstClock_ += 0.075f * dt;
        for (int c = 0; c < kCount; ++c) {
            Gem& gem = gems_[size_t(c)];
            const float d = (burstClock_ - float(c) / kCount) * kCount;
            // The mark makes each gem fire once, though its phase stays above 0 for the rest of
            // the burst. After a long frame several gems can fire in the same pass.
            if (d >= 0 && !gem.burst) {
                gem.burst = true;
                PlaySample("GemOut");
                BurstAt(owner, "GemMenuBoom", gem);
            }
        }
        if (burstClock_ > 1) {
            burst_ = false;
        }
    }
    if (sync_ && syncCount_ > 0) {
        // Dividing by the count keeps each flight at 2.5 seconds however many gems fly: the clock
        // slows down as the turns get shorter. The sync is not ended here; it stays on after the
        // last flight and keeps the new gems visible.
        syncClock_ += 0.4f / float(syncCount_) * dt;
        for (int i = 0; i < syncCount_; ++i) {
            Gem& gem = gems_[size_t(syncFirst_ + i)];
            const float h = (syncClock_ - float(i) / float(syncCount_)) * float(syncCount_);
            if (h >= 0 && !gem.set) {
                gem.set = true;
                PlaySample("Ray");
                BurstAt(owner, "GemMenuSet", gem);
            }
        }
    }
}

void MenuGems::Draw(Render::RenderDevice& device, uint8_t alpha, float clock) const {
    for (int c = 0; c < kCount; ++c) {
        const Gem& gem = gems_[size_t(c)];
        const float gemAlpha = Alpha(c);
        if (gemAlpha > 0 && gem.texture) {
            // The gem's own alpha is scaled by the widget's, so a half-faded gem on a half-faded
            // menu is drawn at about a quarter.
            Screens::Draw::Picture(device, *gem.texture.Get(), gem.x, gem.y, float(gem.texture->imageWidth),
                                   float(gem.texture->imageHeight),
                                   Screens::Draw::Argb(gemAlpha * alpha / 255.0f));
        }
    }
    device.SetBlendMode(Render::kBlendAdditive);
    if (Render::PaddedTexture* beam = ray1_.Get()) {
        for (int c = 0; c < kCount; ++c) {
            const float glow = SyncGlow(c);
            if (glow > 0) {
                const Gem& gem = gems_[size_t(c)];
                Screens::Draw::Beam(device, *beam, gem.x + kSyncGlowDX, gem.y + kSyncGlowDY, 70, 300, 0,
                                    Screens::Draw::Argb(glow, gem.colour.r, gem.colour.g, gem.colour.b));
            }
        }
    }
    const Game::GameInfo* info = Info();
    // Tied to the last gem's alpha, so during a sync the glow waits until that gem has appeared.
    if (info && info->Cycle() >= 2 && !burst_ && Alpha(kCount - 1) > 0) {
        if (Render::PaddedTexture* glow = ray2_.Get()) {
            // Swings between 0.6 and 1.0 about every 3.7 seconds and sets both size and alpha,
            // which thus runs from 120 to 200.
            const float pulse = 0.8f + 0.2f * std::sin(clock * 1.7f);
            Screens::Draw::Centred(device, *glow, kRayGlowX, kRayGlowY, pulse,
                                   Screens::Draw::Argb(200 * pulse));
        }
    }
    // The blend mode stays set on the device, so it is put back for whatever is drawn next.
    device.SetBlendMode(Render::kBlendNormal);
}

} // namespace Screens
