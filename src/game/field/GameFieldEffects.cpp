// The field's effects and the interface pieces drawn over the squares: shattered chips,
// lightning bolts, the hint frame, the sun's rings and rays, the energy flying to the sun, the
// chain pictures and the click-bonus slot glows.
#include "core/Services.h"
#include "game/field/BonusControllers.h"
#include "game/field/FieldTexts.h"
#include "game/field/FlowControllers.h"
#include "game/field/GameField.h"
#include "game/field/HintControllers.h"
#include "game/field/PlayScreen.h"
#include "game/field/QuadBatch.h"
#include "game/field/SquareDestroyer.h"
#include "game/field/SquareKind.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "resources/SheetAnimation.h"

#include <algorithm>
#include <cmath>

namespace Field {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegrees = kPi / 180.0f;

// Alpha is on a 0 to 255 scale and is clamped before the cast, so callers may pass fades that
// overshoot: -5 gives 0 and 300 gives 255. The mask keeps stray top bits of the colour out of the
// alpha byte.
uint32_t Argb(float alpha, uint32_t rgb = 0xFFFFFF) {
    const float a = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    return (uint32_t(a) << 24) | (rgb & 0x00FFFFFFu);
}

// Piece rows of the two shatter pictures: twelve rows of 20 pixels in a 256 square for the
// colours up to 11, three rows of 40 in a 256 by 128 picture for the rest.
constexpr float kSmallRow = 0.078125f;
constexpr float kLargeRow = 0.3125f;

// The contour light: its sprite's size and the copies of its tail, one every few units.
constexpr float kContourLightSize = 48;
constexpr int kContourTrail = 8;
constexpr float kContourTrailStep = 9;

// The hint arrow's drawn size.
constexpr float kHintArrowSize = 40;

// The sparks' sheet: one row of square tiles.
constexpr int kSparkTiles = 64;

} // namespace

// The whole set is cleared first, so no pointer from an earlier lookup survives when the resources
// are gone. Entries left null are expected: the drawing methods test them through BindOnce and
// leave out that part of the picture.
void GameField::LookUpEffectTextures() {
    effectTextures_ = EffectTextures{};
    Resources::ResourceManager* resources = Core::services().resources;
    if (!resources) {
        return;
    }
    effectTextures_.pieces = resources->FindTexture2D("squarePieces");
    effectTextures_.largePieces = resources->FindTexture2D("squarePieces2");
    effectTextures_.flash = resources->FindTexture2D("flash");
    effectTextures_.flashBall = resources->FindTexture2D("flash_ball");
    effectTextures_.framePiece = resources->FindTexture2D("FramePiece");
    effectTextures_.contourLight = resources->FindTexture2D("ContourLight");
    effectTextures_.fireflies = resources->FindTexture2D("Fireflies");
    effectTextures_.sunSmall = resources->FindTexture2D("SunBorderSmall");
    effectTextures_.wheel = resources->FindTexture2D("koleso_troy");
    effectTextures_.wreath = resources->FindTexture2D("ShtuchkaRome");
    effectTextures_.torch = resources->FindTexture2D("BabylonFakely");
    effectTextures_.torchGlow = resources->FindTexture2D("BabylonMask");
    effectTextures_.white = resources->FindTexture2D("White");
    effectTextures_.arrow = resources->FindTexture2D("ARROW");
}

Render::PaddedTexture* GameField::NamedTexture(const std::string& name) {
    // "#Chain1Tex" and the like: looked up once and kept by name.
    for (const auto& entry : namedTextures_) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    Resources::ResourceManager* resources = Core::services().resources;
    Render::PaddedTexture* texture = nullptr;
    if (resources && !name.empty()) {
        texture = resources->FindTexture2D(name[0] == '#' ? name.substr(1) : name);
    }
    // A null result is kept as well, so a missing picture costs one lookup and not one per frame.
    // The key is the name as passed in, with its leading '#' if it has one.
    namedTextures_.emplace_back(name, texture);
    return texture;
}

