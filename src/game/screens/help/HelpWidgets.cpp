// The element names of the help screen (gui/help.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/help/HelpScreen.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterHelpWidgets(Gui::WidgetFactory& factory) {
    factory.Register("Help", Gui::WidgetFactory::Of<HelpScreen>());
}

} // namespace Screens
