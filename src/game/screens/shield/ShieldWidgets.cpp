// The element names of the artefact shield (gui/shield.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/shield/Shield.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterShieldWidgets(Gui::WidgetFactory& factory) {
    factory.Register("Shield", Gui::WidgetFactory::Of<Shield>());
}

} // namespace Screens
