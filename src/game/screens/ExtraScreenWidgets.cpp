/*
 * Gives the factory a maker for each of six screen widgets, keyed by a string equal to the class
 * name. The call belongs before the factory is asked for one of these names, and a renamed key
 * must be changed wherever it is used.
 */
#include "game/screens/ExtraScreenWidgets.h"

#include "game/screens/credits/Credits.h"
#include "game/screens/menu/KestrelLogo.h"
#include "game/screens/ship/Parus.h"
#include "game/screens/splash/SplashWait.h"
#include "game/screens/splash/TestWidget.h"
#include "game/screens/ship/Water.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterExtraScreenWidgets(Gui::WidgetFactory& factory) {
    factory.Register("SplashWait", Gui::WidgetFactory::Of<SplashWait>());
    factory.Register("KestrelLogo", Gui::WidgetFactory::Of<KestrelLogo>());
    factory.Register("Credits", Gui::WidgetFactory::Of<Credits>());
    factory.Register("Water", Gui::WidgetFactory::Of<Water>());
    factory.Register("Parus", Gui::WidgetFactory::Of<Parus>());
    factory.Register("TestWidget", Gui::WidgetFactory::Of<TestWidget>());
}

} // namespace Screens
