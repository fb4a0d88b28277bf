// The travel map's drawing, back to front: the sea, the markers and the way travelled, the
// plates, the flag, the captions, the artefact, the title, the tooltips.
#include "core/Services.h"
#include "game/screens/map/MapScreen.h"
#include "game/state/GameInfo.h"
#include "gui/GUIManager.h"
#include "gui/TooltipFrame.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

constexpr float kPi = 3.14159265f;

// Cells of the marker atlas: 8 columns of 0.125 and rows of 0.25.
constexpr float kCellU = 0.125f;
constexpr float kCellV = 0.25f;
// These two cells mark states rather than countries. DrawMarkers puts them in place of a country's
// own cell, and the current cell also serves as the hover halo.
constexpr float kCurrentU = 0.875f, kCurrentV = 0.5f;
constexpr float kFurthestU = 0.75f, kFurthestV = 0.5f;
constexpr float kMarkerSize = 32.0f;
constexpr float kHaloSize = 52.0f;

// How markers show: reached ones bright, the rest faint; the running light brightens both.
constexpr float kReachedAlpha = 200.0f;
constexpr float kUnreachedAlpha = 95.0f;
const Core::Color kUnreachedTint(170, 176, 196);
constexpr float kLightAlpha = 150.0f;

constexpr float kSeaX = 40.0f;
constexpr float kSeaW = 600.0f;
// The water spans this many repeats of its texture across the quad, so the coordinates run past 1
// and rely on the texture wrapping.
constexpr float kWaterScale = 3.6f;
constexpr float kWaveSize = 64.0f;
constexpr float kSeaNameX = 300.0f, kSeaNameY = 200.0f;

constexpr float kPlateW = 128.0f, kPlateH = 32.0f;
// The glow is a little larger than the plate, 136 by 34 against 128 by 32, so a coloured rim shows
// around it.
constexpr float kPlateGlowW = 136.0f, kPlateGlowH = 34.0f;
constexpr float kPlateAbove = 16.0f;

const Core::Color kFlagShadow(24, 28, 40);

constexpr float kIconSize = 20.0f;
constexpr float kIconStep = 25.0f;
constexpr float kBonusU = 0.15625f;

constexpr float kTipX = 215.0f;
constexpr float kTipY = 505.0f;
constexpr float kTipHeight = 90.0f;
constexpr float kTipMargin = 24.0f;
constexpr float kTooltipTitleMargin = 26.0f; // clear of the tooltip frame's corner pieces
const Core::Color kTooltipText(255, 240, 214);

// The colour's own alpha is replaced, not multiplied, so a caller that wants to keep it must fold
// it into `alpha` first. The clamp comes before the cast because converting an out-of-range float
// to uint8_t is undefined.
uint32_t Argb(const Core::Color& c, float alpha) {
    return Core::Color(c.r, c.g, c.b, uint8_t(std::clamp(alpha, 0.0f, 255.0f))).Argb();
}

uint32_t White(float alpha) {
    return Argb(Core::Color(), alpha);
}

// Built once, on first use. The curve passes through 1.1 before it settles at 1, so the tip swells
// a little past full size as it opens. DrawArtefactTip reads it backwards to close.
const Effects::SplinePath& TipScaleCurve() {
    static const Effects::SplinePath curve{0.0f, 1.1f, 1.0f};
    return curve;
}

// The picture of a texture in its own size at (x, y).
void DrawOwnSize(Render::RenderDevice& device, Render::PaddedTexture& texture, float x, float y,
                 float scale = 1.0f) {
    // The image may fill only part of its texture, so the quad takes the image's size and the
    // coordinates stop at MaxU and MaxV. Colour and blend mode are left to the caller.
    device.BindTexture(texture);
    device.DrawQuadRegion(
        Render::Rect{x, y, float(texture.imageWidth) * scale, float(texture.imageHeight) * scale}, 0.0f,
        texture.MaxU(), 0.0f, texture.MaxV(), 0);
}

// Country columns run from right to left: country 0 starts at 0.875 and country 6 at 0.125. After
// eight countries the columns start again.
float CountryU(int country) {
    return 1.0f - float(country % 8 + 1) * kCellU;
}

