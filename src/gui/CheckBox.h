#pragma once

#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <pugixml.hpp>

namespace Gui {

// A box that a press ticks or clears, with a label beside it. Reports "Change".
class CheckBox : public Widget {
public:
    static constexpr int kInset = 2;

    CheckBox(std::string name, const pugi::xml_node& element);
    // A box made by engine code, with the shared box and check pictures.
    CheckBox(std::string name, int x, int y, const std::string& text);

    bool MouseDown(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    bool Ticked() const { return ticked_; }

private:
    void SetBoxTexture(const std::string& name);

    std::string font_ = "text";
    float textScale_ = 1.0f;
    Core::Point textPosition_{50, 0};
    TextureRef box_;
    TextureRef check_;
    bool ticked_ = false;
    std::string text_;
};

} // namespace Gui