// Picks the drawing method by the effect's run-time type. The first cast that succeeds wins, so a
// type derived from another one in this chain has to be tested before its base. The result tells
// the caller whether the effect still needs drawing: a destroyer of another style, a combo without
// a picture and an unknown type all return false.
bool GameField::DrawFieldEffect(FieldEffect& effect) {
    if (auto* destroyer = dynamic_cast<SquareDestroyer*>(&effect)) {
        if (destroyer->GetStyle() != SquareDestroyer::Style::Shattering) {
            return false;
        }
        DrawShatter(*destroyer);
    } else if (auto* flash = dynamic_cast<Flash*>(&effect)) {
        DrawFlash(*flash);
    } else if (auto* frame = dynamic_cast<SimpleFrame*>(&effect)) {
        DrawHintFrame(*frame);
    } else if (auto* ring = dynamic_cast<SunRing*>(&effect)) {
        DrawSunRing(*ring);
    } else if (auto* rays = dynamic_cast<KillerSun*>(&effect)) {
        DrawSunRays(*rays);
    } else if (auto* energy = dynamic_cast<ChipSunEnergy*>(&effect)) {
        DrawSunEnergy(*energy);
    } else if (auto* combo = dynamic_cast<ComboText*>(&effect)) {
        if (combo->Texture().empty()) {
            return false;
        }
        DrawChainPicture(*combo);
    } else if (auto* letters = dynamic_cast<LetterText*>(&effect)) {
        DrawLetterBackground(*letters);
        return false; // the letters themselves go over it
    } else if (auto* dec = dynamic_cast<DecLives*>(&effect)) {
        // Before the life is taken nothing is drawn here, yet the effect still counts as handled
        // and the method returns true.
        if (dec->Taken() && BindOnce(livesTexture_)) {
            // The broken heart: its two halves fly apart and fall.
            QuadBatch batch(*Render::Device());
            const float u = livesTexture_->MaxU();
            for (int half = 0; half < 2; ++half) {
                // The sizes are half extents, so each half is 7 wide and 14 high. Half 0 takes u
                // from 0 to the middle of the picture and half 1 from the middle to MaxU.
                batch.Add(dec->HalfX(half), dec->HalfY(half), 3.5f, 7, dec->HalfTurn(half) * kDegrees,
                          float(half) * u / 2, float(half + 1) * u / 2, 0, livesTexture_->MaxV(), 0xFFFFFFFF);
            }
        }
    } else if (auto* lighting = dynamic_cast<LevelLighting*>(&effect)) {
        DrawSparks(*lighting);
    } else if (auto* contour = dynamic_cast<LevelContourLighting*>(&effect)) {
        DrawContourLight(*contour);
    } else if (auto* life = dynamic_cast<BonusDownMover*>(&effect)) {
        if (BindOnce(atlas_)) {
            Render::Device()->SetColor(0xFFFFFFFF);
            // DrawAtlasCell takes a corner and a full size, while the mover gives its centre;
            // hence the 20 taken off for a cell of 40.
            DrawAtlasCell(22, life->X() - 20, life->Y() - 20, 40);
        }
    } else {
        return false;
    }
    return true;
}

void GameField::DrawShatter(const SquareDestroyer& destroyer) {
    const int colour = destroyer.Colour();
    const bool large = colour > 11;
    Render::PaddedTexture* texture = large ? effectTextures_.largePieces : effectTextures_.pieces;
    if (destroyer.Pieces().empty() || !BindOnce(texture)) {
        return;
    }
    // Each piece shows its own part of its colour's row.
    const float half = large ? 17.0f : 10.0f;
    // Rows are counted from the top of the picture while v grows upwards, so this is the row's
    // lower edge. Colour 0 gives 1 - 0.078125 = 0.921875 and its row reaches up to 1; colour 12
    // gives 1 - 0.3125 = 0.6875 in the large picture, where 34 of the row's 40 pixels are shown.
    const float rowBottom = large ? 1 - float(colour - 11) * kLargeRow : 1 - float(colour + 1) * kSmallRow;
    const float rowHeight = large ? 2 * half / 128.0f : kSmallRow;
    const float width = 2 * half / 256.0f;
    const uint32_t argb = Argb(destroyer.Alpha());
    QuadBatch batch(*Render::Device());
    int i = 0;
    for (const SquareDestroyer::Piece& piece : destroyer.Pieces()) {
        // Pieces step along the row by one and a half widths, and the remainder keeps the right
        // edge inside the picture. With small pieces the width is 0.078125 and the step 0.1171875:
        // piece 7 starts at 0.8203, and piece 8 would start at 0.9375 but wraps to 0.015625.
        const float u0 = std::fmod(float(i++) * width * 1.5f, 1.0f - width);
        batch.Add(piece.x + 10, piece.y + 10, half, half, piece.angle * kDegrees, u0 * texture->MaxU(),
                  (u0 + width) * texture->MaxU(), rowBottom * texture->MaxV(),
                  (rowBottom + rowHeight) * texture->MaxV(), argb);
    }
}

