// The element names of the results at the end of a level (gui/levelend.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/levelend/GameStatistics.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterLevelEndWidgets(Gui::WidgetFactory& factory) {
    factory.Register("GameStatistics", Gui::WidgetFactory::Of<GameStatistics>());
}

} // namespace Screens
