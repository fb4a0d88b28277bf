/*
 * Builds a picture widget from its XML element and draws it at its own size or over the whole
 * screen. The picture also sets the widget's size, and an optional mask is loaded for hit tests.
 */
#include "gui/Panel.h"

#include "core/DataFile.h"
#include "core/ScreenSize.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

namespace Gui {

Panel::Panel(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    hoverCursor_ = false;
    Core::ReadAttr(element, "freeze", freeze_);
    Core::ReadAttr(element, "static", static_);
    Core::ReadAttr(element, "scaleTextureToScreen", scaleTextureToScreen_);
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
    texture_.Load(element.child("texture").attribute("name").value());
    // Without a picture the size is left alone, and Draw shows nothing.
    if (texture_) {
        SetSize(texture_->imageWidth, texture_->imageHeight);
    }
    if (pugi::xml_node mask = element.child("input_mask")) {
        std::string path = mask.child("texture").attribute("name").value();
        if (!path.empty()) {
            mask_ = InputMask::Load(path);
        }
    }
}

bool Panel::MouseDown(const Core::Point& point) {
    // Posted before the base class judges the press, so the report does not depend on its answer.
    PostReport("press");
    return Widget::MouseDown(point);
}

void Panel::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !texture_ || !device) {
        return;
    }
    BeginColor();
    device->BindTexture(*texture_.Get());
    // Stretching affects the drawing only; the widget's size remains that of the image.
    if (scaleTextureToScreen_) {
        device->DrawQuadUV(0, 0, float(Core::kScreenWidth), float(Core::kScreenHeight), texture_->MaxU(),
                           texture_->MaxV());
    } else {
        device->DrawQuadUV(float(absX_), float(absY_), float(texture_->imageWidth),
                           float(texture_->imageHeight), texture_->MaxU(), texture_->MaxV());
    }
    EndColor();
}

} // namespace Gui