// Draws the bolt as a textured band and then a glow at both ends, all additive. Either part may
// lack its picture without stopping the other, so the blend mode is set and restored outside both
// tests.
void GameField::DrawFlash(const Flash& flash) {
    Render::RenderDevice* device = Render::Device();
    Render::PaddedTexture* band = effectTextures_.flash;
    device->SetBlendMode(Render::kBlendAdditive);
    const uint32_t argb = Argb(192);
    if (BindOnce(band)) {
        // The band repeats every 128 units of the bolt; its start moves every frame so the bolt
        // flickers.
        constexpr float kRepeat = 128;
        const float dx = flash.X2() - flash.X1();
        const float dy = flash.Y2() - flash.Y1();
        const float length = std::sqrt(dx * dx + dy * dy);
        // The start lies between 0 and 0.99, so the first piece is at least 1.28 units long and
        // the loop below makes progress.
        float u = float(NextFlicker() % 100) * 0.01f;
        float along = 0;
        QuadBatch batch(*device);
        while (along < length) {
            // The band is cut where the picture ends, because its used part stops at MaxU and the
            // texture cannot simply be repeated. A bolt of 300 units starting at u = 0.25 becomes
            // pieces of 96, 128 and 76. With length 0 the loop is not entered, so the divisions by
            // length are not reached.
            const float piece = std::min((1 - u) * kRepeat, length - along);
            const float a = along / length;
            const float b = (along + piece) / length;
            batch.AddBand(flash.X1() + dx * a, flash.Y1() + dy * a, flash.X1() + dx * b, flash.Y1() + dy * b,
                          16, u * band->MaxU(), (u + piece / kRepeat) * band->MaxU(), 0, band->MaxV(), argb);
            along += piece;
            u = 0;
        }
    }
    if (BindOnce(effectTextures_.flashBall)) {
        Render::PaddedTexture* ball = effectTextures_.flashBall;
        QuadBatch batch(*device);
        for (int end = 0; end < 2; ++end) {
            const float half = flash.GlowSize(end) / 2;
            batch.Add(end ? flash.X2() : flash.X1(), end ? flash.Y2() : flash.Y1(), half, half, 0, 0,
                      ball->MaxU(), 0, ball->MaxV(), argb);
        }
    }
    device->SetBlendMode(Render::kBlendNormal);
}

// A linear congruential step on 32 bits, where unsigned overflow is the intended modulus. The
// result comes from the upper bits, since the low bits of such a generator repeat after short
// periods, and lies between 0 and 32767.
uint32_t GameField::NextFlicker() {
    // The flicker has its own generator: drawing never changes the rules' random sequence.
    flicker_ = flicker_ * 1103515245u + 12345u;
    return (flicker_ >> 16) & 0x7FFF;
}

void GameField::DrawHintFrame(const SimpleFrame& frame) {
    const int n = frame.DotCount();
    Render::PaddedTexture* dot = effectTextures_.framePiece;
    // A count of zero must be turned away here, because DrawHintDots divides by it and takes a
    // remainder with it.
    if (n <= 0 || n >= SimpleFrame::kMaxDots || !BindOnce(dot)) {
        return;
    }
    const float t = frame.Clock();
    const uint32_t argb = Argb(frame.Alpha() * 255, 0xFFFF20);
    const float x0 = frame.X(), y0 = frame.Y(), w = frame.W(), h = frame.H();
    {
        // The block ends the batch before the arrow's texture is bound. Nothing here flushes the
        // batch by hand, so its quads may still be waiting until it is destroyed.
        QuadBatch batch(*Render::Device());
        DrawHintDots(batch, frame, *dot, n, argb);
    }
    // The hint arrow bobs above the move, pointing down at it, and fades with the dots.
    if (BindOnce(effectTextures_.arrow)) {
        // The sine's absolute value keeps the gap above the rectangle between 6 and 11 units, so
        // the arrow does not dip into the framed cells.
        const float lift = 6 + 5 * std::fabs(std::sin(4 * t));
        Render::Device()->SetColor(Argb(frame.Alpha() * 255));
        Render::Device()->DrawQuadUV(x0 + w / 2 - kHintArrowSize / 2, y0 + h + lift, kHintArrowSize,
                                     kHintArrowSize, effectTextures_.arrow->MaxU(),
                                     effectTextures_.arrow->MaxV());
    }
}