// Each group of eight countries takes two rows, the first for a country's opening level and the
// second for the others. Country 0 gives 0 for level 0 and 0.25 for any later level. The division
// by 8 must stay an integer one.
float CountryV(int country, int level) {
    return float(country / 8) * 0.5f + (level == 0 ? 0.0f : kCellV);
}

} // namespace

// The point is the cell's centre, not its corner. The caller must have bound the atlas and set the
// colour and blend mode.
void MapScreen::DrawCell(float cx, float cy, float size, float u0, float v0, float du, float dv) const {
    Render::Device()->DrawQuadRegion(Render::Rect{cx - size / 2, cy - size / 2, size, size}, u0, u0 + du, v0,
                                     v0 + dv, 0);
}

void MapScreen::Draw() {
    Render::RenderDevice* device = Render::Device();
    // The drawing helpers dereference the device without a test of their own, so they depend on
    // this one.
    if (!visible_ || !device) {
        return;
    }
    // The order of these calls is the stacking order. The flag comes after the plates and texts so
    // that it lies over them, and the tooltips come last so that nothing on the map covers them.
    DrawSea();
    DrawMarkers();
    DrawFurthest();
    DrawDestroyPath();
    DrawHalo();
    DrawPlates();
    textView_.Draw(levelTexts_.ViewPort(), 255);
    DrawFlag();
    DrawCycle();
    DrawArtefact();
    DrawTitle();
    DrawLevelTooltip();
    DrawArtefactTip();
    device->SetBlendMode(Render::kBlendNormal);
    EndColor();
}

void MapScreen::DrawSea() const {
    Render::RenderDevice& device = *Render::Device();
    if (wave_) {
        device.BindTexture(*wave_.Get());
        for (const MapWave& wave : waves_) {
            const float alpha = wave.Alpha();
            if (alpha <= 0.0f) {
                continue;
            }
            const float size = wave.Size() * kWaveSize;
            device.SetColor(White(alpha));
            // Moving to the ripple's centre before turning lets the quad, built around the origin,
            // spin in place. The matrix is restored for each ripple, or the moves would add up.
            device.PushMatrix();
            device.Translate(wave.x, wave.y, 0);
            // The phase is held in radians and converted to degrees here, so a phase of 1 turns
            // the sprite by about 57 degrees.
            device.Rotate(0, 0, 1, wave.phase * 180.0f / kPi);
            device.DrawQuadRegion(Render::Rect{-size / 2, -size / 2, size, size}, 0, wave_->MaxU(), 0,
                                  wave_->MaxV(), 0);
            device.PopMatrix();
        }
    }
    if (water_) {
        const float c = waterClock_;
        // Three copies of the water slide in different directions. The clock enters with a factor
        // of 1 or -1 only, so when it wraps from 1 to 0 each layer jumps by one whole texture
        // repeat and no seam shows. A factor such as 0.5 would make the water jerk.
        const float shifts[3][2] = {{c, c}, {c + 0.3f, -c}, {-c, c - 0.4f}};
        device.BindTexture(*water_.Get());
        device.SetBlendMode(Render::kBlendAdditive);
        device.SetColor(White(255));
        for (const auto& s : shifts) {
            device.DrawQuadRegion(Render::Rect{kSeaX, 0, kSeaW, float(kHeight)}, s[0], s[0] + kWaterScale,
                                  s[1], s[1] + kWaterScale, 0);
        }
        device.SetBlendMode(Render::kBlendNormal);
    }
    device.SetColor(White(255));
    // The land goes over the water in normal blending, so its opaque parts cover the water quad,
    // which spans x from 40 to 640 over the full height.
    if (earth_) {
        device.BindTexture(*earth_.Get());
        device.DrawQuadRegion(Render::Rect{0, 0, float(kWidth), float(kHeight)}, 0, earth_->MaxU(), 0,
                              earth_->MaxV(), 0);
    }
    if (seaName_) {
        DrawOwnSize(device, *seaName_.Get(), kSeaNameX, kSeaNameY);
    }
}

