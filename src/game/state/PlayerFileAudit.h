#pragma once

#include "game/state/LevelMap.h"
#include "game/state/PlayerProfile.h"

#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Game {

// What reading a player file leaves out: elements, attributes and text the reader never
// looks at, and what it looks at but drops (a second player of one name, bonus slots that do
// not exist, level records past the furthest level reached). Saving writes only what was read,
// so a file with such parts must be kept aside before the game writes over it.
//
// The shown tips of a player whose "ignoreShowHints" is set are forgotten at every load on
// purpose; they do not count.
class PlayerFileAudit {
public:
    // A "Player" element and the profile read from it; `duplicate` when a player of that name
    // was read before (the first one wins).
    void Player(const pugi::xml_node& player, const PlayerProfile& read, const LevelMap& map, bool duplicate);
    // Everything but the players' own elements.
    void File(const pugi::xml_document& doc);

    bool Whole() const { return parts_.empty(); }
    // One short phrase per kind of part left out, in the order found.
    const std::vector<std::string>& Parts() const { return parts_; }
    // The parts as one clause for a message; the first few are named.
    std::string Summary() const;

private:
    void Note(const std::string& part);
    void Attributes(const pugi::xml_node& node, std::initializer_list<const char*> known,
                    const std::string& where);
    // Notes text, and elements not named in `known` (a second one of a known name too).
    void Children(const pugi::xml_node& node, std::initializer_list<const char*> known,
                  const std::string& where);
    // Notes text, and elements not called `name` (which may repeat).
    void Only(const pugi::xml_node& node, const char* name, const std::string& where);
    void Empty(const pugi::xml_node& node, const std::string& where);
    void Slot(const pugi::xml_node& bonus, int slots, const std::string& where);
    void StageRecords(const pugi::xml_node& info, const std::string& where);
    void LevelRecords(const pugi::xml_node& info, const PlayerProfile& read, const LevelMap& map,
                      const std::string& where);

    std::vector<std::string> parts_;
};

} // namespace Game