// Dot positions depend on d alone and stay in place apart from a small wobble; the movement comes
// from the sizes. Those are a half sine wave over the dot numbers, shifted by 50 dots per unit of
// the clock. As the shift grows, the largest dot moves to lower numbers, so the bulge runs against
// the order in which the dots are laid out.
void GameField::DrawHintDots(QuadBatch& batch, const SimpleFrame& frame, const Render::PaddedTexture& dot,
                             int n, uint32_t argb) {
    const float t = frame.Clock();
    const int shift = int(std::floor(50 * t));
    const float x0 = frame.X(), y0 = frame.Y(), w = frame.W(), h = frame.H();
    for (int d = 0; d < n; ++d) {
        // Around the rectangle: along the top, down the right, back along the bottom, up the left.
        float along = float(d * SimpleFrame::kDotSpacing);
        float x, y;
        // The conditions subtract the sides already passed, so their order matters. With w = 80
        // and h = 40, a dot at 100 fails the first test, becomes 20 in the second and lands on the
        // right side, 20 below the top.
        if (along < w) {
            x = x0 + along, y = y0 + h;
        } else if ((along -= w) < h) {
            x = x0 + w, y = y0 + h - along;
        } else if ((along -= h) < w) {
            x = x0 + w - along, y = y0;
        } else {
            along -= w;
            x = x0, y = y0 + along;
        }
        const int k = (d + shift) % n;
        // With 20 dots, k = 10 gives the full size of 7, k = 5 about 4.9 and k = 0 nothing. The
        // maximum with 0 catches small negative sines, and dots of no size are skipped below.
        const float size = 2 * std::max(0.0f, 3.5f * std::sin(kPi * float(k) / float(n)));
        if (size <= 0) {
            continue;
        }
        x += 1.5f * std::sin(3 * t + 0.7f * float(d));
        y += 1.5f * std::sin(4 * t + 1.1f * float(d));
        batch.Add(x, y, size / 2, size / 2, 0, 0, dot.MaxU(), 0, dot.MaxV(), argb);
    }
}

void GameField::DrawSunRing(const SunRing& ring) {
    // The small sun picture is preferred and the field's own sun stands in when it is not
    // declared.
    Render::PaddedTexture* texture = effectTextures_.sunSmall ? effectTextures_.sunSmall : sunTexture_;
    if (!BindOnce(texture)) {
        return;
    }
    const Core::Color& c = ring.Colour();
    const uint32_t rgb = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    // At scale 1 the ring is exactly as large as the sun, around whose centre it is drawn.
    const float half = float(PlayScreen::kSunSize) / 2 * ring.Scale();
    Render::Device()->SetBlendMode(Render::kBlendAdditive);
    {
        QuadBatch batch(*Render::Device());
        batch.Add(float(model_.GetSun().CentreX()), float(model_.GetSun().CentreY()), half, half,
                  ring.Turn() * kDegrees, 0, texture->MaxU(), 0, texture->MaxV(), Argb(ring.Alpha(), rgb));
    }
    Render::Device()->SetBlendMode(Render::kBlendNormal);
}

// A ray's position is computed from the effect's clock on each draw, so nothing is stored between
// frames. The path is the straight line from sun to chip, pushed sideways by a half sine that is
// zero at both ends; whatever the offset, it starts at the sun's centre and ends at the cell's
// centre.
void GameField::DrawSunRays(const KillerSun& sun) {
    Render::RenderDevice* device = Render::Device();
    const float sx = float(model_.GetSun().CentreX());
    const float sy = float(model_.GetSun().CentreY());
    device->SetBlendMode(Render::kBlendAdditive);
    // Each ray: a glowing head on a bent path from the sun to its chip, trailing energy.
    constexpr int kTrail = 8;
    // One pass for each texture: the trails of all rays with the energy picture, then all heads
    // with the ball. This needs two binds however many rays there are, and a missing picture drops
    // its own pass only.
    for (int pass = 0; pass < 2; ++pass) {
        Render::PaddedTexture* texture = pass == 0 ? energyTexture_ : effectTextures_.flashBall;
        if (!BindOnce(texture)) {
            continue;
        }
        QuadBatch batch(*device);
        for (const KillerSun::Ray& ray : sun.Rays()) {
            const float p = (sun.Clock() - ray.start) / KillerSun::kRayTime;
            if (!ray.started || p < 0 || p > 1) {
                continue;
            }
            const float tx = model_.CellCentreX(ray.target.x);
            const float ty = model_.CellCentreY(ray.target.y);
            const float dx = tx - sx, dy = ty - sy;
            // At least 1, because the sideways direction below is divided by it and a target on
            // the sun's centre would give 0.
            const float length = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
            for (int j = pass == 0 ? kTrail : 0; j >= 0; --j) {
                // Copies lag by 0.04 of the flight each, the last one by 0.32. The clamp keeps
                // copies that have not yet left at the sun: at p = 0.1 those from j = 3 on still
                // sit there.
                const float q = std::clamp(p - 0.04f * float(j), 0.0f, 1.0f);
                const float bend = ray.offset * std::sin(kPi * q);
                const float x = sx + dx * q - dy / length * bend;
                const float y = sy + dy * q + dx / length * bend;
                // From j = 0 to j = 8 the trail shrinks from a half size of 18 to 6 while its
                // alpha falls from 220 to 28. The heads keep one size.
                const float half = pass == 0 ? 18.0f - 1.5f * float(j) : 20.0f;
                const float alpha = pass == 0 ? 220.0f - 24.0f * float(j) : 255.0f;
                batch.Add(x, y, half, half, 0, 0, texture->MaxU(), 0, texture->MaxV(), Argb(alpha));
            }
        }
    }
    device->SetBlendMode(Render::kBlendNormal);
}

