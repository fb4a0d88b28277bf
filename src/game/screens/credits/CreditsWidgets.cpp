// The element names of the credits roll (gui/credits.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/credits/Credits.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterCreditsWidgets(Gui::WidgetFactory& factory) {
    factory.Register("Credits", Gui::WidgetFactory::Of<Credits>());
}

} // namespace Screens
