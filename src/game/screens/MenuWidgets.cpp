/*
 * Registers six widget types of the main menu with the factory, each under a string equal to its
 * class name. It has to run before the factory is asked for one of these names, since the string
 * is the lookup key.
 */
#include "game/screens/MenuWidgets.h"

#include "game/screens/IdleWatch.h"
#include "game/screens/MenuEffect.h"
#include "game/screens/ProfileButton.h"
#include "game/screens/ProfilePreview.h"
#include "game/screens/SSView.h"
#include "game/screens/SaverTooltip.h"
#include "gui/WidgetFactory.h"

namespace Screens {

void RegisterMenuWidgets(Gui::WidgetFactory& factory) {
    factory.Register("MenuEffect", Gui::WidgetFactory::Of<MenuEffect>());
    factory.Register("ProfileButton", Gui::WidgetFactory::Of<ProfileButton>());
    factory.Register("SSView", Gui::WidgetFactory::Of<SSView>());
    factory.Register("SaverTooltip", Gui::WidgetFactory::Of<SaverTooltip>());
    factory.Register("ProfilePreview", Gui::WidgetFactory::Of<ProfilePreview>());
    factory.Register("IdleWatch", Gui::WidgetFactory::Of<IdleWatch>());
}

} // namespace Screens
