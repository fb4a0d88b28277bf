#pragma once

#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <pugixml.hpp>

namespace Gui {

// A picture, optionally stretched over the whole screen, optionally hit-tested through an
// alpha mask. Reports "press" for every press offered to it, inside or not.
class Panel : public Widget {
public:
    Panel(std::string name, const pugi::xml_node& element);

    bool MouseDown(const Core::Point& point) override;
    void Draw() override;

    Render::PaddedTexture* Texture() const { return texture_.Get(); }
    bool ScaleTextureToScreen() const { return scaleTextureToScreen_; }

private:
    TextureRef texture_;
    bool scaleTextureToScreen_ = false;
};

} // namespace Gui
