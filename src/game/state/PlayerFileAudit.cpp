/*
 * Checks a parsed player file against what PlayerFile.cpp reads and writes, and collects a note
 * for each kind of content that would not survive loading and saving. File covers the outer
 * structure, the options and the high scores; Player covers one "Player" element together with the
 * profile already read from it. Both go through small helpers that end in Note, which gathers the
 * findings in parts_, and Summary joins them into one text. The names and limits here repeat those
 * of the reading code, so a change there needs the same change here.
 */
#include "game/state/PlayerFileAudit.h"

#include "core/Log.h"
#include "game/state/PlayerFile.h"
#include "game/state/XmlValues.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace Game {

namespace {

constexpr size_t kNamedInSummary = 4;
constexpr size_t kNameLength = 40;

// pugixml keeps plain text and CDATA as separate node types. Both count, since the reading code
// takes its values from attributes alone.
bool IsText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

std::string Quoted(const char* name) {
    return "\"" + Core::Log::Excerpt(name, kNameLength) + "\"";
}

size_t CountElements(const pugi::xml_node& node, const char* name) {
    size_t count = 0;
    for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name)) {
        ++count;
    }
    return count;
}

// The "Level" records the writer gives this profile.
size_t WrittenLevelRecords(const PlayerProfile& profile, const LevelMap& map) {
    // Runs the real writer into a throwaway document and counts the result, so this number follows
    // WriteLevelInfo's rules without repeating them.
    pugi::xml_document scratch;
    pugi::xml_node profiles = scratch.append_child("Profiles");
    WriteProfile(profiles, profile, map);
    return CountElements(profiles.child("Player").child("CompletedLevelInfo"), "Level");
}

} // namespace

void PlayerFileAudit::Note(const std::string& part) {
    // Identical wording counts as the same finding, so twenty slots with one fault in the same
    // place give one note. The order of discovery is kept, and it decides which notes Summary
    // spells out.
    if (std::find(parts_.begin(), parts_.end(), part) == parts_.end()) {
        parts_.push_back(part);
    }
}

// Returns an empty text when nothing was noted. Six notes give the first four, then "; and 2
// more".
std::string PlayerFileAudit::Summary() const {
    std::string text;
    for (size_t i = 0; i < parts_.size() && i < kNamedInSummary; ++i) {
        text += (i ? "; " : "") + parts_[i];
    }
    if (parts_.size() > kNamedInSummary) {
        text += "; and " + std::to_string(parts_.size() - kNamedInSummary) + " more";
    }
    return text;
}

// Names are compared exactly, letter case included, so "Score" is noted where "score" is known. An
// absent element arrives as a null node without attributes and gives no note.
void PlayerFileAudit::Attributes(const pugi::xml_node& node, std::initializer_list<const char*> known,
                                 const std::string& where) {
    for (pugi::xml_attribute a : node.attributes()) {
        const bool read = std::any_of(known.begin(), known.end(),
                                      [&](const char* name) { return std::strcmp(name, a.name()) == 0; });
        if (!read) {
            Note("the attribute " + Quoted(a.name()) + " of " + where);
        }
    }
}

// For elements whose children are each read once. An unknown element is noted, and so is a
// repeated known one, because the reading code takes the first child of that name.
void PlayerFileAudit::Children(const pugi::xml_node& node, std::initializer_list<const char*> known,
                               const std::string& where) {
    std::set<std::string> seen;
    for (pugi::xml_node child : node.children()) {
        if (IsText(child)) {
            Note("text in " + where);
            continue;
        }
        // Comments and other nodes that are neither text nor elements pass without a note.
        if (child.type() != pugi::node_element) {
            continue;
        }
        const bool read = std::any_of(known.begin(), known.end(),
                                      [&](const char* name) { return std::strcmp(name, child.name()) == 0; });
        if (!read) {
            Note("the element " + Quoted(child.name()) + " in " + where);
        } else if (!seen.insert(child.name()).second) {
            // The set receives known names only; a failed insert means this name has been met
            // before.
            Note("a second " + Quoted(child.name()) + " in " + where);
        }
    }
}

// For lists, where `name` may occur any number of times; Children would note the second entry.
void PlayerFileAudit::Only(const pugi::xml_node& node, const char* name, const std::string& where) {
    for (pugi::xml_node child : node.children()) {
        if (IsText(child)) {
            Note("text in " + where);
        } else if (child.type() == pugi::node_element && std::strcmp(child.name(), name) != 0) {
            Note("the element " + Quoted(child.name()) + " in " + where);
        }
    }
}

