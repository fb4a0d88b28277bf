#include "game/screens/splash/SplashMediaText.h"

#include "core/Controller.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "render/Font.h"
#include "render/RenderDevice.h"

namespace Screens {

namespace {

// Advances the text every frame for as long as the widget lives; holds it through a shared
// link, so a released layer leaves a controller that simply finishes.
class MediaTextController : public Core::IController {
public:
    explicit MediaTextController(std::shared_ptr<SplashMediaText*> widget) : widget_(std::move(widget)) {}
    void Update(float dt) override {
        if (*widget_) {
            (*widget_)->Text().Advance(dt);
        }
    }
    bool IsFinished() override { return !*widget_; }

private:
    std::shared_ptr<SplashMediaText*> widget_;
};

} // namespace

SplashMediaText::SplashMediaText(std::string name, const pugi::xml_node&) : Widget(std::move(name)) {
    Init(kFile, Core::services().controllers);
}

SplashMediaText::SplashMediaText(std::string name, const std::string& file,
                                 Core::ControllerManager& controllers)
    : Widget(std::move(name)) {
    Init(file, &controllers);
}

SplashMediaText::~SplashMediaText() {
    *link_ = nullptr;
}

void SplashMediaText::Init(const std::string& file, Core::ControllerManager* controllers) {
    link_ = std::make_shared<SplashMediaText*>(this);
    freeze_ = true;
    text_.Load(file);
    if (controllers) {
        controllers->AddController(std::make_unique<MediaTextController>(link_));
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
