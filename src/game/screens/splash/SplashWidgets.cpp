// The element names of the splash screen (gui/splash.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/splash/SplashMediaText.h"
#include "game/screens/splash/SplashWait.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterSplashWidgets(Gui::WidgetFactory& factory) {
    factory.Register("SplashWait", Gui::WidgetFactory::Of<SplashWait>());
    factory.Register("TestWidget", Gui::WidgetFactory::Of<SplashMediaText>());
}

} // namespace Screens
