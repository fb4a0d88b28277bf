#pragma once

namespace Gui {
class WidgetFactory;
}

namespace Screens {

// The main menu's own widget types: "MenuEffect", "ProfileButton", "SSView", "SaverTooltip" and
// the player list's "ProfilePreview".
void RegisterMenuWidgets(Gui::WidgetFactory& factory);

} // namespace Screens
