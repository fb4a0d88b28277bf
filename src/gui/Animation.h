#pragma once

#include "gui/Widget.h"

#include <pugixml.hpp>

namespace Render {
struct PaddedTexture;
}

namespace Gui {

// Shows a frame sequence: hidden until told to "Play" one, then the player swaps the
// picture frame by frame.
class Animation : public Widget {
public:
    Animation(std::string name, const pugi::xml_node& element);

    void Draw() override;
    void AcceptMessage(const Message& message) override;

    // The frame shown now (not owned).
    void SetPicture(Render::PaddedTexture* picture) { picture_ = picture; }
    Render::PaddedTexture* Picture() const { return picture_; }

private:
    Render::PaddedTexture* picture_ = nullptr;
};

} // namespace Gui
