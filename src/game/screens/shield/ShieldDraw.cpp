// The shield's drawing: artefacts, gems and their lights, the lights on their paths, the rays
// of an accepted artefact and the parchment with an artefact's story.
#include "game/screens/common/ScreenDrawing.h"
#include "game/screens/shield/Shield.h"
#include "game/state/ArtefactData.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

// Paints the artefact shield as a stack of layers, back to front: artefacts and gems, a
// full-screen flash, additive lights and rays, the parchment, a black fade, the story text and
// last a second set of rays. Shield::Draw fixes this order and sets the blend mode for the light
// and ray helpers, which do not set it themselves. Clocks, alphas and slot positions are only read
// here, so the motion has to be advanced elsewhere before a draw.
constexpr float kPi = 3.14159265f;
// Drawn size of an artefact on the shield: its picture times its scale times this, at most full
// size (a quarter-size picture would look lost in its place).
constexpr float kArtefactDisplay = 1.5f;

// The plain mean of the corners, so a side with many corners pulls the point towards it. Corners
// (0,0), (10,0), (10,20) and (0,20) give (5,10). An empty polygon skips the division by zero and
// returns the point as constructed.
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

} // namespace

void Shield::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    const int limit = StageLimit();
    DrawArtefacts(*device);
    DrawGems(*device);
    // The flash lies over the artefacts and gems only; everything from the lights onwards is drawn
    // on top of it.
    if (flash_ > 0) {
        Draw::Screen(*device, Draw::Argb(flash_));
    }
    // Additive blending has to stay on until the rays are done, since none of the three helpers
    // below switches it on.
    device->SetBlendMode(Render::kBlendAdditive);
    DrawGemLights(*device, limit);
    DrawPathLights(*device);
    // The sine makes the rays swell and die within one run of the clock: strength 0 at 0, 1 at 0.5
    // and back to about 0 at 1. The same clock also turns them.
    if (accepting_ >= 0 && acceptClock_ <= 1) {
        DrawRays(*device, rayGems_[size_t(accepting_)], std::sin(acceptClock_ * kPi), acceptClock_);
    }
    device->SetBlendMode(Render::kBlendNormal);
    // A taken artefact has precedence and shows its parchment at full alpha. Otherwise the hovered
    // slot goes before shown_, and a negative index means there is no slot to draw.
    if (taken_ >= 0) {
        DrawPanel(*device, taken_, 255);
    } else if (pointing_) {
        const int slot = hovered_ >= 0 ? hovered_ : shown_;
        if (slot >= 0) {
            DrawPanel(*device, slot, panelAlpha_);
        }
    }
    // Black is opaque at clock 0, has alpha 191 at 0.25 and is gone from 1 on. The text follows
    // this step so that the fade does not darken it.
    if (fadeClock_ < 1) {
        Draw::Screen(*device, Draw::Argb(255 * (1 - fadeClock_), 0, 0, 0));
    }
    if (taken_ >= 0) {
        DrawText(taken_, 255);
    } else {
        const int slot = hovered_ >= 0 ? hovered_ : shown_;
        if (slot >= 0) {
            // Text stays at three quarters of the parchment's alpha: 200 becomes 150.
            DrawText(slot, panelAlpha_ * 0.75f);
        }
    }
    // Cross-fades the rays of two gems. With wonderFade_ 1 and wonderClock_ 0.25 the previous gem
    // gets strength 0.75 and the new one 0.25, so the sum stays at wonderFade_. Both indices must
    // be valid while wonder_ is set.
    if (wonder_ && wonderFade_ > 0) {
        device->SetBlendMode(Render::kBlendAdditive);
        DrawRays(*device, rayGems_[size_t(wonderPrevious_)], wonderFade_ * (1 - wonderClock_), screenClock_);
        DrawRays(*device, rayGems_[size_t(wonderGem_)], wonderFade_ * wonderClock_, screenClock_);
        device->SetBlendMode(Render::kBlendNormal);
    }
    device->SetColor(0xFFFFFFFF);
}

// The loop index is both the slot and the artefact's number in the library, so the two must keep
// the same order.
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
        // Only the distance from home matters: a slot at its home is drawn on the centroid, one
        // moved 30 units right of home is drawn 30 right of the centroid.
        const float x = slot.x + place.x - slot.home.x;
        const float y = slot.y + place.y - slot.home.y;
        // A scale of 0.5 draws at 0.75; 0.8 would give 1.2 and is held at 1.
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
        // The flash is the same picture added over itself, which brightens the gem without
        // spilling past its shape. Normal blending must return before the next gem.
        if (slot.gemFlash > 0) {
            device.SetBlendMode(Render::kBlendAdditive);
            Draw::Picture(device, *gem, slot.gem.x, slot.gem.y, float(gem->imageWidth),
                          float(gem->imageHeight), Draw::Argb(slot.gemFlash));
            device.SetBlendMode(Render::kBlendNormal);
        }
    }
}

// Lights the slots below limit - 1: a limit of 3 lights slots 0 and 1, a limit of 1 or less lights
// none.
void Shield::DrawGemLights(Render::RenderDevice& device, int limit) {
    const float t = screenClock_;
    for (int j = 0; j < kSlots && j < limit - 1; ++j) {
        const Slot& slot = slots_[size_t(j)];
        Render::PaddedTexture* texture = slot.lightTexture.Get();
        if (!texture) {
            continue;
        }
        const float size = slot.lightSize.ValueAt(slot.lightClock);
        // Opacity follows size up to a cap, then the gem's own alpha: size 40 gives 80, size 100
        // gives 127, and a gem alpha of 51 leaves a fifth of either.
        const float alpha = std::clamp(2 * size, 0.0f, 127.0f) * slot.gemAlpha / 255.0f;
        const uint32_t colour =
            Draw::Argb(alpha, slot.lightColor.r + 5 * std::sin(19 * t),
                       slot.lightColor.g + 5 * std::sin(23.3f * t), slot.lightColor.b + 5 * std::sin(27 * t));
        // Placed from the middle of the light's rectangle, so a changing size does not shift it.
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
            // Flicker takes away at most 15 percent as it runs from 1 down to 0. The bluish size2
            // copy goes down first, with the stronger size1 copy over it.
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
        // A bolt this short has no useful direction and would be invisible.
        if (length < 1) {
            continue;
        }
        // The unrotated band runs along +y, while atan2 measures from +x, hence the quarter turn
        // taken off. A bolt pointing along +x gets -90 degrees.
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

// Draws three beams 120 degrees apart turning one way, two opposite beams turning the other way
// more slowly, and a glow at their centre. Strength above 1 no longer raises the alpha but still
// enlarges the glow. Each texture may be missing without stopping the others.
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

// The index must be a valid slot, which the callers check. The parchment's left edge is held at
// -22 or more: a panelPoint.x of 10 would give -40 and is moved to -22. The picture is placed from
// this adjusted edge and so moves along with it.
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

// Alpha is clamped before the cast because converting an out-of-range float to uint8_t is
// undefined.
void Shield::DrawText(int index, float alpha) {
    if (alpha <= 0) {
        return;
    }
    const Slot& slot = slots_[size_t(index)];
    // Dark ink on the parchment.
    slot.text.Draw(Core::Point(int(slot.panelPoint.x), int(slot.panelPoint.y)),
                   Core::Color(58, 34, 16, uint8_t(std::clamp(alpha, 0.0f, 255.0f))));
}

} // namespace Screens
