#pragma once

#include "core/Controller.h"
#include "gui/Widget.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Gui {

// Blinks an edit box's caret: the alpha eases up and down once a second, forever. It
// finishes on its own only when its box is gone, so it never outlives what it shows.
class CaretController : public Core::IController {
public:
    explicit CaretController(std::weak_ptr<int> alpha);
    void Update(float dt) override;
    bool IsFinished() override;

private:
    std::weak_ptr<int> alpha_;
    bool rising_ = true;
};

// A one-line text input fed with "KeyPress" messages; Enter reports as the "Ok" button. It
// reports (its name, "Changed") when its text changed, (its name, "Refused") when a typed
// character cannot go into it and (its name, "Full") when it is full, so that the player can
// be told.
class EditBox : public Widget {
public:
    static constexpr const char* kChanged = "Changed";
    static constexpr const char* kRefused = "Refused";
    static constexpr const char* kFull = "Full";

    EditBox(std::string name, const pugi::xml_node& element);

    void Draw() override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    const std::string& String() const { return text_; }
    int Limit() const { return limit_; }
    int CaretAlpha() const { return *caretAlpha_; }

private:
    void KeyPress(int code);
    void Report(const char* what) const;

    std::string text_;
    std::string font_ = "text";
    int limit_ = 20;
    std::shared_ptr<int> caretAlpha_ = std::make_shared<int>(0); // shared with the caret
};

} // namespace Gui