// Draws the chips still on their way to the sun, each as eleven copies close together on its path.
// Position, size, turn and animation frame all follow from the one progress value c, so a copy
// shows the chip as it looks slightly earlier or later in the flight.
void GameField::DrawSunEnergy(const ChipSunEnergy& energy) {
    Render::RenderDevice* device = Render::Device();
    // Start and target are corner positions of a 40 unit chip; the 20 added when drawing turns
    // them into centres.
    const float tx = float(model_.GetSun().CentreX() - PlayScreen::kSunSize / 2 + 30);
    const float ty = float(model_.GetSun().CentreY() - PlayScreen::kSunSize / 2 + 30);
    static const KeyCurve kSize{1, 1, 0.8f, 0.8f, 0.8f, 0.5f};
    const auto& chips = energy.Chips();
    for (size_t i = 0; i < chips.size(); ++i) {
        const ChipSunEnergy::Chip& chip = chips[i];
        if (chip.arrived) {
            continue;
        }
        const float base = energy.ChipProgress(i);
        // The two curves are members reused from chip to chip, so both must be set before any copy
        // of this chip reads them.
        energyX_.Set({chip.startX, chip.startX, tx});
        energyY_.Set({chip.startY, chip.startY, ty});
        const bool plain = (chip.kind & 0xF0) == 0;
        // The low four bits are the colour, which keeps the index within the 16 sheets. The high
        // four bits are zero for a plain chip; other kinds, and colours without a sheet, use the
        // atlas.
        Resources::SheetAnimation* anim = chipAnims_[chip.kind & 0x0F].get();
        Render::PaddedTexture* texture = plain && anim ? anim->Texture() : atlas_;
        if (!BindOnce(texture)) {
            continue;
        }
        // A batch per chip, made after the bind, because the next chip may need another texture.
        QuadBatch batch(*device);
        // A trail of copies either side of the chip, the chip itself last and opaque.
        static const int kOrder[11] = {-5, -4, -3, -2, -1, 1, 2, 3, 4, 5, 0};
        for (int t : kOrder) {
            const float c = std::clamp(base + 0.008f * float(t), 0.0f, 1.0f);
            // With c between 0 and 1 the frame runs from 0 to 30 over the flight.
            const int frame = int(30 * c) % 36;
            float u0, u1, v0, v1;
            if (plain && anim) {
                // The frame has to be set before the coordinates are read, as they belong to the
                // current frame.
                anim->SetFrame(frame);
                u0 = anim->U0(), u1 = anim->U1(), v0 = anim->V0(), v1 = anim->V1();
            } else {
                // The atlas has six cells of 40 pixels to a row in a 256 square, with rows counted
                // from the top. Kind 0xA3 gives cell 32, which is column 2 of row 5: u runs from
                // 0.3125 to 0.46875 and v from 0.0625 to 0.21875.
                const int cell = AtlasCellOfOverlay(chip.kind);
                u0 = float(cell % 6) * 40.0f / 256.0f;
                u1 = u0 + 40.0f / 256.0f;
                v1 = 1.0f - float(cell / 6) * 40.0f / 256.0f;
                v0 = v1 - 40.0f / 256.0f;
            }
            const float half = 20 * kSize.At(c);
            // The copies next to the chip get alpha 106 and the outermost ones, five steps away,
            // 10.
            const float alpha = t == 0 ? 255.0f : 110.0f - 4.0f * float(t * t);
            batch.Add(energyX_.At(c) + 20, energyY_.At(c) + 20, half, half, chip.turn * c * kDegrees, u0, u1,
                      v0, v1, Argb(alpha));
        }
    }
}

void GameField::DrawChainPicture(const ComboText& combo) {
    Render::PaddedTexture* texture = NamedTexture(combo.Texture());
    if (!BindOnce(texture)) {
        return;
    }
    QuadBatch batch(*Render::Device());
    const float scale = combo.Scale();
    batch.Add(combo.X(), combo.Y(), float(combo.Width()) / 2 * scale, float(combo.Height()) / 2 * scale,
              combo.Rotation() * kDegrees, 0, texture->MaxU(), 0, texture->MaxV(), Argb(combo.Alpha()));
}

