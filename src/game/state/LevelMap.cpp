/*
 * Converts the level map between its XML text and a list of stages with their levels. Loading goes
 * from the file's bytes through the parser into the caller's map; saving builds the whole text in
 * memory and then hands it to an atomic file write. Stages and levels carry no number of their
 * own, so the order of the elements decides which is which.
 */
#include "game/state/LevelMap.h"

#include "core/Path.h"
#include "game/state/XmlValues.h"
#include "platform/FileSystem.h"

#include <pugixml.hpp>
#include <sstream>

namespace Game {

namespace {

// Skips nodes that are not elements. After the last sibling it returns a null node, which ends the
// parser's loops.
pugi::xml_node NextElement(pugi::xml_node node) {
    do {
        node = node.next_sibling();
    } while (node && node.type() != pugi::node_element);
    return node;
}

} // namespace

bool ParseLevelMap(const std::string& bytes, LevelMap& map, std::string* error) {
    map.clear();
    pugi::xml_document doc;
    if (!ParseStateText(bytes, doc, error)) {
        return false;
    }
    pugi::xml_node root = doc.document_element();
    // Only the first element is found by the name "Stage". A later sibling with another name still
    // takes up a stage number.
    for (pugi::xml_node s = root.child("Stage"); s; s = NextElement(s)) {
        MapStage stage;
        ReadString(s, "name", stage.name);
        ReadInt(s, "x_t", stage.x_t);
        ReadInt(s, "y_t", stage.y_t);
        for (pugi::xml_node l = s.child("Level"); l; l = NextElement(l)) {
            MapLevel level;
            ReadString(l, "name", level.name);
            ReadInt(l, "x", level.x);
            ReadInt(l, "y", level.y);
            ReadInt(l, "size", level.size);
            stage.levels.push_back(std::move(level));
        }
        map.push_back(std::move(stage));
    }
    return true;
}

bool LoadLevelMapFile(const std::string& path, LevelMap& map) {
    const char* consequence = "the map has no countries, so no level can be played";
    std::string bytes;
    std::string error;
    if (!ReadStateFile(path, bytes)) {
        // ParseLevelMap empties the map itself, but it is not reached when the file cannot be
        // opened. Clearing here gives both failures the same result.
        map.clear();
        ReportStateFile(path, "cannot be opened", consequence);
        return false;
    }
    if (!ParseLevelMap(bytes, map, &error)) {
        ReportStateFile(path, error, consequence);
        return false;
    }
    return true;
}

std::string LevelMapToXml(const LevelMap& map) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("LevelMap");
    for (const MapStage& stage : map) {
        pugi::xml_node s = root.append_child("Stage");
        s.append_attribute("name") = stage.name.c_str();
        WriteInt(s, "x_t", stage.x_t);
        WriteInt(s, "y_t", stage.y_t);
        for (const MapLevel& level : stage.levels) {
            pugi::xml_node l = s.append_child("Level");
            l.append_attribute("name") = level.name.c_str();
            WriteInt(l, "x", level.x);
            WriteInt(l, "y", level.y);
            WriteInt(l, "size", level.size);
        }
    }
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

bool SaveLevelMapFile(const std::string& path, const LevelMap& map, std::string* error) {
    return Platform::WriteFileAtomically(path, LevelMapToXml(map), error);
}

} // namespace Game
