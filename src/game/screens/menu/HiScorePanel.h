#pragma once

#include "core/Color.h"
#include "effects/SplinePath.h"
#include "gui/TextEffectDocument.h"
#include "gui/WidgetTexture.h"

#include <string>

namespace Effects {
class EffectList;
}
namespace Render {
class RenderDevice;
}

namespace Screens {

// The main menu's high-score panel: while the menu ticks ("HiscoreTick"), it slides in now and
// then, shows the best ten with their burning texts, and slides out again.
class HiScorePanel {
public:
    static constexpr const char* kFile = "HiScoresEffects.xml";
    static constexpr int kLines = 10;

    // Timing, seconds.
    static constexpr float kWait = 30;
    static constexpr float kSlide = 1;
    static constexpr float kShow = 10;

    // States: 0 waiting off the screen, 1 sliding in, 2 shown, 3 sliding out.
    HiScorePanel();

    void LoadPicture();
    // The texts' plain items, then the file's; their effects join `effects` (the widget's).
    void Load(Effects::EffectList& effects);

    // Switched off (a dialog opens, the menu leaves), a panel on its way in or shown leaves at
    // once, from where it is.
    void SetTicking(bool on);
    void Update(float dt);
    // `colour` is the widget's.
    void Draw(Render::RenderDevice& device, const Core::Color& colour);

    int State() const { return state_; }
    float Clock() const { return clock_; }
    bool Ticking() const { return ticking_; }
    // Where the panel's top-left corner is now (x, y upwards), and whether it is drawn.
    bool Place(float& x, float& top) const;
    const Gui::TextEffectDocument& Texts() const { return texts_; }
    const std::string& Text(const std::string& item) const;

private:
    void Fill();
    // The name as the panel's line shows it: cut short where it would run into the score.
    std::string FittedName(const std::string& name, const std::string& number) const;

    int state_ = 0;
    float clock_ = 0;
    bool ticking_ = false;
    Gui::TextEffectDocument texts_;
    Gui::TextureRef picture_;
    Effects::SplinePath slide_;
};

} // namespace Screens
