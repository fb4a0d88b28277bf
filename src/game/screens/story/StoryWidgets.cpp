// The element names of the story pages (gui/story.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/story/StoryPages.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterStoryWidgets(Gui::WidgetFactory& factory) {
    factory.Register("History", Gui::WidgetFactory::Of<CountryStoryPages>());
    factory.Register("CompleteScreen", Gui::WidgetFactory::Of<VoyageEndPages>());
    factory.Register("Prologue", Gui::WidgetFactory::Of<ProloguePages>());
}

} // namespace Screens
