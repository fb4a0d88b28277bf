// Fuzz target: "LevelMap.xml", "GameplayConst.xml", "Music.xml" and the layout summary of
// "Level.xml", all fed the same bytes.
#include "game/state/GameplayConstants.h"
#include "game/state/LayoutSummary.h"
#include "game/state/LevelMap.h"
#include "game/state/StageMusic.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);

    Game::LevelMap map;
    if (Game::ParseLevelMap(bytes, map)) {
        // The writer's output reads back to the same map.
        Game::LevelMap again;
        // The order matters: the sizes are compared only after the second parse has succeeded.
        if (!Game::ParseLevelMap(Game::LevelMapToXml(map), again) || again.size() != map.size()) {
            std::abort();
        }
        // Equal stage counts were established above, so one index is valid in both maps.
        for (size_t s = 0; s < map.size(); ++s) {
            if (again[s].name != map[s].name || again[s].levels.size() != map[s].levels.size()) {
                std::abort();
            }
        }
    }

    Game::GameplayConstants constants;
    Game::ChainMessages messages;
    Game::ParseGameplayConstants(bytes, constants, messages);

    std::vector<Game::StageMusic> music;
    Game::ParseStageMusic(bytes, music);

    // A fixed map gives the summary stages to work with even when the bytes are no level map; its
    // second level has an empty name on purpose, as an edge case.
    Game::LevelMap levels(2);
    levels[0].levels = {{"a", 0, 0, 0}, {"", 0, 0, 0}};
    levels[1].levels = {{"b", 0, 0, 0}};
    Game::LayoutSummary summary;
    Game::BuildLayoutSummary(bytes, levels, summary);
    // The second call reuses the filled summary and takes the parsed map, which may have no stages
    // at all.
    Game::BuildLayoutSummary(bytes, map, summary);
    return 0;
}
