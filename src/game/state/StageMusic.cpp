/*
 * Turns the XML text of the music file into a list with one entry per country. The loader reads
 * the file and hands its text to the parser. Either failure leaves the list empty and is logged
 * with its consequence.
 */
#include "game/state/StageMusic.h"

#include "core/Path.h"
#include "game/state/XmlValues.h"

#include <pugixml.hpp>

namespace Game {

bool ParseStageMusic(const std::string& bytes, std::vector<StageMusic>& music, std::string* error) {
    music.clear();
    pugi::xml_document doc;
    if (!ParseStateText(bytes, doc, error)) {
        return false;
    }
    pugi::xml_node info = doc.document_element().child("MusicInfo");
    // The list index stands for the stage, so text nodes between the elements are skipped and take
    // up no place. Siblings are followed whatever their element name is.
    for (pugi::xml_node s = info.child("Stage"); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element) {
            continue;
        }
        StageMusic entry;
        ReadString(s, "startMusic", entry.startMusic);
        ReadString(s, "mainMusic", entry.mainMusic);
        ReadFloat(s, "startFadeSpeed", entry.startFadeSpeed);
        ReadFloat(s, "mainMusicDelay", entry.mainMusicDelay);
        ReadFloat(s, "mainFadeSpeed", entry.mainFadeSpeed);
        music.push_back(std::move(entry));
    }
    return true;
}

bool LoadStageMusicFile(const std::string& path, std::vector<StageMusic>& music) {
    const char* consequence = "the countries play no music";
    std::string bytes;
    std::string error;
    if (!ReadStateFile(path, bytes)) {
        // The parser, which would clear the list, is not reached on this path.
        music.clear();
        ReportStateFile(path, "cannot be opened", consequence);
        return false;
    }
    if (!ParseStageMusic(bytes, music, &error)) {
        ReportStateFile(path, error, consequence);
        return false;
    }
    return true;
}

} // namespace Game
