/*
 * Loads a text block at construction and plays it for as long as the widget lives. Both
 * constructors go through Init, which hooks a frame callback that advances the text; Draw hands
 * the text to the render device when there is one.
 */
#include "game/screens/splash/SplashMediaText.h"

#include "core/ControllerManager.h"
#include "core/Services.h"
#include "render/Font.h"
#include "render/RenderDevice.h"

namespace Screens {

SplashMediaText::SplashMediaText(std::string name, const pugi::xml_node&) : Widget(std::move(name)) {
    Init(kFile, Core::services().controllers);
}

SplashMediaText::SplashMediaText(std::string name, const std::string& file,
                                 Core::ControllerManager& controllers)
    : Widget(std::move(name)) {
    Init(file, &controllers);
}

SplashMediaText::~SplashMediaText() = default;

void SplashMediaText::Init(const std::string& file, Core::ControllerManager* controllers) {
    freeze_ = true;
    text_.Load(file);
    // Without a controller manager there is no frame callback, so the text stays at its starting
    // progress.
    if (controllers) {
        frames_.Start(controllers, [this](float dt) { Text().Advance(dt); });
    }
}

void SplashMediaText::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    text_.Draw(*device, Render::Fonts());
}

} // namespace Screens
