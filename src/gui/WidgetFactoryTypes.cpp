/*
 * Fills the two factories with the built-in types. Widgets share one templated creator that hands
 * the element and its name to the type's constructor, while controllers register their own static
 * Create function.
 */
#include "gui/Animation.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/ControllerFactory.h"
#include "gui/CrossFade.h"
#include "gui/EditBox.h"
#include "gui/Fader.h"
#include "gui/ListBox.h"
#include "gui/Panel.h"
#include "gui/ParticleTest.h"
#include "gui/Slider.h"
#include "gui/SolidRect.h"
#include "gui/Text.h"
#include "gui/WidgetFactory.h"
#include "gui/WidgetMover.h"

namespace Gui {

// The generic types, in the order of the type table; the game's own types are registered
// by their modules.
void RegisterBasicWidgets(WidgetFactory& factory) {
    // The string is the element name looked up in GUI files, so renaming a class must not change
    // it. A name that is already registered keeps its earlier creator, so this call does not
    // override one.
    factory.Register("Animation", WidgetFactory::Of<Animation>());
    factory.Register("SolidRect", WidgetFactory::Of<SolidRect>());
    factory.Register("Button", WidgetFactory::Of<Button>());
    factory.Register("CheckBox", WidgetFactory::Of<CheckBox>());
    factory.Register("Panel", WidgetFactory::Of<Panel>());
    factory.Register("Slider", WidgetFactory::Of<Slider>());
    factory.Register("Text", WidgetFactory::Of<Text>());
    factory.Register("EditBox", WidgetFactory::Of<EditBox>());
    factory.Register("ListBox", WidgetFactory::Of<ListBox>());
    factory.Register("ParticleTest", WidgetFactory::Of<ParticleTest>());
}

// Create functions get their arguments by name, as WidgetMover does from a VariableSet.
void RegisterBasicControllers(ControllerFactory& factory) {
    factory.Register("Fader", &Fader::Create);
    factory.Register("CrossFade", &CrossFade::Create);
    factory.Register("WidgetMover", &WidgetMover::Create);
}

} // namespace Gui
