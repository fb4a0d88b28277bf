/*
 * Counts the bonus letters in the level layouts and files the counts by map stage and level. The
 * level file is indexed by name once; then the map is walked in order and each level is looked up,
 * so the result's indices follow the map and not the file. The level map therefore has to be
 * filled before the summary is built.
 */
#include "game/state/LayoutSummary.h"

#include "core/Path.h"
#include "game/state/XmlValues.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <unordered_map>

namespace Game {

namespace {

constexpr size_t kSummaryStages = 7;

BonusRecord CountLetters(const pugi::xml_node& level) {
    BonusRecord record;
    if (!level) {
        return record;
    }
    pugi::xml_node first = level.child("Line");
    // The first line sets the width for the whole level. With a first line of 8 characters, a row
    // of 10 has its last two ignored, and a row of 5 is read only to its own end.
    size_t width = std::strlen(first.text().get());
    for (pugi::xml_node line = first; line; line = line.next_sibling("Line")) {
        const char* row = line.text().get();
        size_t n = std::min(width, std::strlen(row));
        for (size_t i = 0; i < n; ++i) {
            switch (row[i]) {
            case 'L':
                ++record.base(kLightningSlot);
                break;
            case 'T':
                ++record.base(kTimeSlot);
                break;
            case 'R':
                ++record.base(kSwapSlot);
                break;
            case 'B':
                ++record.base(kBombSlot);
                break;
            case 'V':
                ++record.base(kLifeSlot);
                break;
            default:
                break;
            }
        }
    }
    return record;
}

} // namespace

bool BuildLayoutSummary(const std::string& levelFileBytes, const LevelMap& map, LayoutSummary& summary,
                        std::string* error) {
    pugi::xml_document doc;
    if (!ParseStateText(levelFileBytes, doc, error)) {
        return false;
    }
    // The first element of a name is the one a level refers to.
    std::unordered_map<std::string, pugi::xml_node> byName;
    for (pugi::xml_node n = doc.document_element().first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            // The stored nodes are handles into doc, so this index is usable only while doc is
            // alive.
            byName.emplace(n.attribute("name").value(), n);
        }
    }
    // No failure return follows, so the old summary is dropped only when the new text has parsed.
    summary.clear();
    size_t stages = std::min(map.size(), kSummaryStages);
    for (size_t s = 0; s < stages; ++s) {
        std::vector<BonusRecord> levels;
        levels.reserve(map[s].levels.size());
        for (const MapLevel& level : map[s].levels) {
            auto found = byName.find(level.name);
            // An unknown name passes a null node, which gives an empty record. Skipping the level
            // instead would shift the later ones off their map index.
            levels.push_back(CountLetters(found == byName.end() ? pugi::xml_node() : found->second));
        }
        summary.push_back(std::move(levels));
    }
    return true;
}

bool BuildLayoutSummaryFromFile(const std::string& path, const LevelMap& map, LayoutSummary& summary) {
    const char* consequence = "the bonus letters of the levels are not counted";
    std::string bytes;
    std::string error;
    if (!ReadStateFile(path, bytes)) {
        ReportStateFile(path, "cannot be opened", consequence);
        return false;
    }
    if (!BuildLayoutSummary(bytes, map, summary, &error)) {
        ReportStateFile(path, error, consequence);
        return false;
    }
    return true;
}

} // namespace Game
