/*
 * Fills the shield's slots, light paths and ray gems from built-in tables and three XML files, and
 * holds the outline test for the pointer. The tables supply places and outlines, so a file that
 * cannot be read costs texts, lights or paths but leaves the slots usable. Problems are logged and
 * reading goes on where it can. Coordinates in the path and ray gem files have y pointing the
 * other way and are turned over while reading.
 */
#include "game/screens/shield/ShieldData.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/ScreenSize.h"
#include "core/Services.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

constexpr const char* kErrorTitle = "Shield";

constexpr const char* kSlotNames[kShieldSlots] = {"Gold", "Sky", "Sun", "Water", "Weapon", "Grass", "Fire"};
constexpr ShieldPoint kGemPositions[kShieldSlots] = {{598, 350}, {589, 274}, {538, 190}, {440, 263},
                                                     {373, 328}, {420, 393}, {552, 398}};
constexpr ShieldPoint kHomes[kShieldSlots] = {{505, 313}, {450, 235}, {368, 155}, {301, 238},
                                              {238, 319}, {308, 410}, {433, 410}};
constexpr ShieldPoint kPanelPoints[kShieldSlots] = {{27, 271}, {16, 289}, {10, 280}, {25, 295},
                                                    {12, 275}, {25, 293}, {12, 283}};
// Each outline is convex with its corners in order. PolygonContains relies on that: with a dent or
// crossed edges, its two area sums could differ for a point inside.
const std::vector<ShieldPoint> kPolygons[kShieldSlots] = {
    {{698, 430}, {752, 387}, {726, 355}, {605, 375}, {599, 388}},
    {{603, 365}, {716, 342}, {673, 280}, {589, 349}},
    {{577, 340}, {664, 266}, {622, 192}, {540, 254}},
    {{519, 265}, {559, 346}, {536, 360}, {441, 318}},
    {{373, 358}, {407, 405}, {528, 383}, {528, 371}, {424, 330}},
    {{421, 425}, {538, 397}, {550, 401}, {523, 474}, {447, 468}},
    {{567, 402}, {584, 399}, {677, 446}, {633, 482}, {552, 477}}};

float Distance(float ax, float ay, float bx, float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// Area from the three side lengths. Sides 3, 4 and 5 give s = 6 and q = 36, so the area is 6. For
// a flat triangle rounding can push q below zero, where the square root would give NaN, so the
// result is 0.
float Heron(const ShieldPoint& a, const ShieldPoint& b, const ShieldPoint& c) {
    const float x = Distance(a.x, a.y, b.x, b.y);
    const float y = Distance(b.x, b.y, c.x, c.y);
    const float z = Distance(c.x, c.y, a.x, a.y);
    const float s = (x + y + z) / 2;
    const float q = s * (s - x) * (s - y) * (s - z);
    return q > 0 ? std::sqrt(q) : 0.0f;
}

// Logs the reason on failure, so callers just return and keep the defaults.
bool LoadData(const char* file, pugi::xml_document& doc) {
    std::string error;
    if (!Core::LoadDataFile(file, doc, &error)) {
        Core::log().WriteError(kErrorTitle, std::string("cannot read ") + file + ": " + error);
        return false;
    }
    return true;
}

} // namespace

// The factor is slightly below 1/32767, so a draw of 32767 gives about 0.999 and not 1.
float ShieldRandomUnit() {
    return float(Core::Rand()) * 3.0488e-5f;
}

const char* ShieldSlotName(int slot) {
    return slot >= 0 && slot < kShieldSlots ? kSlotNames[slot] : "";
}