// Slots without any bonus left get no glow, whatever their hover state. State 1 shows a steady
// glow and state 2 one that pulses; other values show none.
void GameField::DrawSlotGlows() {
    if (!BindOnce(glowTexture_)) {
        return;
    }
    Render::RenderDevice* device = Render::Device();
    device->SetBlendMode(Render::kBlendAdditive);
    {
        QuadBatch batch(*device);
        for (const ClickBonusSlot& slot : model_.GetSelection().slots) {
            if (slot.count <= 0) {
                continue;
            }
            if (slot.hover == 1) {
                // A 64 unit glow whose corner lies 12 units outside the slot's own corner.
                batch.Add(float(slot.x - 12 + 32), float(slot.y - 12 + 32), 32, 32, 0, 0,
                          glowTexture_->MaxU(), 0, glowTexture_->MaxV(), 0xFFFFFFFF);
            } else if (slot.hover == 2) {
                const float t = model_.GetClock().observerTime - model_.GetSelection().armedAt;
                // Time counts from the moment of arming, where the cosine is -1, so the pulse
                // begins at its smallest, about 1.001, and swells to about 1.3 without a jump. The
                // half size thus moves between 32 and 41.6.
                const float scale = 1 + 0.3f * (128 + 127 * std::cos(5 * t + kPi)) / 256;
                const float half = 32 * scale;
                batch.Add(float(slot.CentreX()), float(slot.CentreY()), half, half, 0, 0,
                          glowTexture_->MaxU(), 0, glowTexture_->MaxV(), 0xFFFFFFFF);
            }
        }
    }
    device->SetBlendMode(Render::kBlendNormal);
}

// Only the high four bits decide; the colour in the low bits is ignored. Kinds not listed share
// cell 30 with 0x10, so the result is a valid cell for any input.
int GameField::AtlasCellOfOverlay(int kind) {
    switch (kind & 0xF0) {
    case 0x10:
        return 30;
    case 0x20:
        return 31;
    case 0xA0:
        return 32;
    case 0xB0:
        return 33;
    case 0xC0:
        return 34;
    default:
        return 30;
    }
}

float GameField::DecorationTurn() const {
    // The bomb's spin: eased in over about a second, then kept.
    const float since = model_.GetClock().observerTime - model_.GetDisplay().decorationSpinAt;
    // A turn of 360 degrees has reached about 228 after a quarter of a second and 353 after one
    // second. Before the start time the result is 0, since the exponential would otherwise grow
    // large.
    return since < 0 ? 0 : model_.GetDisplay().decorationSpin * (1 - std::exp(-4 * since));
}

// Has to agree with the stages and pictures DrawDecorations tests. The kept still picture may
// include the cells only when nothing moves beneath them, so a decoration missing here would be
// handled as if it stood still. The torch glow needs no test, as it is drawn only along with the
// torches.
bool GameField::HasDecorations() const {
    const int stage = model_.Context().stage;
    return (stage == 7 && effectTextures_.wheel) || (stage == 5 && effectTextures_.wreath) ||
           (stage == 2 && effectTextures_.torch);
}

void GameField::DrawDecorations() {
    Render::RenderDevice* device = Render::Device();
    const float t = model_.GetClock().observerTime;
    const int stage = model_.Context().stage;
    if (stage == 7 && BindOnce(effectTextures_.wheel)) {
        // The wheel of the last country: three layers turning against each other.
        Render::PaddedTexture* wheel = effectTextures_.wheel;
        // The bomb's spin is added with the sign of each layer's own rate, so the middle layer
        // keeps turning against the other two.
        const float spin = DecorationTurn();
        QuadBatch batch(*device);
        const float sizes[3] = {110, 80, 48};
        const float rates[3] = {12, -20, 32};
        const uint32_t shades[3] = {0xFFB0A090, 0xFFD8C8B0, 0xFFFFFFFF};
        for (int layer = 0; layer < 3; ++layer) {
            batch.Add(747, 62, sizes[layer] / 2, sizes[layer] / 2,
                      (rates[layer] * t + (layer == 1 ? -spin : spin)) * kDegrees, 0, wheel->MaxU(), 0,
                      wheel->MaxV(), shades[layer]);
        }
    }
    if (stage == 5 && BindOnce(effectTextures_.wreath)) {
        // Rome's wreath at the country's ornament place, swaying a little.
        Render::PaddedTexture* wreath = effectTextures_.wreath;
        QuadBatch batch(*device);
        // The sway is 4 degrees to either side, and a sixth of the bomb's spin is added: a spin of
        // 360 turns the wreath by 60.
        batch.Add(float(model_.DecorationX() + 32), float(model_.DecorationY()), 32, 32,
                  (4 * std::sin(1.3f * t) + DecorationTurn() / 6) * kDegrees, 0, wreath->MaxU(), 0,
                  wreath->MaxV(), 0xFFFFFFFF);
    }
    if (stage == 2 && BindOnce(effectTextures_.torch)) {
        // Babylon's two torches, each under a flickering glow.
        Render::PaddedTexture* torch = effectTextures_.torch;
        const float xs[2] = {float(PlayScreen::kTorchLeftX), float(PlayScreen::kTorchRightX)};
        {
            QuadBatch batch(*device);
            for (float x : xs) {
                // The torch is 64 high and centred 40 below the torch height, so its top ends 8
                // below the point where the glow is centred.
                batch.Add(x, float(PlayScreen::kTorchY) - 40, 16, 32, 0, 0, torch->MaxU(), 0, torch->MaxV(),
                          0xFFFFFFFF);
            }
        }
        if (BindOnce(effectTextures_.torchGlow)) {
            Render::PaddedTexture* glow = effectTextures_.torchGlow;
            device->SetBlendMode(Render::kBlendAdditive);
            {
                QuadBatch batch(*device);
                for (int i = 0; i < 2; ++i) {
                    // The two sines keep the flicker between 0.5 and 1, which gives a glow of half
                    // size 24 to 48 and alpha 45 to 90. The different phases stop the two torches
                    // from flickering in step.
                    const float flicker = 0.75f + 0.15f * std::sin(9 * t + 2.1f * float(i)) +
                                          0.1f * std::sin(23 * t + float(i));
                    batch.Add(xs[i], float(PlayScreen::kTorchY), 48 * flicker, 48 * flicker, 0, 0,
                              glow->MaxU(), 0, glow->MaxV(), Argb(90 * flicker, 0xFFB060));
                }
            }
            device->SetBlendMode(Render::kBlendNormal);
        }
    }
}