void MapScreen::DrawMarkers() const {
    if (!wayPoints_ || markers_.empty()) {
        return;
    }
    Render::RenderDevice& device = *Render::Device();
    device.BindTexture(*wayPoints_.Get());
    const int current = CurrentMarker();
    const int furthest = FurthestMarker();
    // Both passes below take their cell from here, so the added light has the same shape as the
    // marker under it. When one level is both current and furthest, the current cell wins.
    auto cellOf = [&](size_t i, float& u, float& v) {
        const Marker& m = markers_[i];
        if (int(i) == current) {
            u = kCurrentU, v = kCurrentV;
        } else if (int(i) == furthest) {
            u = kFurthestU, v = kFurthestV;
        } else {
            u = CountryU(m.stage), v = CountryV(m.stage, m.level);
        }
    };
    // The markers themselves.
    for (size_t i = 0; i < markers_.size(); ++i) {
        // The markers are a flattened list built earlier, while position and size come from the
        // level map on every frame. An entry with no level behind it is skipped.
        const Game::MapLevel* level = LevelAt(int(i));
        if (!markers_[i].onScreen || !level) {
            continue;
        }
        const float glow = lightPath_.Glow(i);
        const bool reached = IsReached(int(i));
        // Glow moves a reached marker from 200 to 255 and an unreached one from 95 to 160. At half
        // glow they stand at 227.5 and 127.5, so the two kinds stay apart even in full light.
        const float alpha = reached ? kReachedAlpha + (255.0f - kReachedAlpha) * glow
                                    : kUnreachedAlpha + (160.0f - kUnreachedAlpha) * glow;
        device.SetColor(reached ? White(alpha) : Argb(kUnreachedTint, alpha));
        float u = 0, v = 0;
        cellOf(i, u, v);
        const float size = level->size > 0 ? float(level->size) : kMarkerSize;
        DrawCell(float(level->x), float(level->y), size, u, v, kCellU, kCellV);
        // At the end of a cycle every marker shows the way won, then lets it go.
        if (markerFade_[i] > 0.0f) {
            // The furthest cell is laid over the marker at the fade's own opacity, leaving the
            // marker beneath unchanged. markerFade_ is read by marker index and so needs an entry
            // for each marker.
            device.SetColor(White(markerFade_[i]));
            DrawCell(float(level->x), float(level->y), size, kFurthestU, kFurthestV, kCellU, kCellV);
        }
    }
    // The running light and the marker under the pointer, added over them.
    device.SetBlendMode(Render::kBlendAdditive);
    // A second pass keeps the additive light above every marker, even where neighbours overlap,
    // and needs just one change of blend mode.
    for (size_t i = 0; i < markers_.size(); ++i) {
        const float glow = lightPath_.Glow(i);
        const bool hovered = int(i) == hovered_;
        if ((glow <= 0.0f && !hovered) || !markers_[i].onScreen) {
            continue;
        }
        const Game::MapLevel* level = LevelAt(int(i));
        if (!level) {
            continue;
        }
        float u = 0, v = 0;
        cellOf(i, u, v);
        const float size = level->size > 0 ? float(level->size) : kMarkerSize;
        // Light and hover add up: a hovered marker at full glow gets 150 + 100 = 250, and one with
        // no glow gets 100.
        device.SetColor(White(glow * kLightAlpha + (hovered ? 100.0f : 0.0f)));
        DrawCell(float(level->x), float(level->y), size, u, v, kCellU, kCellV);
    }
    device.SetBlendMode(Render::kBlendNormal);
}

void MapScreen::DrawFurthest() const {
    const int furthest = FurthestMarker();
    const Game::MapLevel* level = LevelAt(furthest);
    // The level is tested first because the index may be -1, which must not reach markers_. This
    // relies on LevelAt giving null for -1.
    if (!level || !markers_[size_t(furthest)].onScreen) {
        return;
    }
    Render::RenderDevice& device = *Render::Device();
    const Marker& m = markers_[size_t(furthest)];
    const float x = float(level->x), y = float(level->y);
    const float size = level->size > 0 ? float(level->size) : kMarkerSize;
    if (wayPoints_) {
        // The country's own cell and a highlight cell fade in opposition. Their opacities add up
        // to 256, for example 1 and 255 when the sine is 1, so the marker does not vanish between
        // them. One swing takes about 1.05 on the clock.
        const float s = std::sin(6.0f * clock_);
        device.BindTexture(*wayPoints_.Get());
        device.SetColor(White(128.0f - 127.0f * s));
        DrawCell(x, y, size, CountryU(m.stage), CountryV(m.stage, m.level), kCellU, kCellV);
        device.SetColor(White(128.0f + 127.0f * s));
        // While the furthest level number is 1, the highlight comes from the row at 0.5; otherwise
        // it comes from the row below it in the coordinates, at 0.75.
        DrawCell(x, y, size, 0.875f, Profile().maxLevel == 1 ? 0.5f : 0.75f, kCellU, kCellV);
    }
    if (hasMaxLevelAnimation_) {
        device.SetColor(White(255));
        device.BindTexture(*maxLevelAnimation_.Texture());
        maxLevelAnimation_.Draw(x - 2.0f - float(maxLevelAnimation_.FrameWidth()) / 2,
                                y + 1.0f - float(maxLevelAnimation_.FrameHeight()) / 2);
    }
}

