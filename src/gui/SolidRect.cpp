#include "gui/SolidRect.h"

#include "core/DataFile.h"
#include "gui/WidgetFactory.h"
#include "render/DecodeBuffers.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <cstring>

namespace Gui {

namespace {

// One opaque white texel: a quad bound to it takes exactly the current colour. It is made
// again for each new device.
struct PlainTexel {
    Render::RenderDevice* device = nullptr;
    Render::Texture texture;
};

Render::Texture& WhiteTexel(Render::RenderDevice& device) {
    // Kept for the whole process: releasing it at exit could meet a device that is gone.
    static PlainTexel& texel = *new PlainTexel;
    if (texel.device != &device || texel.texture.handle == 0) {
        texel.texture.handle = 0; // a handle of another device means nothing here
        texel.device = &device;
        texel.texture.image.width = 1;
        texel.texture.image.height = 1;
        texel.texture.image.bytesPerPixel = 4;
        texel.texture.image.hasAlpha = true;
        std::memset(Render::Buffers().First(), 0xFF, 4);
        device.CreateTexture(texel.texture);
    }
    return texel.texture;
}

} // namespace

void DrawUntexturedRect(float x, float y, float w, float h) {
    Render::RenderDevice* device = Render::Device();
    if (!device) {
        return;
    }
    device->BindTexture(WhiteTexel(*device));
    device->DrawQuad(x, y, w, h);
}

SolidRect::SolidRect(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    freeze_ = true;
    static_ = true;
    if (pugi::xml_node color = element.child("color")) {
        color_ = WidgetFile::ReadColor(color);
    }
    if (pugi::xml_node rect = element.child("rectangle")) {
        int x = 0, y = 0, w = 0, h = 0;
        Core::ReadAttr(rect, "x", x);
        Core::ReadAttr(rect, "y", y);
        Core::ReadAttr(rect, "width", w);
        Core::ReadAttr(rect, "height", h);
        width_ = w;
        height_ = h;
        absX_ = relX_ = x;
        absY_ = relY_ = y;
        UpdateRect();
    }
}

void SolidRect::Draw() {
    BeginColor();
    DrawUntexturedRect(float(rectX_), float(rectY_), float(rectW_), float(rectH_));
    EndColor();
}

} // namespace Gui
