#pragma once

namespace Gui {
class WidgetFactory;
}

namespace Screens {

// Registers the widget types of every screen under the element names their GUI files use.
void RegisterScreenWidgets(Gui::WidgetFactory& factory);

// One per screen folder, each in its folder's <Folder>Widgets.cpp.
void RegisterSplashWidgets(Gui::WidgetFactory& factory);
void RegisterMenuWidgets(Gui::WidgetFactory& factory);
void RegisterMapWidgets(Gui::WidgetFactory& factory);
void RegisterShieldWidgets(Gui::WidgetFactory& factory);
void RegisterSceneWidgets(Gui::WidgetFactory& factory);
void RegisterShipWidgets(Gui::WidgetFactory& factory);
void RegisterStoryWidgets(Gui::WidgetFactory& factory);
void RegisterHelpWidgets(Gui::WidgetFactory& factory);
void RegisterCreditsWidgets(Gui::WidgetFactory& factory);
void RegisterLevelEndWidgets(Gui::WidgetFactory& factory);

} // namespace Screens
