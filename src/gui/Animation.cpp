#include "gui/Animation.h"

#include "app/Services.h"
#include "gui/ControllerManager.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <cstdio>
#include <cstring>

namespace Core {

namespace {

Animation::PlayerMaker& PlayerMakerSlot() {
    static Animation::PlayerMaker maker;
    return maker;
}

} // namespace

Animation::Animation(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    freeze_ = true;
    static_ = true;
    visible_ = false;
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
}

void Animation::SetPlayerMaker(PlayerMaker maker) {
    PlayerMakerSlot() = std::move(maker);
}

bool Animation::ParsePlay(const std::string& data, std::string& sequence, float& frameTime) {
    static const char* const kSeparators = " /\t:,()";
    sequence.clear();
    std::string second;
    size_t at = data.find_first_not_of(kSeparators);
    if (at == std::string::npos) {
        return false;
    }
    size_t end = data.find_first_of(kSeparators, at);
    sequence = data.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (end != std::string::npos) {
        size_t next = data.find_first_not_of(kSeparators, end);
        if (next != std::string::npos) {
            size_t nextEnd = data.find_first_of(kSeparators, next);
            second = data.substr(next, nextEnd == std::string::npos ? std::string::npos : nextEnd - next);
        }
    }
    frameTime = 0.0f;
    std::sscanf(second.c_str(), "%f", &frameTime);
    return true;
}

void Animation::AcceptMessage(const Message& message) {
    if (!message.is("Play")) {
        return;
    }
    visible_ = true;
    std::string sequence;
    float frameTime = 0.0f;
    if (!ParsePlay(message.Data(), sequence, frameTime) || !PlayerMakerSlot()) {
        return;
    }
    std::unique_ptr<IController> player = PlayerMakerSlot()(*this, sequence, frameTime);
    if (player && services().controllers) {
        services().controllers->AddController(std::move(player));
    }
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

} // namespace Core
