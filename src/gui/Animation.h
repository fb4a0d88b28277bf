#pragma once

#include "gui/Controller.h"
#include "gui/Widget.h"

#include <functional>
#include <memory>
#include <pugixml.hpp>

namespace Render {
struct PaddedTexture;
}

namespace Core {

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

    // Makes the controller that plays a frame sequence on the widget; none until the frame
    // sequences exist.
    using PlayerMaker = std::function<std::unique_ptr<IController>(
        Animation& widget, const std::string& sequence, float frameTime)>;
    static void SetPlayerMaker(PlayerMaker maker);

    // Splits a "Play" argument at blanks, "/", tabs, ":", ",", "(" and ")"; false without a name.
    static bool ParsePlay(const std::string& data, std::string& sequence, float& frameTime);

private:
    Render::PaddedTexture* picture_ = nullptr;
};

} // namespace Core