void MapScreen::DrawDestroyPath() const {
    // A path needs at least two points to be shown. destroyAlpha_ runs parallel to destroyPath_
    // and is read with the same index, so the two must be kept the same length.
    if (destroyPath_.size() < 2 || !wayPoints_) {
        return;
    }
    Render::RenderDevice& device = *Render::Device();
    device.BindTexture(*wayPoints_.Get());
    for (size_t i = 0; i < destroyPath_.size(); ++i) {
        if (destroyAlpha_[i] <= 0.0f) {
            continue;
        }
        device.SetColor(White(destroyAlpha_[i]));
        DrawCell(float(destroyPath_[i].x), float(destroyPath_[i].y), kMarkerSize, kFurthestU, kFurthestV,
                 kCellU, kCellV);
    }
}

void MapScreen::DrawHalo() const {
    const Game::MapLevel* level = LevelAt(hovered_);
    if (!level || !wayPoints_) {
        return;
    }
    Render::RenderDevice& device = *Render::Device();
    // The hover time is cut to its fraction so that the sine stays on its positive half. The halo
    // swells from 0 to 96 at half a second and back to 0, then starts again for as long as the
    // pointer stays.
    const float h = std::fmod(hoverTime_, 1.0f);
    device.BindTexture(*wayPoints_.Get());
    device.SetBlendMode(Render::kBlendAdditive);
    device.SetColor(White(std::sin(h * kPi) * 96.0f));
    DrawCell(float(level->x), float(level->y), kHaloSize, kCurrentU, kCurrentV, kCellU, kCellV);
    device.SetBlendMode(Render::kBlendNormal);
}

void MapScreen::DrawPlates() const {
    const Game::GameInfo* info = Info();
    if (!info) {
        return;
    }
    Render::RenderDevice& device = *Render::Device();
    const Game::LevelMap& map = info->GetLevelMap();
    const Game::PlayerProfile& p = Profile();
    const int currentCountry = p.stage - 1;
    // The plate texture holds eight strips, each 0.125 high, so a ninth country would have no
    // picture.
    for (size_t c = 0; c < map.size() && c < 8; ++c) {
        // A country without a first level yields -1 and is passed over. The read of levels[0]
        // further down depends on this.
        const int first = MarkerIndex(int(c), 0);
        if (first < 0 || !markers_[size_t(first)].onScreen) {
            continue;
        }
        // The comparison is strict because the furthest country is not finished yet. With maxStage
        // 3, countries 1 and 2 get the normal plate and country 3 onwards gets the other one.
        const Gui::TextureRef& texture = int(c) + 1 < p.maxStage ? plates_ : platesOff_;
        if (!texture) {
            continue;
        }
        const Game::MapLevel& level = map[c].levels[0];
        const float cx = float(level.x + map[c].x_t);
        const float cy = float(level.y) + kPlateAbove + float(map[c].y_t);
        // Strips are counted back from 1: country 0 starts at 0.875 and the eighth at 0.
        const float v0 = 1.0f - float(c + 1) * 0.125f;
        device.BindTexture(*texture.Get());
        float scale = 1.0f;
        float pulse = 0.0f;
        if (int(c) == currentCountry) {
            // As platePop_ goes from 0 to 1 the plate swells twice, to 1.2 times its size at 0.25
            // and to 1.3 times at 0.75. The factor changes at 0.5, where the pulse is zero, so the
            // size does not jump. At the resting value of 1 the pulse is practically zero.
            pulse = std::fabs(std::sin(2.0f * kPi * platePop_));
            scale = 1.0f + (platePop_ >= 0.5f ? 0.3f : 0.2f) * pulse;
        }
        device.SetColor(White(255));
        const float w = kPlateW * scale, h = kPlateH * scale;
        device.DrawQuadRegion(Render::Rect{cx - w / 2, cy - h / 2, w, h}, 0, 1, v0, v0 + 0.125f, 0);
        if (pulse > 0.0f) {
            device.SetBlendMode(Render::kBlendAdditive);
            device.SetColor(Argb(CountryColour(int(c)), pulse * 128.0f));
            const float gw = kPlateGlowW * scale, gh = kPlateGlowH * scale;
            device.DrawQuadRegion(Render::Rect{cx - gw / 2, cy - gh / 2, gw, gh}, 0, 1, v0, v0 + 0.125f, 0);
            device.SetBlendMode(Render::kBlendNormal);
        }
    }
}

