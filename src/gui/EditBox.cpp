/*
 * Keys arrive as "KeyPress" messages holding a decimal character code, and KeyPress edits text_
 * and reports what came of it: changed, full or refused. Others read the text through the "Text"
 * query. The blinking caret runs apart from this in a CaretController, which shares just the alpha
 * value with the box. Draw combines the two, placing the caret after the measured text.
 */
#include "gui/EditBox.h"

#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "gui/MessageQueue.h"
#include "gui/SolidRect.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "platform/Window.h"
#include "render/RenderDevice.h"

#include <algorithm>
#include <utility>

namespace Gui {

// Holding the alpha weakly lets the controller outlive the edit box: once the value is gone,
// Update does nothing and IsFinished answers true.
CaretController::CaretController(std::weak_ptr<int> alpha) : alpha_(std::move(alpha)) {
    name_ = "Caret";
}

void CaretController::Update(float dt) {
    std::shared_ptr<int> alpha = alpha_.lock();
    if (!alpha) {
        return;
    }
    progress_ += 2.0f * dt;
    // A loop, since a long frame can span several half blinks. From 0.9, a dt of 0.6 gives 2.1,
    // which wraps twice to 0.1 and leaves the direction unchanged.
    while (progress_ > 1.0f) {
        progress_ -= 1.0f;
        rising_ = !rising_;
    }
    float up = 255.0f * Core::ease(progress_, 0.3f, 0.3f);
    int value = int(rising_ ? up : 255.0f - up);
    *alpha = std::clamp(value, 0, 255);
}

bool CaretController::IsFinished() {
    return alpha_.expired();
}

EditBox::EditBox(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    freeze_ = true;
    Core::ReadAttr(element, "limit", limit_);
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
    if (pugi::xml_node font = element.child("font")) {
        Core::ReadAttr(font, "name", font_);
    }
    if (Core::ControllerManager* controllers = Core::services().controllers) {
        controllers->AddController(std::make_unique<CaretController>(caretAlpha_));
    }
}

namespace {

// A character the player meant to type, not a control code, so that a refusal is worth a
// word; a letter without a Latin-1 code comes as one code of its own.
bool Typed(int code) {
    return code == Platform::InputEvent::kCharWithoutCode || (code >= 32 && code <= 126) ||
           (code >= 160 && code <= 255);
}

bool Accepted(int code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
        code == ' ' || code == 189) {
        return true;
    }
    return Core::settings().extendedNameLetters && code >= 192 && code <= 255;
}

} // namespace

void EditBox::Report(const char* what) const {
    messageQueue().Post(Message(name_, what));
}

void EditBox::KeyPress(int code) {
    // Backspace (8) and Enter (13) are handled ahead of the limit, so a full box can still be
    // shortened or confirmed.
    if (code == 8) {
        if (!text_.empty()) {
            text_.pop_back();
            Report(kChanged);
        }
        return;
    }
    if (code == 13) {
        // Posted under the name "Ok" instead of this box's own, so Enter is handled by whatever
        // listens for that press.
        messageQueue().Post(Message("Ok", "press"));
        return;
    }
    // These codes are dropped without a report, unlike typed characters that are refused below.
    if (code == 189 || !Typed(code)) {
        return;
    }
    // Tested before the character itself, so a full box reports being full even for a character it
    // would refuse anyway.
    if (int(text_.size()) >= limit_) {
        Report(kFull);
        return;
    }
    if (!Accepted(code)) {
        Report(kRefused);
        return;
    }
    if (code == ' ') {
        // A name cannot begin with a space; one typed into an empty box is ignored silently.
        // Spaces also return here, before the width test below.
        if (!text_.empty()) {
            text_.push_back(' ');
            Report(kChanged);
        }
        return;
    }
    // A character the font cannot show would be invisible in the name, so it is dropped.
    const int before = GuiFonts::TextWidth(font_, text_);
    text_.push_back(char(code));
    // The character is added first and the whole text measured again. If the width has not grown,
    // the character is taken back out and refused.
    if (GuiFonts::TextWidth(font_, text_) <= before) {
        text_.pop_back();
        Report(kRefused);
        return;
    }
    Report(kChanged);
}

void EditBox::AcceptMessage(const Message& message) {
    if (message.Is("KeyPress")) {
        KeyPress(WidgetFile::ParseDecimal(message.Data()));
    } else if (message.Is("Clear")) {
        // Clearing by message posts no change report, unlike deleting with Backspace.
        text_.clear();
    }
}

Message EditBox::QueryState(const Message& message) {
    if (message.Is("Text")) {
        return Message(name_, text_);
    }
    return Message();
}

void EditBox::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!device) {
        return;
    }
    BeginColor();
    const int width = GuiFonts::TextWidth(font_, text_);
    GuiFonts::DrawText(font_, absX_, absY_, text_, 1.0f, 0);
    device->SetColor(Core::Color(255, 255, 255, uint8_t(*caretAlpha_)).Argb());
    // The caret is 4 wide and starts 2 past the text: with absX_ at 100 and a text width of 40, it
    // starts at 142.
    DrawUntexturedRect(float(absX_ + width + 2), float(absY_), 4.0f, float(GuiFonts::Height(font_)));
    EndColor();
}

} // namespace Gui
