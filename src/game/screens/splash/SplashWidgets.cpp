// The element names of the splash screen (gui/splash.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/splash/SplashWait.h"
#include "game/screens/splash/TestWidget.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterSplashWidgets(Gui::WidgetFactory& factory) {
    factory.Register("SplashWait", Gui::WidgetFactory::Of<SplashWait>());
    factory.Register("TestWidget", Gui::WidgetFactory::Of<TestWidget>());
}

} // namespace Screens
