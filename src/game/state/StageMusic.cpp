#include "game/state/StageMusic.h"

#include "core/Path.h"
#include "game/state/XmlValues.h"

#include <pugixml.hpp>

namespace Game {

bool ParseStageMusic(const std::string& bytes, std::vector<StageMusic>& music) {
    music.clear();
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) {
        return false;
    }
    pugi::xml_node info = doc.document_element().child("MusicInfo");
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
    std::string bytes;
    if (!Core::ReadWholeFile(path, bytes)) {
        music.clear();
        return false;
    }
    return ParseStageMusic(bytes, music);
}

} // namespace Game
