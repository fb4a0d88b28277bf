#pragma once

#include "gui/MessageHandler.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"
#include "render/Matrix.h"
#include "render/RenderDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Gui {

class InputRouter;
class MessageQueue;

// One screen: its widgets by name (top-level and children alike), an optional full-screen
// background and the handler of its messages. The layer owns its widgets and handler.
class Layer {
public:
    using WidgetMap = std::map<std::string, std::unique_ptr<Widget>>;

    explicit Layer(std::string name);
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // The background, then every top-level widget's tree in name order.
    virtual void Draw();

    // Searches the whole layer, children included; null when there is none of that name.
    Widget* FindWidget(const std::string& name) const;
    // Adds every widget to the router.
    void RegisterWidgets(InputRouter& router) const;
    // Drains the queue into the handler (or nowhere without one).
    void DispatchMessages(MessageQueue& queue);

    // Takes the widget unless its name is already present (then it is discarded); sets its
    // layer name. Answers the widget kept in the layer, or null.
    Widget* AddWidget(std::unique_ptr<Widget> widget);
    // Links children to parents by parent name, once every widget is read.
    void LinkWidgets();

    // A resource texture ("#" name) or a picture file the layer then owns.
    void SetBackground(const std::string& texture) { background_.Load(texture); }
    Render::PaddedTexture* Background() const { return background_.Get(); }
    void SetHandler(std::unique_ptr<MessageHandler> handler) { handler_ = std::move(handler); }
    MessageHandler* Handler() const { return handler_.get(); }

    const std::string& Name() const { return name_; }
    const WidgetMap& Widgets() const { return widgets_; }

private:
    // What an opaque full-screen background was drawn with when the device kept a copy of it.
    struct KeptBackground {
        const Render::PaddedTexture* texture = nullptr;
        uint32_t handle = 0;
        uint32_t color = 0;
        Render::Matrix view{}, world{}, projection{}, mapping{};
        bool operator==(const KeptBackground& o) const;
    };
    void DrawBackground(Render::RenderDevice& device);

    TextureRef background_;
    KeptBackground kept_;
    KeptBackground keptNow_; // filled each frame; a member so drawing allocates nothing
    Render::ScreenCopyHold keptCopy_;
    WidgetMap widgets_;
    std::unique_ptr<MessageHandler> handler_;
    std::string name_;
};

} // namespace Gui
