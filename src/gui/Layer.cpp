#include "gui/Layer.h"

#include "core/ScreenSize.h"
#include "gui/InputRouter.h"
#include "gui/MessageQueue.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

namespace Gui {

Layer::Layer(std::string name) : name_(std::move(name)) {}

Layer::~Layer() = default;

void Layer::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (background_ && device) {
        device->BindTexture(*background_.Get());
        device->DrawQuad(0, 0, float(background_->textureWidth), float(background_->textureHeight));
    }
    for (auto& [name, widget] : widgets_) {
        if (!widget->Parent()) {
            widget->DrawTree();
        }
    }
}

Widget* Layer::getWidget(const std::string& name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second.get();
}

void Layer::RegisterWidgets(InputRouter& router) const {
    for (auto& [name, widget] : widgets_) {
        router.Register(widget.get());
    }
}

void Layer::DispatchMessages(MessageQueue& queue) {
    Message message;
    while (queue.TakeFirst(message)) {
        if (handler_) {
            handler_->Handle(message);
        }
    }
}

Widget* Layer::AddWidget(std::unique_ptr<Widget> widget) {
    if (!widget) {
        return nullptr;
    }
    auto [it, inserted] = widgets_.emplace(widget->Name(), nullptr);
    if (!inserted) {
        return nullptr;
    }
    widget->SetLayerName(name_);
    it->second = std::move(widget);
    return it->second.get();
}

void Layer::LinkWidgets() {
    for (auto& [name, widget] : widgets_) {
        if (widget->ParentName().empty()) {
            continue;
        }
        auto parent = widgets_.find(widget->ParentName());
        if (parent == widgets_.end() || parent->second.get() == widget.get()) {
            continue;
        }
        Widget* p = parent->second.get();
        // File positions of children are measured from the parent's top edge.
        widget->SetRelative(widget->RelX(), widget->RelY() + p->Height() - Core::kScreenHeight);
        p->AddChild(widget.get());
        widget->FollowParent();
    }
    for (auto& [name, widget] : widgets_) {
        widget->FollowParent();
    }
}

} // namespace Gui
