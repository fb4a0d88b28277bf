/*
 * Hands one widget factory to each screen folder's register function in turn, so that a single
 * call makes the widgets of all those screens known.
 */
#include "game/screens/ScreenWidgets.h"

namespace Screens {

void RegisterScreenWidgets(Gui::WidgetFactory& factory) {
    RegisterSplashWidgets(factory);
    RegisterMenuWidgets(factory);
    RegisterMapWidgets(factory);
    RegisterShieldWidgets(factory);
    RegisterSceneWidgets(factory);
    RegisterShipWidgets(factory);
    RegisterStoryWidgets(factory);
    RegisterHelpWidgets(factory);
    RegisterCreditsWidgets(factory);
    RegisterLevelEndWidgets(factory);
}

} // namespace Screens
