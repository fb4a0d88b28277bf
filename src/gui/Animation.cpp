/*
 * Playing and drawing meet only in picture_. A "Play" message is parsed into a sequence name and a
 * frame time, and a SequencePlayer built from them goes to the controller manager. The player's
 * callback stores the address of the frame to show, and Draw paints whatever was stored last.
 */
#include "gui/Animation.h"

#include "core/ControllerManager.h"
#include "core/Services.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/FrameSequence.h"
#include "resources/ResourceManager.h"
#include "resources/SequencePlayer.h"

namespace Gui {

Animation::Animation(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    freeze_ = true;
    static_ = true;
    visible_ = false;
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
}

void Animation::AcceptMessage(const Message& message) {
    if (!message.Is("Play")) {
        return;
    }
    // Set before the request is checked, so a "Play" that fails still makes the widget visible.
    // Draw then shows nothing while picture_ is null, or the last frame of an earlier sequence.
    visible_ = true;
    std::string name;
    float frameTime = 0.0f;
    Resources::ResourceManager* resources = Resources::Manager();
    Core::ControllerManager* controllers = Core::services().controllers;
    if (!Resources::ParsePlayRequest(message.Data(), name, frameTime) || !resources || !controllers) {
        return;
    }
    const Resources::FrameSequence* sequence = resources->FindFrameSequence(name);
    if (!sequence) {
        return;
    }
    controllers->AddController(std::make_unique<Resources::SequencePlayer>(
        *sequence, frameTime, [this](Render::PaddedTexture& frame, int) { picture_ = &frame; }));
}

void Animation::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !picture_ || !device) {
        return;
    }
    BeginColor();
    device->BindTexture(*picture_);
    device->DrawQuadUV(float(absX_), float(absY_), float(picture_->imageWidth), float(picture_->imageHeight),
                       picture_->MaxU(), picture_->MaxV());
    EndColor();
}

} // namespace Gui
