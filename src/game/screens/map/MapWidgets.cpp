// The element names of the travel map (gui/map.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/map/MapScreen.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterMapWidgets(Gui::WidgetFactory& factory) {
    factory.Register("Map", Gui::WidgetFactory::Of<MapScreen>());
}

} // namespace Screens
