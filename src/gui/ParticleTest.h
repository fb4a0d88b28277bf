#pragma once

#include "gui/Widget.h"

#include <pugixml.hpp>
#include <string>

namespace Gui {

class WidgetFactory;

// A particle viewer for trying effects: every press adds the chosen effect ("MouseDown"
// unless the file or a "SetEffect" message names another) where it landed. It draws nothing
// of its own and never takes the press. With a size, only presses inside it count.
class ParticleTest : public Widget {
public:
    static constexpr const char* kDefaultEffect = "MouseDown";

    explicit ParticleTest(std::string name);
    ParticleTest(std::string name, const pugi::xml_node& element);

    bool MouseDown(const Core::Point& point) override;
    void Draw() override {}
    // "SetEffect" (data: the effect name); "Play": the effect once in the middle of the widget;
    // "Clear": every effect it shows is removed.
    void AcceptMessage(const Message& message) override;
    // "Effect": the chosen effect's name as data. "EffectName" with integer parameter i: the
    // i-th effect name of the library in name order, empty past the end.
    Message QueryState(const Message& message) override;

    const std::string& EffectName() const { return effect_; }
    // Adds the chosen effect at a point in screen units; null when there are no effects.
    Effects::ParticleEffect* Play(const Core::Point& point);

private:
    std::string effect_ = kDefaultEffect;
};

} // namespace Gui
