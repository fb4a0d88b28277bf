/*
 * Spawns a named particle effect where a press lands, or at the widget's middle on request.
 * Presses and the "Play" message both end in Play, which adds whatever effect_ names at that
 * moment, so "SetEffect" changes later effects and leaves those already running alone.
 */
#include "gui/ParticleTest.h"

#include "core/DataFile.h"
#include "core/Services.h"
#include "effects/ParticleLibrary.h"
#include "gui/WidgetFactory.h"

#include <algorithm>
#include <iterator>

namespace Gui {

ParticleTest::ParticleTest(std::string name) : Widget(std::move(name)) {
    SetHoverCursor(false);
}

ParticleTest::ParticleTest(std::string name, const pugi::xml_node& element) : ParticleTest(std::move(name)) {
    if (pugi::xml_attribute effect = element.attribute("effect")) {
        effect_ = effect.value();
    }
    if (pugi::xml_node rectangle = element.child("rectangle")) {
        int width = 0, height = 0;
        Core::ReadAttr(rectangle, "width", width);
        Core::ReadAttr(rectangle, "height", height);
        // A negative size from the file becomes 0, which MouseDown takes as having no bounds.
        SetSize(std::max(width, 0), std::max(height, 0));
    }
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
}

bool ParticleTest::MouseDown(const Core::Point& point) {
    // Both sides must be positive for the bounds to count: a widget 200 wide and 0 high plays
    // presses that land anywhere.
    if (width_ > 0 && height_ > 0 && !HitTest(point)) {
        return false;
    }
    Play(point);
    return false;
}

Effects::ParticleEffect* ParticleTest::Play(const Core::Point& point) {
    Effects::ParticleEffect* effect = AddEffect(effect_);
    if (effect) {
        // Effects are drawn from the widget's corner.
        effect->posX = float(point.x - absX_);
        effect->posY = float(point.y - absY_);
        effect->Reset();
    }
    return effect;
}

void ParticleTest::AcceptMessage(const Message& message) {
    if (message.Is("SetEffect")) {
        effect_ = message.Data();
    } else if (message.Is("Play")) {
        // The middle goes in as screen units because Play subtracts the corner again: with absX_
        // 100 and width_ 50, Play gets 125 and stores 25.
        Play(Core::Point(absX_ + width_ / 2, absY_ + height_ / 2));
    } else if (message.Is("Clear")) {
        effects_.Clear();
    }
}

Message ParticleTest::QueryState(const Message& message) {
    if (message.Is("Effect")) {
        return Message(name_, effect_);
    }
    if (message.Is("EffectName")) {
        const Effects::ParticleLibrary* library = Core::services().particles;
        const int index = message.IntegerParam();
        // Checked before the iterator moves, since advancing past the end is undefined; an index
        // equal to the size already gets the empty answer.
        if (library && index >= 0 && size_t(index) < library->Effects().size()) {
            auto it = library->Effects().begin();
            std::advance(it, index);
            return Message(name_, it->first);
        }
        return Message(name_, std::string());
    }
    return Message();
}

} // namespace Gui
