#include "gui/TooltipFrame.h"

#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

#include <cmath>
#include <string>

namespace Gui {

namespace {

constexpr float kPi = 3.14159265f;
// An eighth of a bob cycle: the squash runs this far ahead of the bob.
constexpr float kSquashLead = 0.39269876f;

// A texture of the resource manager, looked up on first use and kept while that manager
// and its textures live.
class CachedTexture {
public:
    explicit CachedTexture(const char* name) : name_(name) {}

    Render::PaddedTexture* Get() {
        Resources::ResourceManager* resources = Resources::Manager();
        if (!resources) {
            return nullptr;
        }
        if (!texture_ || serial_ != resources->Serial()) {
            texture_ = resources->GetTexture(name_);
            serial_ = resources->Serial();
            if (texture_) {
                texture_->smooth = true;
            }
        }
        return texture_;
    }

private:
    const char* name_;
    Render::PaddedTexture* texture_ = nullptr;
    unsigned serial_ = 0;
};

CachedTexture gFrameTexture("#ToolTip_Ramka");
CachedTexture gArrowTexture("#ToolTip_Strelka");

struct Piece {
    float x, y, w, h;
    float u0, u1, v0, v1;
};

// The texture's bands: 12-unit corners and edges around a stretchable middle.
constexpr float kBand0 = 0.0f;
constexpr float kBand1 = 0.1875f;
constexpr float kBand2 = 0.375f;
constexpr float kBand3 = 0.5625f;
constexpr float kEdge = 12.0f;

void DrawArrowPart(Render::RenderDevice& device, float x, float y, float squash, float bob, float angle,
                   float u0, float u1) {
    device.PushMatrix();
    device.Translate(x, y, 0);
    device.Rotate(0, 0, 1, angle);
    device.Translate(0, bob, 0);
    device.Scale(1.1f + squash, 1.0f - 0.9f * squash, 1.0f);
    device.DrawQuadRegion(Render::Rect{-32, -6, 64, 64}, u0, u1, 0, 1, 0);
    device.PopMatrix();
}

} // namespace

void DrawTooltipFrame(float x, float y, float w, float h) {
    Render::RenderDevice* device = Render::Device();
    Render::PaddedTexture* texture = gFrameTexture.Get();
    if (!device || !texture) {
        return;
    }
    device->BindTexture(*texture);
    const float right = x + w - kEdge;
    const float top = y + h - kEdge;
    const float innerW = w - 2 * kEdge;
    const float innerH = h - 2 * kEdge;
    const Piece pieces[] = {
        {x, y, kEdge, kEdge, kBand0, kBand1, kBand0, kBand1},                   // lower-left corner
        {right, y, kEdge, kEdge, kBand2, kBand3, kBand0, kBand1},               // lower-right corner
        {x, top, kEdge, kEdge, kBand0, kBand1, kBand2, kBand3},                 // upper-left corner
        {right, top, kEdge, kEdge, kBand2, kBand3, kBand2, kBand3},             // upper-right corner
        {x + kEdge, y, innerW, kEdge, kBand1, kBand2, kBand0, kBand1},          // lower edge
        {x + kEdge, top, innerW, kEdge, kBand1, kBand2, kBand2, kBand3},        // upper edge
        {x, y + kEdge, kEdge, innerH, kBand0, kBand1, kBand1, kBand2},          // left edge
        {right, y + kEdge, kEdge, innerH, kBand2, kBand3, kBand1, kBand2},      // right edge
        {x + kEdge, y + kEdge, innerW, innerH, kBand1, kBand2, kBand1, kBand2}, // middle
        {x, y, 32, 28, 0.0f, 0.5f, kBand3, 1.0f},                               // lower-left ornament
        {x + w - 32, y + h - 28, 32, 28, 0.5f, 1.0f, kBand3, 1.0f},             // upper-right ornament
    };
    for (const Piece& p : pieces) {
        device->DrawQuadRegion(Render::Rect{p.x, p.y, p.w, p.h}, p.u0, p.u1, p.v0, p.v1, 0);
    }
}

void DrawPointerArrow(const Core::Point& at, float phase, float angle) {
    Render::RenderDevice* device = Render::Device();
    Render::PaddedTexture* texture = gArrowTexture.Get();
    if (!device || !texture) {
        return;
    }
    device->BindTexture(*texture);
    device->MatrixMode(Render::kWorld);
    device->PushMatrix();
    const float squash = std::fabs(std::sin(kPi * phase + kSquashLead)) * 0.1f;
    const float bob = std::fabs(std::sin(kPi * phase)) * 8.0f;
    const float px = float(at.x);
    const float py = float(at.y);
    // The shadow first, so the arrow lies over it.
    DrawArrowPart(*device, px + 5, py - 5, squash, bob, angle, 0.5f, 1.0f);
    DrawArrowPart(*device, px, py, squash, bob, angle, 0.0f, 0.5f);
    device->PopMatrix();
}

} // namespace Gui
