#pragma once

#include "Geometry.h"
#include "Image.h"

#include <string>
#include <vector>

namespace AssetGen {

// The travel map's sea of seven countries, in the picture's own coordinates (800 x 600,
// y down). The map area is x < 640; the side panel fills the rest.
constexpr int kMapWidth = 800;
constexpr int kMapHeight = 600;
constexpr int kMapPanelX = 640;
constexpr int kMapLevels = 15; // markers per country

// -1 for sea (or the panel), otherwise the country 0..6 that owns the land at the pixel.
int MapCountryAt(int x, int y);
// Distance in pixels from the pixel to the nearest coast.
float MapCoastDistance(int x, int y);

// The markers of a country (0..6) in the order the voyage visits them, on its coast.
std::vector<Vec2> MapMarkers(int country);
// Where the country's name plate stands (its centre).
Vec2 MapPlatePlace(int country);

// "LevelMap.xml" with these markers and plates (the engine's y runs upwards).
std::string MapLevelMapText();

// The map's pictures and their resource file (data/resources/map.xml).
std::vector<std::string> MapTextureIds();
Image RenderMapTexture(const std::string& id);
void WriteMapArt(const std::string& gameDir);
std::string MapResourceFileText();

} // namespace AssetGen
