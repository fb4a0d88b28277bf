#pragma once

#include "gui/FrameDriver.h"
#include "gui/TextEffectDocument.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <array>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Game {
struct LevelStartSnapshot;
struct PlayerProfile;
} // namespace Game

namespace Core {
class ControllerManager;
} // namespace Core

namespace Gui {
class WidgetFactory;
} // namespace Gui

namespace Screens {

// The results of the level just won, counted against the snapshot taken when it started, and
// the next wise tip. The items are texts with effects ("TextWithEffects.xml") that appear one
// after another; the "Ok" button of the layer stays disabled until they all have.
class GameStatistics : public Gui::Widget {
public:
    static constexpr const char* kLayer = "Statistics";
    static constexpr const char* kOkButton = "Ok";
    static constexpr int kWidth = 430;
    static constexpr int kHeight = 480;
    static constexpr int kTipLines = 6;
    // "Finish" is ignored this long after "Start", so the click that won the level does not
    // skip the results.
    static constexpr float kMinShowTime = 0.3f;
    static constexpr const char* kEffectsFile = "TextWithEffects.xml";

    // The items in the order they appear: the six results, the tip caption, the tip lines.
    enum Item {
        kTiles,
        kTime,
        kTimeBonus,
        kMatches,
        kScore,
        kPieces,
        kTipCaption,
        kTip1,
        kItemCount = kTip1 + kTipLines
    };

    GameStatistics(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    GameStatistics(std::string name, Core::ControllerManager& controllers);
    ~GameStatistics() override;

    bool MouseDown(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Gui::Message& message) override;

    // Advances the reveal; called by the widget's controller once per frame.
    void Advance(float dt);

    // The filled text of an item by its name ("TilesValue", "Tip1", ...); empty for none.
    const std::string& ItemText(const std::string& itemName) const;
    const std::string& ItemText(int item) const;
    // Where an item stands, from the panel's top edge upwards (so negative).
    int ItemY(int item) const;
    // The item's progress: waiting, appearing, shown (TextEffectItem states).
    int ItemState(int item) const;
    static const char* ItemName(int item);
    const Gui::TextEffectDocument& Document() const { return document_; }
    bool Running() const { return running_; }
    float Clock() const { return clock_; }

    // " mm:ss" of whole seconds; minutes above 99 are written in full.
    static std::string FormatLevelTime(float seconds);

private:
    void Init();
    void DefaultItems();
    void Start();
    void Finish();
    void Fill(const Game::PlayerProfile& p, const Game::LevelStartSnapshot& s);
    void FillTip(int tipNumber);
    void SetItem(int item, const std::string& text);
    void RevealAll();
    void SetOkActive(bool active);

    Core::ControllerManager* controllers_ = nullptr;
    Gui::FrameLink frames_;
    Gui::TextEffectDocument document_;
    std::array<std::string, kItemCount> captions_; // beside the six results
    Gui::TextureRef panel_;
    std::string title_;
    float clock_ = 0;
    bool running_ = false;
    bool okEnabled_ = false;
};

} // namespace Screens
