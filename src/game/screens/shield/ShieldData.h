#pragma once

// The shield's data: the seven places and their polygons, the gem lights and their paths from
// "ShieldData.xml", the artefacts' stories from "artTexts.xml" and the ray gems of "RayGem.xml".

#include "core/Color.h"
#include "effects/ParticleEffect.h"
#include "effects/SplinePath.h"
#include "gui/TextResources.h"
#include "gui/WidgetTexture.h"

#include <array>
#include <vector>

namespace Screens {

constexpr int kShieldSlots = 7;
constexpr const char* kShieldTextsFile = "artTexts.xml";
constexpr const char* kShieldDataFile = "ShieldData.xml";
constexpr const char* kShieldRayGemFile = "RayGem.xml";

struct ShieldPoint {
    float x = 0;
    float y = 0;
};

// Whether the point lies in the polygon: the triangles the point makes with each edge (the last
// point joined to the first) add up to the polygon's area, taken as the fan from its first point,
// within 5 square units. Areas come from the side lengths. Fewer than three points hold nothing.
bool PolygonContains(const std::vector<ShieldPoint>& polygon, float x, float y);

// One of the seven places: its gem, its artefact, the gem's light and the artefact's story.
struct ShieldSlot {
    // Gem.
    ShieldPoint gem;
    Gui::TextureRef gemTexture;
    float gemAlpha = 0;
    float gemFlash = 0;
    std::vector<ShieldPoint> polygon;
    // Artefact.
    float x = 0, y = 0, z = 0;
    ShieldPoint home;
    float alpha = 128;
    float scale = 0.25f;
    bool placed = false;
    // Gem light.
    Gui::TextureRef lightTexture;
    Core::Color lightColor;
    float lightX = 0, lightY = 0, lightW = 0, lightH = 0;
    Effects::SplinePath lightSize;
    float lightClock = 0;
    float lightSpeed = 0;
    // Description.
    Gui::TextBlock text;
    ShieldPoint panelPoint;
};

// Where the rays of an accepted artefact rise, and their colour.
struct ShieldRayGem {
    float x = 0, y = 0; // y upwards
    float r = 1, g = 1, b = 1;
    float clock = 0;
};

// A light that runs along a path of points to its gem now and then.
struct ShieldLightPath {
    int slot = -1;
    std::vector<ShieldPoint> points;
    bool running = false;
    int point = 0;
    float progress = 0;
    float speed = 0;
    float travelSpeed = 0;
    float fade = 0;
    float sizeClock = 0;
    float size1 = 24, size2 = 32;
    float x = 0, y = 0;
    Effects::EffectHandle light;
};

// Lightning between two running lights, decided in the frame update.
struct ShieldBolt {
    ShieldPoint from, to;
};

// Slot names in slot order: Gold, Sky, Sun, Water, Weapon, Grass, Fire; empty past them.
const char* ShieldSlotName(int slot);
// A random number from 0 to just under 1, as the shield's lights draw them.
float ShieldRandomUnit();

// The readers fill what the files give and log what is missing or wrong; the slots keep their
// defaults for the rest. They draw random numbers, so the shield calls them in this order.
// The places, gem pictures and light sizes (no file).
void ReadShieldSlots(std::array<ShieldSlot, kShieldSlots>& slots);
void ReadShieldTexts(std::array<ShieldSlot, kShieldSlots>& slots);
// Each gem light's picture, colour and place, then the light paths.
void ReadShieldData(std::array<ShieldSlot, kShieldSlots>& slots, std::vector<ShieldLightPath>& paths);
void ReadShieldRayGems(std::array<ShieldRayGem, kShieldSlots>& gems);

} // namespace Screens
