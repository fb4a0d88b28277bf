// The element names of the story scenes and their gallery (gui/scenes.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/scenes/LayeredAnimation.h"
#include "game/screens/scenes/SceneGallery.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterSceneWidgets(Gui::WidgetFactory& factory) {
    factory.Register("LayeredAnimation", Gui::WidgetFactory::Of<LayeredAnimation>());
    factory.Register("MultList", Gui::WidgetFactory::Of<SceneGallery>());
}

} // namespace Screens