// Lights up the cells an armed click bonus would concern at the pointer, and the selected or
// pressed cell. It reads the model without changing it.
void GameField::DrawTargetPreview() {
    Render::PaddedTexture* white = effectTextures_.white;
    if (model_.Columns() == 0 || !BindOnce(white)) {
        return;
    }
    const Selection& selection = model_.GetSelection();
    const Pointer& pointer = model_.GetPointer();
    const float t = model_.GetClock().observerTime;
    // Counted from the pointer's own start time, the light begins at its faintest, alpha 8, and
    // rises to 88 before falling again.
    const uint32_t pulse = Argb(48 - 40 * std::cos(8 * (t - pointer.since)));
    Render::RenderDevice* device = Render::Device();
    device->SetBlendMode(Render::kBlendAdditive);
    {
        QuadBatch batch(*device);
        auto mark = [&](int x, int y, uint32_t argb) {
            batch.Add(model_.CellCentreX(x), model_.CellCentreY(y), 20, 20, 0, 0, white->MaxU(), 0,
                      white->MaxV(), argb);
        };
        // A negative column means the pointer is on no cell; it must not reach the lookup. The
        // selection mark below does not depend on this square.
        const Square* pointed = pointer.cellX >= 0 ? model_.SquareAt(pointer.cellX, pointer.cellY) : nullptr;
        if (pointed && selection.clickBonus) {
            switch (*selection.clickBonus) {
            case ClickBonus::Lightning:
                if (SquareKind::IsMatchable(pointed->kind)) {
                    for (const SquarePtr& square : model_.Squares()) {
                        // The pointed square passes this test as well, so it is marked along with
                        // the others of its colour.
                        if (SquareKind::IsMatchable(square->kind) &&
                            SquareKind::Colour(square->kind) == SquareKind::Colour(pointed->kind)) {
                            mark(square->x, square->y, pulse);
                        }
                    }
                }
                break;
            case ClickBonus::Bomb:
                for (const SquarePtr& square : model_.Squares()) {
                    const int d = std::abs(square->x - pointed->x) + std::abs(square->y - pointed->y);
                    // The distance is counted in steps along rows and columns, which gives a
                    // diamond of up to 13 cells: one step across and one up is 2 and is marked,
                    // two across and one up is 3 and is not.
                    if (d <= 2 &&
                        (SquareKind::IsMatchable(square->kind) || square->kind == SquareKind::Trash)) {
                        mark(square->x, square->y, pulse);
                    }
                }
                break;
            case ClickBonus::Swap:
                // Needs a first chip already selected, and kinds below 16 are the plain chips
                // without overlay bits.
                if (selection.selected && pointed->kind < 16) {
                    mark(pointed->x, pointed->y, pulse);
                }
                break;
            case ClickBonus::Time:
                break;
            }
        }
        if (selection.selected || selection.pressed) {
            // A steady faint light, added on top of the pulse when both fall on the same cell.
            mark(selection.x, selection.y, Argb(32));
        }
    }
    device->SetBlendMode(Render::kBlendNormal);
}

