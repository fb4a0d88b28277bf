#include "gui/Layer.h"

#include "core/ScreenSize.h"
#include "gui/InputRouter.h"
#include "gui/MessageQueue.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Gui {

namespace {

// Whether the quad from (0, 0) to (w, h) lies straight and covers every pixel of the target
// under the device's transforms.
bool CoversScreen(const Render::RenderDevice& device, float w, float h) {
    const Render::Matrix m =
        device.Transform(Render::kWorld) * device.Transform(0) * device.Transform(Render::kProjection);
    const float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        float out[4];
        m.TransformPoint(corners[i][0], corners[i][1], 0, out);
        if (out[3] <= 0) {
            return false;
        }
        x[i] = out[0] / out[3];
        y[i] = out[1] / out[3];
    }
    // Within a pixel: pixel centres, not edges, decide what a quad covers.
    const float dx = 2.0f / Core::kScreenWidth, dy = 2.0f / Core::kScreenHeight;
    const bool straight = std::fabs(x[0] - x[2]) < dx && std::fabs(x[1] - x[3]) < dx &&
                          std::fabs(y[0] - y[1]) < dy && std::fabs(y[2] - y[3]) < dy;
    return straight && std::min(x[0], x[1]) <= -1 + dx && std::max(x[0], x[1]) >= 1 - dx &&
           std::min(y[0], y[2]) <= -1 + dy && std::max(y[0], y[2]) >= 1 - dy;
}

} // namespace

Layer::Layer(std::string name) : name_(std::move(name)) {}

Layer::~Layer() = default;

bool Layer::KeptBackground::operator==(const KeptBackground& o) const {
    return texture == o.texture && handle == o.handle && color == o.color && view == o.view &&
           world == o.world && projection == o.projection && mapping == o.mapping;
}

void Layer::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (background_ && device) {
        DrawBackground(*device);
    }
    for (auto& [name, widget] : widgets_) {
        if (!widget->Parent()) {
            widget->DrawTree();
        }
    }
}

Widget* Layer::FindWidget(const std::string& name) const {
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

// A background without alpha that covers the screen hides everything drawn before it, so a
// copy of the screen kept right after it stands in for it while it would be drawn the same.
void Layer::DrawBackground(Render::RenderDevice& device) {
    Render::PaddedTexture& texture = *background_.Get();
    const float w = float(texture.textureWidth), h = float(texture.textureHeight);
    // The picture lies at the top left of the padded quad.
    const bool keepable = texture.handle != 0 && texture.opaque && device.DrawsOpaqueAsIs() &&
                          CoversScreen(device, float(texture.imageWidth), float(texture.imageHeight));
    if (keepable) {
        keptNow_ = {&texture,
                    texture.handle,
                    device.GetColor(),
                    device.Transform(0),
                    device.Transform(Render::kWorld),
                    device.Transform(Render::kProjection),
                    device.Transform(Render::kTexture)};
        if (keptNow_ == kept_ && keptCopy_.Restore(device)) {
            return;
        }
    }
    device.BindTexture(texture);
    device.DrawQuad(0, 0, w, h);
    if (keptCopy_.Keep(device, keepable)) {
        kept_ = keptNow_;
    }
}

} // namespace Gui
