#pragma once

#include "game/state/LevelMap.h"
#include "gui/TextResources.h"
#include "render/Vertex.h"

#include <string>
#include <vector>

namespace Screens {

// The travel map's line of story per level, read from "levelTexts.xml": for country s and level
// l (1-based) the first "text" child of the root whose id is the country's name, "_", s, "_", l,
// read as a formatted text block; and the "TextViewPort" rectangle where the texts are shown.
class LevelTexts {
public:
    static constexpr const char* kFile = "levelTexts.xml";
    static constexpr int kMaxLevels = 15; // texts kept per country

    // Where the texts stand when the file does not say: the map's side panel.
    static constexpr Render::Rect kDefaultViewPort{648, 318, 144, 150};

    // Reads the file for the countries of `map`. A missing or damaged file leaves every text
    // empty, logs why, and answers false.
    bool Load(const std::string& path, const Game::LevelMap& map);
    // The same on text already read; `name` names it in the log.
    bool LoadText(const std::string& bytes, const Game::LevelMap& map, const std::string& name);

    // Null for a level without text.
    const Gui::TextBlock* Text(int stageIndex, int levelIndex) const;
    const Render::Rect& ViewPort() const { return viewPort_; }
    int Count() const; // texts found

private:
    std::vector<std::vector<Gui::TextBlock>> texts_; // per country, per level; empty block = none
    Render::Rect viewPort_ = kDefaultViewPort;
};

// The queue of level texts the map shows: the newest one stays, older ones scroll out of the
// way upwards, 140 units per text, and are dropped when the scroll ends.
class TextView {
public:
    static constexpr float kStep = 140.0f;
    static constexpr float kSpeed = 0.4f;     // of the whole scroll per second
    static constexpr float kFastSpeed = 2.0f; // while the queue holds more than two texts

    // A null text stands for a level without one. Pushing the text that is already last does
    // nothing.
    void Push(const Gui::TextBlock* text);
    void Replace(const Gui::TextBlock* text);
    void Update(float dt);

    size_t Count() const { return queue_.size(); }
    const Gui::TextBlock* At(size_t i) const { return queue_[i]; }
    // How far the texts have moved up.
    float Offset() const;
    float Progress() const { return progress_; }

    // Each text's lines from the viewport's top down, the older ones above; lines fade out
    // where they leave the viewport.
    void Draw(const Render::Rect& viewPort, uint8_t alpha) const;

private:
    std::vector<const Gui::TextBlock*> queue_;
    float progress_ = 0.0f; // 0..1 along the scroll
};

} // namespace Screens