void MapScreen::DrawFlag() const {
    if (!flagTexture_ || flag_.alpha <= 0.0f) {
        return;
    }
    Render::RenderDevice& device = *Render::Device();
    Render::PaddedTexture& texture = *flagTexture_.Get();
    device.BindTexture(texture);
    // The flag's position refers to a point 12 units in from the picture's lower-left corner,
    // which is what comes to stand on the marker.
    const float x = flag_.x - 12.0f, y = flag_.y - 12.0f;
    // The shadow falls to the lower right, a little flattened.
    device.SetColor(Argb(kFlagShadow, flag_.alpha * 0.45f));
    device.DrawQuadRegion(
        Render::Rect{x + 5.0f, y - 2.0f, float(texture.imageWidth), float(texture.imageHeight) * 0.8f}, 0,
        texture.MaxU(), 0, texture.MaxV(), 0);
    device.SetColor(White(flag_.alpha));
    device.DrawQuadRegion(Render::Rect{x, y, float(texture.imageWidth), float(texture.imageHeight)}, 0,
                          texture.MaxU(), 0, texture.MaxV(), 0);
}

void MapScreen::DrawCycle() const {
    const int cycle = Profile().cycle;
    // The caption is resolved again only when the cycle number changes. The stored number starts
    // at -1 so that the first draw makes the text.
    if (cycle != captionCycle_) {
        captionCycle_ = cycle;
        caption_ = Gui::ResolveText("#Cycle") + " " + std::to_string(cycle);
    }
    Render::Device()->SetColor(White(255));
    Gui::GuiFonts::DrawText("Caption", cycleX_, cycleY_, caption_, 1.0f, 2, true);
}

void MapScreen::DrawArtefact() const {
    const int iconX = ArtefactIconX();
    if (iconX == kArtefactHidden) {
        return;
    }
    Render::RenderDevice& device = *Render::Device();
    const float x = float(iconX), y = float(kArtefactY);
    if (artefactHovered_ && artLight_) {
        // The centre of the rays, which is (88, 513) with the icon at (60, 470).
        const float cx = x + 28.0f, cy = y + 43.0f;
        const float turns[3] = {30.0f, -50.0f, -50.0f};
        const float phases[3] = {0.0f, 1.7f, 3.1f};
        device.BindTexture(*artLight_.Get());
        device.SetBlendMode(Render::kBlendAdditive);
        for (int k = 0; k < 3; ++k) {
            // Size swings between 0.75 and 0.85 and opacity between 64 and 128. Each layer has its
            // own phase, so the three do not pulse together.
            const float scale = 0.8f + 0.05f * std::sin(2.3f * clock_ + phases[k]);
            const float alpha = 96.0f + 32.0f * std::sin(3.1f * clock_ + phases[k]);
            device.SetColor(k == 2 ? Argb(Core::Color(255, 226, 90), alpha) : White(alpha));
            device.PushMatrix();
            device.Translate(cx, cy, 0);
            device.Rotate(0, 0, 1, turns[k] * clock_);
            device.Scale(scale);
            device.DrawQuadRegion(Render::Rect{-128, -128, 256, 256}, 0, artLight_->MaxU(), 0,
                                  artLight_->MaxV(), 0);
            device.PopMatrix();
        }
        device.SetBlendMode(Render::kBlendNormal);
    }
    // The frames play forwards and then backwards: steps 0 to 10 show frames 0 to 10, and steps 11
    // to 21 show 10 down to 0. The numbers 22 and 21 follow from the 11 frames and must change
    // along with kShtukaFrames, or the index leaves the array.
    const int k = int(clock_ * 9.0f) % 22;
    const int n = k < kShtukaFrames ? k : 21 - k;
    Render::PaddedTexture* frame = shtuka_[size_t(n)];
    if (!frame) {
        return;
    }
    device.BindTexture(*frame);
    device.SetColor(White(255));
    // The pressed icon shrinks from 128 to 112 and moves in by 8 on each axis, so its centre stays
    // at (x + 32, y + 32).
    if (artefactPressed_) {
        device.DrawQuadRegion(Render::Rect{x - 32 + 8, y - 32 + 8, 112, 112}, 0, frame->MaxU(), 0,
                              frame->MaxV(), 0);
    } else {
        device.DrawQuadRegion(Render::Rect{x - 32, y - 32, 128, 128}, 0, frame->MaxU(), 0, frame->MaxV(), 0);
    }
}

