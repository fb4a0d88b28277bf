#pragma once

#include "game/screens/menu/HiScorePanel.h"
#include "game/screens/menu/MenuGems.h"
#include "game/screens/menu/SaverTip.h"
#include "game/screens/menu/SeaLife.h"
#include "gui/FrameDriver.h"
#include "gui/Widget.h"

#include <pugixml.hpp>
#include <string>

namespace Core {
class ControllerManager;
}

namespace Screens {

// The living main menu, made of its parts: the sea with its life (SeaLife), the country gems
// of the active player (MenuGems), the high-score panel that slides in now and then
// (HiScorePanel) and the state of the screensaver tip that "SaverTooltip" draws (SaverTip).
// The widget reads the menu's effects file, takes the commands and runs and draws the parts
// in their order. One per menu layer.
class MenuEffect : public Gui::Widget {
public:
    static constexpr const char* kEffectsFile = "MenuEffects.xml";

    MenuEffect(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    MenuEffect(std::string name, Core::ControllerManager& controllers);
    ~MenuEffect() override;

    bool MouseDown(const Core::Point& point) override;
    void Draw() override;
    // "GemEffect", "SyncGems", "EndGemEffects", "EndSyncGems", "HiscoreTick" n (> 0 ticks),
    // "ShowSaverTip", "HideSaverTip"; any other command is logged.
    void AcceptMessage(const Gui::Message& message) override;

    // Everything that moves, by dt; the widget's frame driver calls it once per frame.
    void Update(float dt);

    const MenuGems& Gems() const { return gems_; }
    const HiScorePanel& Panel() const { return panel_; }
    const SaverTip& Tip() const { return tip_; }
    const SeaLife& Sea() const { return sea_; }

private:
    void Init(Core::ControllerManager* controllers);
    void ReadEffects();

    Core::ControllerManager* controllers_ = nullptr;
    Gui::FrameLink frames_;
    SeaLife sea_;
    MenuGems gems_;
    HiScorePanel panel_;
    SaverTip tip_;
    float clock_ = 0;
};

} // namespace Screens
