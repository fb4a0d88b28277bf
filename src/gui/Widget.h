#pragma once

#include "core/Color.h"
#include "core/Point.h"
#include "core/ScreenSize.h"
#include "effects/EffectList.h"
#include "gui/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Gui {

// An alpha mask for hit testing: one sample per pixel, rows counted from the bottom.
class InputMask {
public:
    InputMask() = default;
    InputMask(int width, int height, std::vector<uint8_t> samples);

    // Loads an image file and keeps the first byte of each pixel; null when it cannot be read.
    static std::unique_ptr<InputMask> Load(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // 0 outside the mask.
    int Sample(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> samples_;
};

// The base of everything a screen shows and the player can point at. Positions are in
// screen units with y upwards; a widget's position is its lower-left corner.
class Widget {
public:
    static constexpr int kDefaultMaskThreshold = 200;

    explicit Widget(std::string name);
    Widget(std::string name, int x, int y, int width, int height);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // One pass of the input router over its widgets. While a pass lasts, a widget takes one
    // release and one move however many of its ancestors forward them, so a pass costs time
    // in proportion to the number of widgets, not to that number times the nesting depth.
    // Outside a pass every call does its whole work.
    class InputPass {
    public:
        InputPass();
        ~InputPass();
        InputPass(const InputPass&) = delete;
        InputPass& operator=(const InputPass&) = delete;

    private:
        unsigned previous_;
    };
    // True when this widget is still to take the release (the move) of the running pass, and
    // marks it as taken; always true outside a pass.
    bool FirstUpOfPass();
    bool FirstMoveOfPass();

    // Answers whether the press was taken.
    virtual bool MouseDown(const Core::Point& point);
    virtual void MouseDoubleClick(const Core::Point& point);
    virtual void MouseUp(const Core::Point& point);
    virtual void MouseMove(const Core::Point& point);
    virtual void Draw();
    virtual void Reset();
    virtual void AcceptMessage(const Message& message);
    virtual Message QueryState(const Message& message);

    // Own drawing, then the children's trees, then the effects at the widget's position.
    void DrawTree();
    void SetVisible(bool visible) { visible_ = visible; }
    // This widget and its direct children.
    void SetColor(const Core::Color& color);
    // A running copy of the named particle effect, drawn over this widget until it finishes;
    // null when the program runs no effects.
    Effects::ParticleEffect* AddEffect(const std::string& name);
    // Moves the widget to a point given with y from the top, and its direct children with it.
    void SetPosition(const Core::Point& filePoint);
    bool HitTest(const Core::Point& point) const;

    const std::string& Name() const { return name_; }
    const std::string& ParentName() const { return parentName_; }
    void SetParentName(const std::string& name) { parentName_ = name; }
    const std::string& LayerName() const { return layerName_; }
    void SetLayerName(const std::string& name) { layerName_ = name; }

    Widget* Parent() const { return parent_; }
    const std::vector<Widget*>& Children() const { return children_; }
    // Links a child under this widget; the layer keeps owning both.
    void AddChild(Widget* child);

    int AbsX() const { return absX_; }
    int AbsY() const { return absY_; }
    int RelX() const { return relX_; }
    int RelY() const { return relY_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);
    void SetAbsolute(int x, int y);
    void SetRelative(int x, int y);
    // Absolute position = the parent's absolute position + the relative position.
    void FollowParent();

    const Core::Color& GetColor() const { return color_; }
    bool Visible() const { return visible_; }
    bool Pressed() const { return pressed_; }
    bool MouseOver() const { return mouseOver_; }
    bool Static() const { return static_; }
    bool Freeze() const { return freeze_; }
    bool HoverCursor() const { return hoverCursor_; }
    void SetStatic(bool on) { static_ = on; }
    void SetFreeze(bool on) { freeze_ = on; }
    void SetHoverCursor(bool on) { hoverCursor_ = on; }
    void SetInset(int inset) { inset_ = inset; }
    void SetMask(std::unique_ptr<InputMask> mask) { mask_ = std::move(mask); }
    void SetMaskThreshold(int threshold) { maskThreshold_ = threshold; }
    const InputMask* Mask() const { return mask_.get(); }
    size_t EffectCount() const { return effects_.Size(); }
    Effects::EffectList& OwnedEffects() { return effects_; }

protected:
    void UpdateRect();
    // Posts a report of this widget (publisher = its name) to the message queue.
    void PostReport(const std::string& data) const;
    // Sets the device colour to the widget's colour (the drawing convention of every type).
    void BeginColor() const;
    static void EndColor();

    std::vector<Widget*> children_;
    Widget* parent_ = nullptr;
    bool freeze_ = false;
    bool visible_ = true;
    bool hoverCursor_ = true;
    bool pressed_ = false;
    bool mouseOver_ = false;
    bool static_ = false;
    Core::Point pressPoint_;
    Core::Point pressPosition_;
    Core::Color color_;
    std::unique_ptr<InputMask> mask_;
    int maskThreshold_ = kDefaultMaskThreshold;
    int inset_ = 0;
    Effects::EffectList effects_;
    std::string name_;
    std::string parentName_;
    std::string layerName_;
    int width_ = 0, height_ = 0;
    int absX_ = 0, absY_ = 0;
    int relX_ = 0, relY_ = 0;
    int rectX_ = 0, rectY_ = 0, rectW_ = 0, rectH_ = 0;

private:
    unsigned upPass_ = 0;
    unsigned movePass_ = 0;
};

} // namespace Gui
