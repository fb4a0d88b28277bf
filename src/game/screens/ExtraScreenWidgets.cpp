/*
 * Ties six type names to the screen widget classes that a widget factory builds for them.
 */
#include "game/screens/ExtraScreenWidgets.h"

#include "game/screens/Credits.h"
#include "game/screens/KestrelLogo.h"
#include "game/screens/Parus.h"
#include "game/screens/SplashWait.h"
#include "game/screens/TestWidget.h"
#include "game/screens/Water.h"
#include "gui/WidgetFactory.h"

namespace Screens {

// The strings are the lookup keys, independent of the class names: renaming a class changes
// nothing here, while changing a string cuts off whatever still asks for the old one.
void RegisterExtraScreenWidgets(Gui::WidgetFactory& factory) {
    factory.Register("SplashWait", Gui::WidgetFactory::Of<SplashWait>());
    factory.Register("KestrelLogo", Gui::WidgetFactory::Of<KestrelLogo>());
    factory.Register("Credits", Gui::WidgetFactory::Of<Credits>());
    factory.Register("Water", Gui::WidgetFactory::Of<Water>());
    factory.Register("Parus", Gui::WidgetFactory::Of<Parus>());
    factory.Register("TestWidget", Gui::WidgetFactory::Of<TestWidget>());
}

} // namespace Screens
