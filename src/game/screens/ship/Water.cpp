/*
 * Draws a rectangle of water from three additive copies of one wrapping texture, each sliding in
 * its own direction. Init takes colour and rectangle from the XML and hooks Update to the frame
 * driver; Update turns one phase, and Draw derives all three shifts from it.
 */
#include "game/screens/ship/Water.h"

#include "core/ControllerManager.h"
#include "core/Services.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

namespace Screens {

namespace {

constexpr int kDefaultX = 40, kDefaultY = 0, kDefaultSize = 600;

} // namespace

Water::Water(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    Init(element, Core::services().controllers);
}

Water::Water(std::string name, const pugi::xml_node& element, Core::ControllerManager& controllers)
    : Widget(std::move(name)) {
    Init(element, &controllers);
}

Water::~Water() = default;

void Water::Init(const pugi::xml_node& element, Core::ControllerManager* controllers) {
    if (pugi::xml_node colour = element.child("color")) {
        color_ = Gui::WidgetFile::ReadColor(colour);
    }
    // The rectangle is taken as it stands (y upwards), unlike most widget positions.
    int x = kDefaultX, y = kDefaultY, w = kDefaultSize, h = kDefaultSize;
    // Once the element exists, a missing attribute counts as 0 and not as the default: with only a
    // width of 300, the height is 0.
    if (pugi::xml_node rect = element.child("rectangle")) {
        x = rect.attribute("x").as_int(0);
        y = rect.attribute("y").as_int(0);
        w = rect.attribute("width").as_int(0);
        h = rect.attribute("height").as_int(0);
    }
    SetAbsolute(x, y);
    SetRelative(x, y);
    SetSize(w, h);
    texture_.Load("#MAP_WATER");
    if (Render::PaddedTexture* t = texture_.Get()) {
        t->clamp = 0; // wraps: the copies drift across its edges
    }
    if (controllers) {
        frames_.Start(controllers, [this](float dt) { Update(dt); });
    }
}

// The phase stays below 1, and 60 seconds from 0 leave 0.2.
void Water::Update(float dt) {
    phase_ += dt * kPhaseSpeed;
    while (phase_ >= 1) {
        phase_ -= 1;
    }
}

void Water::Draw() {
    Render::RenderDevice* device = Render::Device();
    Render::PaddedTexture* texture = texture_.Get();
    if (!visible_ || !device || !texture) {
        return;
    }
    const float p = phase_;
    // Each shift moves by exactly one whole texture per turn, so the phase's drop from 1 to 0 is
    // invisible. The 0.3 and 0.4 keep the copies from coinciding at phase 0.
    const float shifts[3][2] = {{p, p}, {p + 0.3f, -p}, {-p, p - 0.4f}};
    device->SetBlendMode(Render::kBlendAdditive);
    device->SetColor(color_.Argb());
    device->BindTexture(*texture);
    const Render::Rect rect{float(rectX_), float(rectY_), float(rectW_), float(rectH_)};
    for (const auto& s : shifts) {
        device->DrawQuadRegion(rect, s[0], s[0] + kScale, s[1], s[1] + kScale, 0);
    }
    device->SetBlendMode(Render::kBlendNormal);
    device->SetColor(0xFFFFFFFF);
}

} // namespace Screens