void PlayerFileAudit::Empty(const pugi::xml_node& node, const std::string& where) {
    // With no known names, each element found counts as unknown, and text is noted as well.
    Children(node, {}, where);
}

void PlayerFileAudit::Slot(const pugi::xml_node& bonus, int slots, const std::string& where) {
    Attributes(bonus, {"number", "count"}, where);
    Empty(bonus, where);
    pugi::xml_attribute number = bonus.attribute("number");
    // A missing number becomes -1 and so falls into the same test as one out of range, matching
    // what ReadSlot refuses. With 4 slots, 0 to 3 pass.
    const int slot = number ? ParseDecimalInt(number.value()) : -1;
    if (slot < 0 || slot >= slots) {
        Note("a bonus without a slot number from 0 to " + std::to_string(slots - 1) + " in " + where);
    }
}

void PlayerFileAudit::File(const pugi::xml_document& doc) {
    const pugi::xml_node root = doc.document_element();
    // document_element gives the first element at the top level, so a further root can only come
    // after it.
    for (pugi::xml_node top = root.next_sibling(); top; top = top.next_sibling()) {
        if (top.type() == pugi::node_element) {
            Note("a second root element " + Quoted(top.name()));
        } else if (IsText(top)) {
            Note("text after the root element");
        }
    }
    const std::string rootName = "the root element";
    Attributes(root, {"version"}, rootName);
    Children(root, {"Profiles", "ActivePlayer", "Options", "HiScores"}, rootName);

    const pugi::xml_node profiles = root.child("Profiles");
    Attributes(profiles, {}, "\"Profiles\"");
    // The players are not looked into here; each needs its own call of Player with the profile
    // read from it.
    Only(profiles, "Player", "\"Profiles\"");

    const pugi::xml_node active = root.child("ActivePlayer");
    Attributes(active, {"name"}, "\"ActivePlayer\"");
    Empty(active, "\"ActivePlayer\"");

    const pugi::xml_node options = root.child("Options");
    Attributes(options, {"fullscreen", "sound", "music", "customCursor"}, "\"Options\"");
    Empty(options, "\"Options\"");

    const pugi::xml_node table = root.child("HiScores");
    Attributes(table, {}, "\"HiScores\"");
    Only(table, "HiScoresElem", "\"HiScores\"");
    for (pugi::xml_node entry = table.child("HiScoresElem"); entry;
         entry = entry.next_sibling("HiScoresElem")) {
        Attributes(entry, {"name", "score", "uid", "cycle"}, "a high score");
        Empty(entry, "a high score");
    }
}

// `read` must be the profile filled from this very element: its ignoreShowHints decides whether
// tips are checked, and its furthest stage and level decide how many level records are expected.
void PlayerFileAudit::Player(const pugi::xml_node& player, const PlayerProfile& read, const LevelMap& map,
                             bool duplicate) {
    const std::string where = "player " + Quoted(read.name.c_str());
    // One note stands for the whole repeated element, so its contents are not examined.
    if (duplicate) {
        Note("a second " + where);
        return;
    }
    // These are the attributes ReadProfile asks for. One missing from this list would be reported
    // as unread although it is loaded.
    Attributes(player,
               {"name",
                "lives",
                "score",
                "pieces",
                "tiles",
                "lastScore",
                "numMatches",
                "bonusInLevel",
                "levelTime",
                "level",
                "stage",
                "maxLevel",
                "maxStage",
                "levelNotComp",
                "hintsEnabled",
                "sunEnergy",
                "timeToLevel",
                "totalTime",
                "viewHistory",
                "showHelp",
                "ignoreShowHints",
                "cycle",
                "uid",
                "menuParam1",
                "wiseTipNumber",
                "win",
                "showSSTip",
                "firstMultIsShow",
                "difficultyLevel",
                "completeLevelFactor",
                "needShowArtefactTip"},
               where);
    Children(player, {"Bonuses", "Hints", "CompletedStageInfo", "CompletedLevelInfo"}, where);

    // The bonus stock: the first four child elements, whatever their names.
    const pugi::xml_node bonuses = player.child("Bonuses");
    Attributes(bonuses, {}, "the bonus stock of " + where);
    // Goes up for elements only, as in ReadProfile, and also for those with an unusable number.
    // From the fifth on, an element gets the general note and its slot is not checked.
    int stock = 0;
    for (pugi::xml_node b : bonuses.children()) {
        if (IsText(b)) {
            Note("text in the bonus stock of " + where);
        } else if (b.type() == pugi::node_element && ++stock > kBonusKinds) {
            Note("bonuses past the fourth in the bonus stock of " + where);
        } else if (b.type() == pugi::node_element) {
            Slot(b, kBonusKinds, "the bonus stock of " + where);
        }
    }

    // With ignoreShowHints set, ReadProfile skips the list as a whole, and its contents give no
    // notes here.
    if (!read.ignoreShowHints) {
        const pugi::xml_node hints = player.child("Hints");
        Attributes(hints, {"isArtefactSwapped"}, "the tips of " + where);
        for (pugi::xml_node h : hints.children()) {
            if (IsText(h)) {
                Note("text in the tips of " + where);
            } else if (h.type() == pugi::node_element) {
                Attributes(h, {"name"}, "a tip of " + where);
                Empty(h, "a tip of " + where);
                // ReadProfile stores a tip by its name and passes over one that has none.
                if (!h.attribute("name")) {
                    Note("a tip without a name of " + where);
                }
            }
        }
    }

    StageRecords(player.child("CompletedStageInfo"), where);
    LevelRecords(player.child("CompletedLevelInfo"), read, map, where);
}

