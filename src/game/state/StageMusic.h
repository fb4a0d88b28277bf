#pragma once

#include <string>
#include <vector>

namespace Game {

// Music of one country: entry i belongs to stage i + 1.
struct StageMusic {
    std::string startMusic; // track names of the sound system
    std::string mainMusic;
    float mainMusicDelay = 0.0f;
    float startFadeSpeed = 0.0f;
    float mainFadeSpeed = 0.0f;
};

// Reads "Music.xml" text: the root's "MusicInfo", inside it the first "Stage" and its following
// sibling elements. Missing attributes read as "" and 0. Returns false (and an empty list)
// when the text is no XML.
bool ParseStageMusic(const std::string& bytes, std::vector<StageMusic>& music, std::string* error = nullptr);
// Logs a file that cannot be read or parsed (no music is named then).
bool LoadStageMusicFile(const std::string& path, std::vector<StageMusic>& music);

} // namespace Game