// For a 10 by 10 square the centre makes four triangles of 25, which match the area of 100. A
// point 5 units outside the middle of one side makes 75 + 25 + 25 + 25 = 150 and is rejected.
bool PolygonContains(const std::vector<ShieldPoint>& polygon, float x, float y) {
    if (polygon.size() < 3) {
        return false;
    }
    const ShieldPoint p{x, y};
    float around = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        around += Heron(p, polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    float area = 0;
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        area += Heron(polygon[0], polygon[i], polygon[i + 1]);
    }
    // Past a single edge the excess is the edge length times the distance, so along an edge of 100
    // the tolerance reaches about 0.05 units outwards. It absorbs the rounding of the square
    // roots.
    return std::fabs(around - area) < 5.0f;
}

void ReadShieldSlots(std::array<ShieldSlot, kShieldSlots>& slots) {
    for (int i = 0; i < kShieldSlots; ++i) {
        ShieldSlot& slot = slots[size_t(i)];
        slot.gem = kGemPositions[i];
        slot.home = kHomes[i];
        slot.x = slot.home.x;
        slot.y = slot.home.y;
        slot.polygon = kPolygons[i];
        slot.panelPoint = kPanelPoints[i];
        slot.gemTexture.Load(std::string("#") + kSlotNames[i] + "Gem");
        // A gem without its light data still glows faintly in white.
        slot.lightColor = Core::Color(255, 255, 255);
        // The sizes begin and end at 8, so a repeated pulse joins up without a jump; the peaks
        // between are 64 and 128.
        for (float size : {8.0f, 64.0f, 8.0f, 128.0f, 8.0f}) {
            slot.lightSize.AddKey(size);
        }
        slot.lightSize.CalculateGradient(true);
    }
}

void ReadShieldTexts(std::array<ShieldSlot, kShieldSlots>& slots) {
    pugi::xml_document doc;
    if (!LoadData(kShieldTextsFile, doc)) {
        return;
    }
    for (int i = 0; i < kShieldSlots; ++i) {
        const std::string id = std::to_string(i);
        bool found = false;
        for (pugi::xml_node item : doc.document_element().children()) {
            // Ids are compared as text, so "0" matches slot 0 but "00" does not. The first match
            // wins, and the order in the file does not matter.
            if (id == item.attribute("id").value()) {
                slots[size_t(i)].text = Gui::ReadTextBlock(item);
                found = true;
                break;
            }
        }
        if (!found) {
            Core::log().WriteError(kErrorTitle, std::string(kShieldTextsFile) + " has no text " + id);
        }
    }
}

