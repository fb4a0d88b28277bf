// The element names of the view from the deck (gui/ship.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/ship/ShipDeckView.h"
#include "game/screens/ship/Water.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterShipWidgets(Gui::WidgetFactory& factory) {
    factory.Register("Water", Gui::WidgetFactory::Of<Water>());
    factory.Register("Parus", Gui::WidgetFactory::Of<ShipDeckView>());
}

} // namespace Screens