void MapScreen::DrawTitle() const {
    if (Profile().cycle < 2 || !title_ || titleAlpha_ <= 0.0f) {
        return;
    }
    Render::RenderDevice& device = *Render::Device();
    // Scaling the size and then taking half of it off the centre point makes the title grow and
    // shrink around its middle.
    const float w = float(title_->imageWidth) * titleScale_;
    const float h = float(title_->imageHeight) * titleScale_;
    device.SetColor(White(titleAlpha_));
    device.BindTexture(*title_.Get());
    device.DrawQuadRegion(Render::Rect{kTitleX - w / 2, kTitleY - h / 2, w, h}, 0, title_->MaxU(), 0,
                          title_->MaxV(), 0);
}

void MapScreen::DrawLevelTooltip() const {
    if (hovered_ < 0 || hoverTime_ < kTooltipDelay) {
        return;
    }
    Render::RenderDevice& device = *Render::Device();
    // The tooltip fades in over 0.2 seconds once the delay is over: a hover time of 0.4 gives
    // 127.5, and 0.5 gives full opacity.
    const float alpha = std::min(255.0f, (hoverTime_ - kTooltipDelay) * 1275.0f);
    // Title and width are made again only when another marker is hovered. Country and level are
    // counted from 0 in the marker, so stage 2 and level 4 use the text #Country3 followed by 5.
    if (tooltipMarker_ != hovered_) {
        tooltipMarker_ = hovered_;
        const Marker& m = markers_[size_t(hovered_)];
        tooltipTitle_ =
            Gui::ResolveText("#Country" + std::to_string(m.stage + 1)) + " - " + std::to_string(m.level + 1);
        tooltipTitleWidth_ = float(Gui::GuiFonts::TextWidth("text", tooltipTitle_));
    }
    Tooltip tip = LevelTooltip(hovered_, pointer_);
    const Gui::GUIManager* gui = Core::services().gui;
    const std::string* note = tip.note && gui ? &gui->String(tip.note) : nullptr;
    // A long country name or note must not run into the frame's corners.
    float widest = tooltipTitleWidth_;
    if (note) {
        widest = std::max(widest, float(Gui::GuiFonts::TextWidth("text", *note)));
    }
    // The box only ever widens here. A widest text of 150 needs 202; at x = 650 that would end at
    // 852, so the box moves left to 598 to stay on the screen.
    const float titleBox = widest + 2.0f * kTooltipTitleMargin;
    if (titleBox > tip.w) {
        if (tip.x + titleBox > float(kWidth)) {
            tip.x = float(kWidth) - titleBox;
        }
        tip.w = titleBox;
    }
    device.SetColor(White(alpha));
    Gui::DrawTooltipFrame(tip.x, tip.y, tip.w, tip.h);
    const int centre = int(tip.x + tip.w / 2);
    device.SetColor(Argb(kTooltipText, alpha));
    Gui::GuiFonts::DrawText("text", centre, int(tip.y + tip.h - 22.0f), tooltipTitle_, 1.0f, 2);

    if (note) {
        Gui::GuiFonts::DrawText("text", centre, int(tip.y + 8.0f), *note, 1.0f, 2);
        return;
    }
    // A note that could not be looked up, because there is no GUI manager, still means that there
    // are no icons to draw.
    if (tip.note || !littleBonus_) {
        return;
    }
    int icons = 0;
    for (int remaining : tip.remaining) {
        icons += remaining;
    }
    device.BindTexture(*littleBonus_.Get());
    device.SetColor(White(alpha));
    // The gap after the last icon is left out so that the row is truly centred: three icons take 3
    // * 25 - 5 = 70.
    float x = tip.x + (tip.w - (float(icons) * kIconStep - (kIconStep - kIconSize))) / 2;
    for (int slot = 0; slot < 5; ++slot) {
        // Each remaining bonus gets its own icon, and the slot chooses its column in the texture.
        // Slots with none left take no space, so the row has no holes.
        for (int i = 0; i < tip.remaining[size_t(slot)]; ++i) {
            device.DrawQuadRegion(Render::Rect{x, tip.y + 6.0f, kIconSize, kIconSize}, float(slot) * kBonusU,
                                  float(slot + 1) * kBonusU, 0.375f, 1.0f, 0);
            x += kIconStep;
        }
    }
}