// Draws the sparks and reports back through MarkDrawn whether all of them have passed the end of
// the path. That is why the effect is taken by non-const reference, and why both ways out of the
// method make the call.
void GameField::DrawSparks(LevelLighting& lighting) {
    // The declared sheet (which may share a texture with the other field pictures), else the
    // sheet's file, loaded once.
    Render::PaddedTexture* sheet = effectTextures_.fireflies;
    // A declared sheet with a zero handle counts as missing too and gives way to the file.
    if (!sheet || !sheet->handle) {
        sheet = fireflyFile_.Get();
    }
    if (!BindOnce(sheet)) {
        lighting.MarkDrawn(false);
        return;
    }
    const LevelLighting::Params& params = lighting.GetParams();
    const int tile = params.tile;
    // Half a texel inside the tile's edges, so that a spark between pixels samples its own
    // tile only, from a texture of its own or from the shared one (whose coordinates round a
    // little differently).
    const float halfU = sheet->textureWidth > 0 ? 0.5f / float(sheet->textureWidth) : 0.0f;
    const float halfV = sheet->textureHeight > 0 ? 0.5f / float(sheet->textureHeight) : 0.0f;
    // The remainder wraps tile numbers, so 65 shows tile 1. As u0 already holds half a texel, u1
    // takes off two halves to end half a texel before the tile's right edge.
    const float u0 = float(tile % kSparkTiles) / kSparkTiles * sheet->MaxU() + halfU;
    const float u1 = u0 + sheet->MaxU() / kSparkTiles - 2 * halfU;
    const float v0 = halfV;
    const float v1 = sheet->MaxV() - halfV;
    Render::RenderDevice* device = Render::Device();
    device->SetBlendMode(Render::kBlendAdditive);
    // Starts true and is cleared by the first spark still short of 1, so an empty list also
    // reports that all are past.
    bool allPast = true;
    {
        QuadBatch batch(*device);
        int j = 0;
        for (float p : lighting.Positions()) {
            allPast = allPast && p >= 1;
            // On a closed path a spark keeps circling: position 1.25 is drawn at 0.25, though it
            // already counts as past. On an open path positions outside 0 to 1 are not drawn.
            const float q = params.closed ? p - std::floor(p) : p;
            if (q < 0 || q >= 1) {
                continue;
            }
            float x, y;
            if (lighting.PointAt(q, x, y)) {
                batch.Add(x, y, 8, 8, 0, u0, u1, v0, v1, Argb(float(lighting.SparkAlpha(j))));
            }
            ++j;
        }
    }
    device->SetBlendMode(Render::kBlendNormal);
    lighting.MarkDrawn(allPast);
}

void GameField::DrawContourLight(const LevelContourLighting& light) {
    // The declared picture (which may share a texture with the other field pictures), else
    // the particles' sprite itself, loaded from its file once.
    Render::PaddedTexture* sprite = effectTextures_.contourLight;
    if (!sprite || !sprite->handle) {
        sprite = lightFile_.Get();
    }
    if (!BindOnce(sprite)) {
        return;
    }
    // A warm light runs along the rim with a short tail fading behind it.
    Render::RenderDevice* device = Render::Device();
    device->SetBlendMode(Render::kBlendAdditive);
    {
        QuadBatch batch(*device);
        const float head = light.Position();
        for (int i = 0; i < kContourTrail; ++i) {
            float x, y;
            // Distances along the rim are in field units, so the last copy trails the head by 63.
            // It is then 21 units large with alpha 27, against 48 and 220 at the head. A copy for
            // which the contour gives no point is left out.
            if (contour_.PointAt(head - kContourTrailStep * float(i), x, y)) {
                const float size = kContourLightSize * (1 - 0.08f * float(i));
                batch.Add(x, y, size / 2, size / 2, 0, 0, sprite->MaxU(), 0, sprite->MaxV(),
                          Argb(220 * (1 - float(i) / kContourTrail), 0xFFE0A0));
            }
        }
    }
    device->SetBlendMode(Render::kBlendNormal);
}

void GameField::DrawLetterBackground(const LetterText& letters) {
    const float p = letters.Progress();
    if (letters.Background().empty() || p < 0) {
        return;
    }
    Render::PaddedTexture* texture = NamedTexture(letters.Background());
    if (!BindOnce(texture)) {
        return;
    }
    // In with the first letters, out over the last fifth of the text's life.
    const float alpha = 255 * std::clamp(std::min(4 * p, 5 * (1 - p)), 0.0f, 1.0f);
    // The picture is shown at its own pixel size; 256 by 64 is used when the texture does not
    // state one.
    const float hw = float(texture->imageWidth > 0 ? texture->imageWidth : 256) / 2;
    const float hh = float(texture->imageHeight > 0 ? texture->imageHeight : 64) / 2;
    QuadBatch batch(*Render::Device());
    batch.Add(letters.X(), letters.Y(), hw, hh, 0, 0, texture->MaxU(), 0, texture->MaxV(), Argb(alpha));
}

} // namespace Field