void PlayerFileAudit::StageRecords(const pugi::xml_node& info, const std::string& where) {
    const std::string records = "the country records of " + where;
    Attributes(info, {}, records);
    size_t stages = 0;
    for (pugi::xml_node stage : info.children()) {
        if (IsText(stage)) {
            Note("text in " + records);
            continue;
        }
        if (stage.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(stage.name(), "Stage") != 0) {
            Note("the element " + Quoted(stage.name()) + " in " + records);
            continue;
        }
        // Counts just the "Stage" elements, the same ones ReadStageInfo steps through, so a
        // foreign element in between does not shift the count. Records past the limit are not
        // looked into.
        if (++stages > size_t(kStageCount)) {
            Note("country records past the seventh of " + where);
            continue;
        }
        Attributes(stage, {}, records);
        // Reading a country's record stops after its slot 6.
        bool done = false;
        for (pugi::xml_node b : stage.children()) {
            if (IsText(b)) {
                Note("text in " + records);
            } else if (b.type() != pugi::node_element) {
                continue;
            } else if (std::strcmp(b.name(), "Bonus") != 0) {
                Note("the element " + Quoted(b.name()) + " in " + records);
            } else if (done) {
                Note("bonuses after slot 6 in " + records);
            } else {
                Slot(b, kBonusSlots, records);
                pugi::xml_attribute number = b.attribute("number");
                // Set after the slot itself has been checked, so slot 6 still counts as read. With
                // slots 0, 6, 3 in the file, the 3 is the one noted.
                done = number && ParseDecimalInt(number.value()) == kBonusSlots - 1;
            }
        }
    }
}

void PlayerFileAudit::LevelRecords(const pugi::xml_node& info, const PlayerProfile& read, const LevelMap& map,
                                   const std::string& where) {
    const std::string records = "the level records of " + where;
    Attributes(info, {}, records);
    Only(info, "Level", records);
    size_t levels = 0;
    for (pugi::xml_node level = info.child("Level"); level; level = level.next_sibling("Level")) {
        ++levels;
        Attributes(level, {}, records);
        Children(level, {"TakedBonus", "UsedBonus"}, records);
        // Looks into the first group of each name, the one ReadLevelRecord uses; a second group
        // has already been noted by Children.
        for (const char* group : {"TakedBonus", "UsedBonus"}) {
            const pugi::xml_node slots = level.child(group);
            Attributes(slots, {}, records);
            Only(slots, "Bonus", records);
            for (pugi::xml_node b = slots.child("Bonus"); b; b = b.next_sibling("Bonus")) {
                Slot(b, kBonusSlots, records);
            }
        }
    }
    // The writer keeps the records of the levels before the furthest one reached.
    const size_t written = WrittenLevelRecords(read, map);
    // Fewer records than the writer produces are no loss, since it fills the gaps with zeros. The
    // test also keeps the unsigned subtraction from wrapping: 12 records against 9 written give 3.
    if (levels > written) {
        Note(std::to_string(levels - written) + " level records past the furthest level reached by " + where);
    }
}

} // namespace Game