void MapScreen::DrawArtefactTip() const {
    if (!tipShown_) {
        return;
    }
    const float c = tipClock_;
    float alpha = 0.0f, scale = 1.0f;
    // The tip stays unseen for the first 2 seconds of its clock, opens over 0.75, holds until 10
    // and closes over 0.75. At 2.375 it is half opaque. Closing counts down from 10.75, which
    // plays the opening in reverse.
    if (c >= 2.0f && c < 2.75f) {
        alpha = (c - 2.0f) * 4.0f / 3.0f * 255.0f;
        scale = TipScaleCurve().ValueAt((c - 2.0f) / 0.75f);
    } else if (c >= 2.75f && c < 10.0f) {
        alpha = 255.0f;
    } else if (c >= 10.0f && c < 10.75f) {
        alpha = (10.75f - c) * 4.0f / 3.0f * 255.0f;
        scale = TipScaleCurve().ValueAt((10.75f - c) / 0.75f);
    } else {
        return;
    }
    const Gui::GUIManager* gui = Core::services().gui;
    const Gui::TextBlock* block = gui ? gui->Text("ArtefactTip") : nullptr;
    // An empty string that outlives the call, so the reference below has something to bind to when
    // there is no GUI manager.
    static const std::string kNone;
    const std::string& line = gui ? gui->String("ArtefactTip") : kNone;
    const float textWidth = block ? float(block->width) : float(Gui::GuiFonts::TextWidth("text", line));
    const float w = textWidth + 2.0f * kTipMargin;
    // The left edge is fixed and the box grows to the right with its text: a width of 300 gives a
    // box of 348 centred at (389, 550).
    const float cx = kTipX + w / 2, cy = kTipY + kTipHeight / 2;

    Render::RenderDevice& device = *Render::Device();
    device.MatrixMode(Render::kWorld);
    device.PushMatrix();
    // Moving the centre to the origin, scaling and moving back makes the frame, arrow and text
    // grow together around the middle of the box. Negative scales are cut to 0, since they would
    // mirror the tip.
    device.Translate(cx, cy, 0);
    device.Scale(std::max(scale, 0.0f));
    device.Translate(-cx, -cy, 0);
    device.SetColor(White(alpha));
    Gui::DrawTooltipFrame(kTipX, kTipY, w, kTipHeight);
    Gui::DrawPointerArrow(Core::Point(int(kTipX) - 56, int(cy) - 8), c, -90.0f);
    if (block) {
        // Starts at the block's top edge and steps down by a line's scaled height before drawing
        // it. With a height of 40 and two lines of 20, a top of 570 puts the lines at 550 and 530.
        float y = cy + block->height / 2;
        for (const Gui::TextLine& textLine : block->lines) {
            y -= float(textLine.lineHeight) * textLine.scale;
            // Argb drops the colour's own alpha, so it is multiplied in here. A half-transparent
            // line therefore stays half as strong as the rest throughout the fade.
            device.SetColor(Argb(textLine.color, alpha * float(textLine.color.a) / 255.0f));
            Gui::GuiFonts::DrawText(textLine.font, int(cx), int(y), textLine.text, textLine.scale, 2);
        }
    } else {
        device.SetColor(Argb(kTooltipText, alpha));
        Gui::GuiFonts::DrawText("text", int(cx), int(cy), line, 1.0f, 2, true);
    }
    device.PopMatrix();
}

} // namespace Screens
