#pragma once

#include "effects/ParticleEffect.h"

#include <cstdint>
#include <string>

namespace Effects {
class EffectList;
}
namespace Render {
class RenderDevice;
class FontTable;
class VertexBatch;
} // namespace Render

namespace Gui {

// One named text of a text-with-effects document: it waits, appears with its effect (burning
// in from the middle or from the left behind flames, or booming in as a whole), stays shown,
// and may leave again.
class TextEffectItem {
public:
    enum Mode { kCenterBurn = 0, kRightBurn = 1, kStringBoom = 3 };
    enum State { kWaiting = 0, kAppearing = 1, kShown = 2, kLeft = 3, kDone = 4 };
    enum Align { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };

    // An effect or sample name that may be absent.
    struct Optional {
        std::string name;
        bool present = false;
        void Set(const std::string& value) {
            name = value;
            present = true;
        }
    };

    Optional startEffect; // at the item's centre when it begins to appear
    Optional endEffect;   // at its position when its shown time ends
    Optional rightFlame;  // follows the right edge of the burning text
    Optional leftFlame;   // follows the left edge (centre burn)
    Optional startSound;
    Effects::EffectHandle rightFlameInstance, leftFlameInstance;

    std::string value;
    std::string font = "Title";
    float shownTime = -1.0f; // negative: shown for ever
    float delay = 0.0f;
    float appearTime = 0.0f;
    float leaveTime = 0.0f;
    float clock = 0.0f;
    float width = 0.0f, height = 0.0f;
    Effects::EffectList* owner = nullptr;
    // Where the document's origin lies in the owner's effect space.
    float originX = 0.0f, originY = 0.0f;
    int align = kAlignLeft;
    bool shown = false;
    float x = 0.0f, y = 0.0f;
    bool active = true;
    int mode = kRightBurn;
    int state = kWaiting;

    // Back to waiting; flames of an earlier start die out.
    void Start();
    void Update(float dt);
    // Draws in the document's space, tinted by `colour` (ARGB); `scratch` receives the quads.
    void Draw(Render::RenderDevice& device, Render::FontTable& fonts, Render::VertexBatch& scratch,
              uint32_t colour);
    // Shown at once, without flames.
    void FinishNow();
    void StopFlames();
    // New text, measured in the item's font.
    void SetText(const std::string& text);

    // The text's left end and its centre point, by the alignment.
    float LeftEnd() const;
    float CentreX() const;
    float CentreY() const { return y + height / 2.0f; }
    // The share of the appearance done, 0..1.
    float Progress() const;
    // How opaque glyph i of n is while appearing (0..1).
    float GlyphAlpha(int i, int n) const;

private:
    Effects::EffectHandle StartEffect(const std::string& name, float px, float py) const;
};

} // namespace Gui
