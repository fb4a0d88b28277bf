/*
 * Runs one text through waiting, appearing, shown, left and done, with a single clock that goes
 * back to zero at each change. Update moves the state on and starts the effects, sound and flames;
 * Draw builds the glyph quads, fades each by GlyphAlpha and moves the flames to the burning edges.
 * A flame therefore follows the text only while Draw is called as well as Update. Placement rests
 * on the width and height SetText measured, so the font has to be set before the text.
 */
#include "gui/TextEffectItem.h"

#include "core/Services.h"
#include "effects/EffectList.h"
#include "gui/TextResources.h"
#include "render/Font.h"
#include "render/RenderDevice.h"
#include "render/VertexBatch.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cmath>

namespace Gui {

namespace {

constexpr int kVerticesPerGlyph = 6;

// The colour bits stay as they are and the alpha is truncated: 0xFF at a share of 0.5 becomes 127.
uint32_t ScaleAlpha(uint32_t argb, float share) {
    const float alpha = float(argb >> 24) * std::clamp(share, 0.0f, 1.0f);
    return (argb & 0x00FFFFFFu) | (uint32_t(alpha) << 24);
}

} // namespace

// The alignment says which point of the text x is. With x 100 and width 40 the left end is 100, 80
// when centred and 60 when aligned right.
float TextEffectItem::LeftEnd() const {
    switch (align) {
    case kAlignCentre:
        return x - width / 2.0f;
    case kAlignRight:
        return x - width;
    default:
        return x;
    }
}

float TextEffectItem::CentreX() const {
    switch (align) {
    case kAlignCentre:
        return x;
    case kAlignRight:
        return x - width / 2.0f;
    default:
        return x + width / 2.0f;
    }
}

float TextEffectItem::Progress() const {
    // A zero time counts as fully appeared, which also keeps the division below from dividing by
    // zero.
    if (!(appearTime > 0.0f)) {
        return 1.0f;
    }
    return std::clamp(clock / appearTime, 0.0f, 1.0f);
}

// The glyphs burn in one after another, so the progress is spread over the glyph count. For a
// right burn with n 4 at progress 0.6, 2.4 glyphs have burnt: glyphs 0 and 1 are opaque, glyph 2
// stands at 0.4 and glyph 3 at 0.
float TextEffectItem::GlyphAlpha(int i, int n) const {
    if (state == kShown) {
        return 1.0f;
    }
    if (state != kAppearing || i < 0 || i >= n) {
        return 0.0f;
    }
    const float g = Progress();
    if (mode == kStringBoom) {
        return g;
    }
    if (mode == kCenterBurn) {
        // The left half burns outwards from glyph h - 1, the right half from glyph h; an odd
        // glyph out belongs to the right half, so both ends are reached together.
        const int h = n / 2;
        // With n 5, h is 2: the left half is glyphs 1 and 0, the right half 2, 3 and 4. At
        // progress 0.5 the right has burnt 1.5 glyphs (2 whole, 3 half) and the left exactly one
        // (glyph 1).
        const bool right = i >= h;
        const int count = right ? n - h : h;
        const int step = right ? i - h : h - 1 - i;
        const float burnt = float(count) * g;
        const int whole = int(burnt);
        if (step < whole) {
            return 1.0f;
        }
        return step == whole ? burnt - float(whole) : 0.0f;
    }
    const float burnt = float(n) * g;
    const int whole = int(burnt);
    if (i < whole) {
        return 1.0f;
    }
    return i == whole ? burnt - float(whole) : 0.0f;
}

Effects::EffectHandle TextEffectItem::StartEffect(const std::string& name, float px, float py) const {
    if (!owner) {
        return Effects::EffectHandle();
    }
    Effects::ParticleEffect* effect = Effects::CreateEffect(name, *owner);
    if (!effect) {
        return Effects::EffectHandle();
    }
    effect->posX = originX + px;
    effect->posY = originY + py;
    effect->Reset();
    return Effects::EffectHandle(effect);
}

void TextEffectItem::Start() {
    // Update later assigns new flames to the same handles, so the old ones must be stopped while
    // they can still be reached.
    StopFlames();
    state = kWaiting;
    clock = 0.0f;
    shown = false;
}

void TextEffectItem::StopFlames() {
    for (Effects::EffectHandle* flame : {&rightFlameInstance, &leftFlameInstance}) {
        Effects::StopEffect(flame->Get());
        flame->Forget();
    }
}

void TextEffectItem::FinishNow() {
    StopFlames();
    state = kShown;
    // A limited shown time is counted in full from here. The start effect and sound are not played
    // when the item is finished while waiting.
    clock = 0.0f;
    shown = true;
}

void TextEffectItem::SetText(const std::string& text) {
    value = text;
    width = float(GuiFonts::TextWidth(font, value));
    height = float(GuiFonts::Height(font));
}

void TextEffectItem::Update(float dt) {
    // A negative shown time ends the item's progress here, with the clock standing still.
    if (!active || state == kDone || (state == kShown && shownTime < 0.0f)) {
        return;
    }
    clock += dt;
    // At most one change of state happens per call and the surplus time is dropped: a delay of 0.5
    // passed at clock 0.7 does not carry 0.2 into the appearance.
    switch (state) {
    case kWaiting:
        if (clock >= delay) {
            const float cx = CentreX(), cy = CentreY();
            clock = 0.0f;
            state = kAppearing;
            if (startEffect.present) {
                StartEffect(startEffect.name, cx, cy);
            }
            if (startSound.present) {
                if (Sound::SoundSystem* sound = Core::services().sound) {
                    sound->PlaySample(startSound.name);
                }
            }
            // Flames begin at the centre, and their handles are kept because Draw has to move
            // them.
            if (mode == kCenterBurn || mode == kRightBurn) {
                if (rightFlame.present) {
                    rightFlameInstance = StartEffect(rightFlame.name, cx, cy);
                }
                if (leftFlame.present) {
                    leftFlameInstance = StartEffect(leftFlame.name, cx, cy);
                }
            }
        }
        break;
    case kAppearing:
        if (clock >= appearTime) {
            clock = 0.0f;
            if (mode == kCenterBurn || mode == kRightBurn) {
                StopFlames();
            }
            state = kShown;
            shown = true;
        }
        break;
    case kShown:
        if (clock >= shownTime) {
            clock = 0.0f;
            state = kLeft;
            if (endEffect.present) {
                StartEffect(endEffect.name, x, y);
            }
        }
        break;
    case kLeft:
        if (clock >= leaveTime) {
            clock = 0.0f;
            state = kDone;
        }
        break;
    default:
        break;
    }
}

void TextEffectItem::Draw(Render::RenderDevice& device, Render::FontTable& fonts,
                          Render::VertexBatch& scratch, uint32_t colour) {
    if (!active || (state != kAppearing && state != kShown) || !fonts.Find(font)) {
        return;
    }
    fonts.SetFont(font);
    device.SetColor(colour);
    fonts.BuildText(value);
    const Render::Vertex* built = fonts.BuiltVertices();
    // Only whole glyphs that fit the batch count: a capacity of 20 vertices gives 3. The burn is
    // spread over this n, not over the full text.
    const int n = std::min(fonts.BuiltVertexCount(), scratch.Capacity()) / kVerticesPerGlyph;
    const float left = LeftEnd();
    const float cy = CentreY();

    Render::Vertex* out = scratch.Vertices();
    // Where the burning edges stand: the right one at the first glyph not yet whole on the
    // right, the left one likewise on the left; at the ends once everything has burnt.
    float rightEdge = n > 0 ? built[size_t(n - 1) * kVerticesPerGlyph + 1].x : 0.0f;
    float leftEdge = n > 0 ? built[0].x : 0.0f;
    bool rightFound = false;
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
        const Render::Vertex* glyph = built + size_t(i) * kVerticesPerGlyph;
        const float alpha = GlyphAlpha(i, n);
        const float glyphLeft = glyph[0].x, glyphRight = glyph[1].x;
        if (state == kAppearing && alpha < 1.0f) {
            const bool rightSide = mode == kRightBurn || (mode == kCenterBurn && i >= n / 2);
            if (rightSide && !rightFound) {
                // The edge cuts through the partly burnt glyph: from 10 to 20 at alpha 0.4 it
                // stands at 14. Later glyphs on the right have not begun, so the first one found
                // decides.
                rightEdge = glyphLeft + alpha * (glyphRight - glyphLeft);
                rightFound = true;
            } else if (mode == kCenterBurn && !rightSide) {
                // No flag is needed here: the left half burns towards glyph 0, so the last
                // assignment in this rising loop comes from the unfinished glyph nearest the
                // middle.
                leftEdge = glyphRight - alpha * (glyphRight - glyphLeft);
            }
        }
        if (alpha <= 0.0f) {
            continue;
        }
        // Visible glyphs are packed without gaps, so the batch holds just the quads to draw even
        // when the middle burns first.
        Render::Vertex* v = out + size_t(drawn) * kVerticesPerGlyph;
        for (int k = 0; k < kVerticesPerGlyph; ++k) {
            v[k] = glyph[k];
            v[k].color = ScaleAlpha(glyph[k].color, alpha);
        }
        ++drawn;
    }

    // Done before the early return below, as at the start of a burn no glyph is visible yet but
    // the flames must already be in place. The edges are measured from the text's left end, hence
    // the added offsets.
    if (state == kAppearing && mode != kStringBoom) {
        if (Effects::ParticleEffect* flame = rightFlameInstance.Get()) {
            flame->posX = originX + left + rightEdge;
            flame->posY = originY + cy;
        }
        if (mode == kCenterBurn) {
            if (Effects::ParticleEffect* flame = leftFlameInstance.Get()) {
                flame->posX = originX + left + leftEdge;
                flame->posY = originY + cy;
            }
        }
    }
    if (drawn == 0) {
        return;
    }
    scratch.SetCount(drawn * kVerticesPerGlyph);
    // The caller's matrix mode is put back at the end, after the world matrix moved for this text
    // is popped.
    const int matrixMode = device.CurrentMatrixMode();
    device.MatrixMode(Render::kWorld);
    device.PushMatrix();
    device.Translate(left, y, 0.0f);
    device.UploadBatch(scratch);
    device.DrawBatch(scratch);
    device.PopMatrix();
    device.MatrixMode(matrixMode);
}

} // namespace Gui
