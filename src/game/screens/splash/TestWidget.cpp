#include "game/screens/splash/TestWidget.h"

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
    explicit MediaTextController(std::shared_ptr<TestWidget*> widget) : widget_(std::move(widget)) {}
    void Update(float dt) override {
        if (*widget_) {
            (*widget_)->Text().Advance(dt);
        }
    }
    bool IsFinished() override { return !*widget_; }

private:
    std::shared_ptr<TestWidget*> widget_;
};

} // namespace

TestWidget::TestWidget(std::string name, const pugi::xml_node&) : Widget(std::move(name)) {
    Init(kFile, Core::services().controllers);
}

TestWidget::TestWidget(std::string name, const std::string& file, Core::ControllerManager& controllers)
    : Widget(std::move(name)) {
    Init(file, &controllers);
}

TestWidget::~TestWidget() {
    *link_ = nullptr;
}

void TestWidget::Init(const std::string& file, Core::ControllerManager* controllers) {
    link_ = std::make_shared<TestWidget*>(this);
    freeze_ = true;
    text_.Load(file);
    if (controllers) {
        controllers->addController(new MediaTextController(link_));
    }
}

void TestWidget::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    text_.Draw(*device, Render::Fonts());
}

} // namespace Screens
