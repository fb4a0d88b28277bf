// The element names of the main menu (gui/menu.xml).
#include "game/screens/ScreenWidgets.h"
#include "game/screens/menu/IdleWatch.h"
#include "game/screens/menu/KestrelLogo.h"
#include "game/screens/menu/MenuEffect.h"
#include "game/screens/menu/ProfileButton.h"
#include "game/screens/menu/ProfilePreview.h"
#include "game/screens/menu/SaverTooltip.h"
#include "game/screens/menu/ScreensaverPreview.h"
#include "gui/WidgetFactory.h"

namespace Screens {

// Ties each element name to the widget class built for it. The strings are the names the menu's
// XML uses, so renaming one here means changing the XML with it, while a class can be renamed
// freely.
void RegisterMenuWidgets(Gui::WidgetFactory& factory) {
    factory.Register("MenuEffect", Gui::WidgetFactory::Of<MenuEffect>());
    factory.Register("ProfileButton", Gui::WidgetFactory::Of<ProfileButton>());
    // The one name here that differs from its class.
    factory.Register("SSView", Gui::WidgetFactory::Of<ScreensaverPreview>());
    factory.Register("SaverTooltip", Gui::WidgetFactory::Of<SaverTooltip>());
    factory.Register("ProfilePreview", Gui::WidgetFactory::Of<ProfilePreview>());
    factory.Register("IdleWatch", Gui::WidgetFactory::Of<IdleWatch>());
    factory.Register("KestrelLogo", Gui::WidgetFactory::Of<KestrelLogo>());
}

} // namespace Screens