// Lights go to slots by their order in the file, while each path names its slot in "number". The
// light speeds are drawn between the two parts, which fixes the order in which random numbers are
// used.
void ReadShieldData(std::array<ShieldSlot, kShieldSlots>& slots, std::vector<ShieldLightPath>& paths) {
    // The first speed of each gem light, then the idle wait of each path, in file order.
    pugi::xml_document doc;
    const bool loaded = LoadData(kShieldDataFile, doc);
    pugi::xml_node root = doc.document_element();
    int light = 0;
    if (loaded) {
        for (pugi::xml_node item : root.child("GemLightings").children("Light")) {
            // An eighth light would index past the slots, so reading stops there; the paths are
            // still read.
            if (light >= kShieldSlots) {
                Core::log().WriteError(kErrorTitle,
                                       std::string(kShieldDataFile) + ": more than seven gem lights");
                break;
            }
            ShieldSlot& slot = slots[size_t(light++)];
            std::string texture;
            Core::ReadAttr(item, "texture", texture);
            slot.lightTexture.Load(texture);
            int r = 255, g = 255, b = 255;
            Core::ReadAttr(item, "r", r);
            Core::ReadAttr(item, "g", g);
            Core::ReadAttr(item, "b", b);
            // Clamped before the cast, because a value such as 300 would wrap round to 44 in eight
            // bits.
            slot.lightColor = Core::Color(uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)),
                                          uint8_t(std::clamp(b, 0, 255)));
            Core::ReadAttr(item, "x", slot.lightX);
            Core::ReadAttr(item, "y", slot.lightY);
            Core::ReadAttr(item, "width", slot.lightW);
            Core::ReadAttr(item, "height", slot.lightH);
        }
        if (light < kShieldSlots) {
            Core::log().WriteError(kErrorTitle, std::string(kShieldDataFile) + " gives " +
                                                    std::to_string(light) + " of the seven gem lights");
        }
    }
    // Done even when the file failed to load, so that the light clocks in Shield's Update still
    // advance. Speeds run from 0.15 to about 0.3.
    for (ShieldSlot& slot : slots) {
        slot.lightSpeed = 0.15f + float(Core::Rand()) * 4.547e-6f;
    }
    if (!loaded) {
        return;
    }
    for (pugi::xml_node item : root.child("Artefact").child("GemLightPaths").children("Path")) {
        ShieldLightPath path;
        Core::ReadAttr(item, "number", path.slot);
        for (pugi::xml_node point : item.children("Point")) {
            ShieldPoint p;
            Core::ReadAttr(point, "x", p.x);
            Core::ReadAttr(point, "y", p.y);
            // Turns y over within a height of 600 rows: 0 becomes 599 and 599 becomes 0.
            p.y = 599 - p.y;
            path.points.push_back(p);
        }
        // UpdatePaths measures the segment from point 0 to point 1 without checking, so a path
        // with fewer points must not get into the list.
        if (path.slot < 0 || path.slot >= kShieldSlots || path.points.size() < 2) {
            Core::log().WriteError(kErrorTitle, std::string(kShieldDataFile) +
                                                    ": a light path needs a slot 0..6 and "
                                                    "two points; it is left out");
            continue;
        }
        // Each path begins somewhere inside its first wait, so the lights do not all start
        // together. A full first wait would last from about 5 to 1000 s, depending on the speed
        // drawn.
        path.progress = ShieldRandomUnit();
        path.speed = 0.001f + float(Core::Rand()) * 6.043e-6f;
        path.x = path.points[0].x;
        path.y = path.points[0].y;
        paths.push_back(std::move(path));
    }
}

// Sets a default place for all seven first and then overwrites them in file order. A short file
// therefore leaves the remaining gems at their defaults, with a logged count; entries after the
// seventh are ignored.
void ReadShieldRayGems(std::array<ShieldRayGem, kShieldSlots>& gems) {
    // Without the file the rays rise from the gems themselves.
    for (int i = 0; i < kShieldSlots; ++i) {
        gems[size_t(i)].x = kGemPositions[i].x - 60;
        gems[size_t(i)].y = kGemPositions[i].y - 35;
    }
    pugi::xml_document doc;
    if (!LoadData(kShieldRayGemFile, doc)) {
        return;
    }
    int n = 0;
    for (pugi::xml_node item : doc.document_element().children("Gem")) {
        if (n >= kShieldSlots) {
            break;
        }
        ShieldRayGem& gem = gems[size_t(n++)];
        int x = 0, y = 0, r = 255, g = 255, b = 255;
        Core::ReadAttr(item, "x", x);
        Core::ReadAttr(item, "y", y);
        Core::ReadAttr(item, "r", r);
        Core::ReadAttr(item, "g", g);
        Core::ReadAttr(item, "b", b);
        gem.x = float(x);
        // The file's y counts from the opposite edge, so it is subtracted from the screen height.
        gem.y = float(Core::kScreenHeight - y);
        // Scales the colour to the 0..1 range that AcceptArtefact passes on as the tint: 51
        // becomes 0.2, and anything above 255 becomes 1.
        gem.r = float(std::clamp(r, 0, 255)) / 255.0f;
        gem.g = float(std::clamp(g, 0, 255)) / 255.0f;
        gem.b = float(std::clamp(b, 0, 255)) / 255.0f;
    }
    if (n < kShieldSlots) {
        Core::log().WriteError(kErrorTitle, std::string(kShieldRayGemFile) + " gives " + std::to_string(n) +
                                                " of the seven ray gems");
    }
}

} // namespace Screens
