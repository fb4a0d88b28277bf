#pragma once

#include "gui/Widget.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Render {
struct PaddedTexture;
} // namespace Render

namespace Gui {
class Button;
class CheckBox;
} // namespace Gui

namespace Field {

// The framed box of a one-time tip: the tip's text over a row of the "show tips" check box
// and the close button, in a frame of 40-unit tiles with its shadow. It pops in as it fades in.
class TipMessageBox : public Gui::Widget {
public:
    static constexpr int kTile = 40;
    static constexpr const char* kTextFont = "text";

    // Made from the "MessageBoxBtn1" (check box) and "MessageBoxBtn2" (button) elements; the
    // check box starts in the hintsEnabled state.
    TipMessageBox(const std::string& text, const pugi::xml_node& checkElement,
                  const pugi::xml_node& buttonElement, bool hintsEnabled);
    ~TipMessageBox() override;

    // Lower-left corner, y upwards; the text and the controls follow.
    void PlaceAt(int left, int bottom);
    // Alpha 0..255, seconds since the fade started, whether it takes input.
    void SetLook(int alpha, float age, bool input);

    bool MouseDown(const Core::Point& point) override;
    void MouseUp(const Core::Point& point) override;
    void MouseMove(const Core::Point& point) override;
    void Draw() override;

    // The check box's state as "GetState" answers it.
    int CheckState();
    // The close button, where a player presses it.
    const Gui::Button& CloseButton() const { return *button_; }
    // True once after the button reported "press".
    bool TakeButtonPress();
    const std::vector<std::string>& Lines() const { return lines_; }
    int Alpha() const { return alpha_; }
    float PopOffset() const;
    float PopScale() const;

private:
    void DrawFrame(Render::PaddedTexture* texture, float shift);

    std::vector<std::string> lines_;
    int textWidth_ = 0;
    int lineHeight_ = 0;
    std::unique_ptr<Gui::CheckBox> check_;
    std::unique_ptr<Gui::Button> button_;
    int alpha_ = 0;
    float age_ = 0;
    bool input_ = true;
    bool closing_ = false;
    bool buttonPressed_ = false;
};

} // namespace Field
