#pragma once

#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <array>
#include <pugixml.hpp>
#include <string>

namespace Game {
struct PlayerProfile;
}

namespace Screens {

// The profile preview beside the player list: while the pointer rests on a row that names a
// player, a card shows that player's name, cycle and the seven countries with a gem lit for each
// one reached. The list tells it through Gui::ListBox's hover hook, which the newest preview
// holds; a row that names no player clears the card.
class ProfilePreview : public Gui::Widget {
public:
    static constexpr int kCountries = 7;

    ProfilePreview(std::string name, const pugi::xml_node& element);
    ~ProfilePreview() override;

    bool MouseDown(const Core::Point&) override { return false; }
    void Draw() override;
    // "Clear" empties the card (the dialog opens without a stale player).
    void AcceptMessage(const Gui::Message& message) override;

    // What the list reports: a name, or "" when the pointer left the rows.
    void Show(const std::string& row);
    const std::string& Player() const { return player_; }
    // Countries reached by the shown player (0 when none is shown): maxStage - 1, all seven from
    // the second cycle on.
    int CountriesReached() const;
    int Cycle() const;
    // How wide the name may be on the card ("width" of the element, 140 unless given, less a
    // margin on each side); a longer name is drawn smaller.
    int NameRoom() const;

private:
    const Game::PlayerProfile* Profile() const;

    std::string player_;
    std::array<Gui::TextureRef, kCountries> gems_;
    // The main menu's gem pictures, shown where no "gem" child names one.
    std::array<Gui::TextureRef, kCountries> menuGems_;
};

} // namespace Screens
