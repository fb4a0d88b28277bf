#pragma once

#include "core/Point.h"
#include "effects/SplinePath.h"
#include "gui/TextResources.h"

#include <memory>
#include <string>

namespace Render {
class FontTable;
class RenderDevice;
class VertexBatch;
} // namespace Render

namespace Screens {

// A text block that plays like a title card: centred on its anchor, its letters come in one
// after another in reading order, rising into place as they fade in, hold, and drift upwards
// as they fade out again. One pass takes 1 / kPace seconds; then the text plays again.
class MediaText {
public:
    static constexpr float kPace = 0.2f; // progress per second
    // The share of a pass by which the last letter starts later than the first.
    static constexpr float kStagger = 0.15f;
    static constexpr float kRise = 12.0f;  // units a letter rises while it fades in
    static constexpr float kDrift = 10.0f; // units it drifts up while it fades out
    static constexpr int kCurveKeys = 8;

    MediaText();
    ~MediaText();
    MediaText(const MediaText&) = delete;
    MediaText& operator=(const MediaText&) = delete;

    // Reads the "Text" of the "MediaText" element under the file's root. A missing or
    // damaged file, or one without that element, is logged and leaves no text (false).
    bool Load(const std::string& path);
    // The same for a file's contents already read; `name` names it in the log.
    bool LoadText(const std::string& bytes, const std::string& name);
    void SetBlock(Gui::TextBlock block);
    const Gui::TextBlock& Block() const { return block_; }
    bool Empty() const { return letters_ == 0; }
    // Characters of the block in reading order, spaces included (they keep the rhythm).
    int LetterCount() const { return letters_; }

    void SetAnchor(const Core::Point& anchor) { anchor_ = anchor; }
    const Core::Point& Anchor() const { return anchor_; }

    // Progress through the pass, 0 .. 1.
    float Progress() const { return progress_; }
    void Advance(float dt);

    // The alpha curve over a letter's own time q (0 .. 1): 0 outside, through the keys inside.
    static float Curve(float q);
    // A letter's own time at the current progress (below 0 before it starts, above 1 after).
    float LetterTime(int index) const;
    // A letter's alpha (0 .. 255) and its vertical offset from its place, at the current
    // progress.
    int LetterAlpha(int index) const;
    float LetterLift(int index) const;

    // Draws every line centred on the anchor, the block's middle on the anchor's height.
    void Draw(Render::RenderDevice& device, Render::FontTable& fonts);

private:
    Gui::TextBlock block_;
    int letters_ = 0;
    Core::Point anchor_;
    float progress_ = 0;
    std::unique_ptr<Render::VertexBatch> scratch_; // sized for the longest line at load
};

} // namespace Screens
