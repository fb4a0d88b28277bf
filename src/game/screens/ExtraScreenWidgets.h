#pragma once

namespace Gui {
class WidgetFactory;
}

namespace Screens {

// The splash wait, the logo link, the water, the credits roll, the ship scene and the media
// text.
void RegisterExtraScreenWidgets(Gui::WidgetFactory& factory);

} // namespace Screens
