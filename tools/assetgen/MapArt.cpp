// The travel map: an inland sea ringed by the seven countries, each on its own stretch of coast
// and in its own palette, the markers' atlas, the flag, the name plates, the artefact and its
// glow, the waves and the water, and the side panel that holds the level texts.
//
// The coast is one closed curve around the sea (plus a few islands). Everything else follows
// from it: the land is what lies outside the curve, a piece of land belongs to the country
// that owns the nearest stretch of coast, and each country's markers are spaced evenly along
// its own stretch, so they stand on the shore whatever the curve looks like.
#include "MapArt.h"

#include "Chips.h"
#include "Fonts.h"
#include "Generator.h"
#include "Textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace AssetGen {

namespace {

constexpr int W = kMapWidth;
constexpr int H = kMapHeight;
constexpr int kNoCountry = -1;

// ---------------------------------------------------------------------------------------------
// Geography

struct CoastPoint {
    Vec2 p;
    int country;
};

// The sea's shore, clockwise on the picture from the north-west; the land lies to the left of
// the way round. Each point's country owns the shore from it to the next point.
const std::vector<CoastPoint>& RingPoints() {
    static const std::vector<CoastPoint> points = {
        // Phoenicia's north, the cedar mountains
        {{110, 232}, 0},
        {{128, 206}, 0},
        {{160, 186}, 0},
        {{182, 160}, 0},
        // Babylon: the land between the rivers and its long gulf shore
        {{196, 128}, 1},
        {{214, 117}, 1},
        {{229, 131}, 1},
        {{231, 164}, 1},
        {{223, 194}, 1},
        {{236, 219}, 1},
        {{258, 223}, 1},
        {{271, 200}, 1},
        {{266, 170}, 1},
        {{277, 140}, 1},
        {{297, 122}, 1},
        // Carthage: a cape with a round harbour
        {{318, 128}, 3},
        {{331, 152}, 3},
        {{327, 182}, 3},
        {{341, 210}, 3},
        {{366, 221}, 3},
        {{391, 212}, 3},
        {{397, 188}, 3},
        {{383, 170}, 3},
        {{393, 148}, 3},
        {{411, 130}, 3},
        {{433, 124}, 3},
        // Greece: rocky fingers
        {{452, 132}, 5},
        {{461, 160}, 5},
        {{472, 196}, 5},
        {{490, 221}, 5},
        {{506, 205}, 5},
        {{521, 227}, 5},
        {{537, 214}, 5},
        {{539, 182}, 5},
        {{552, 158}, 5},
        {{567, 140}, 5},
        {{591, 128}, 5},
        // Troy: the east shore and the straits
        {{604, 151}, 6},
        {{600, 186}, 6},
        {{586, 216}, 6},
        {{592, 250}, 6},
        {{578, 285}, 6},
        {{561, 301}, 6},
        {{566, 331}, 6},
        {{588, 351}, 6},
        {{594, 386}, 6},
        {{582, 421}, 6},
        {{596, 456}, 6},
        {{590, 490}, 6},
        // Rome: the boot
        {{570, 512}, 4},
        {{545, 508}, 4},
        {{520, 492}, 4},
        {{504, 468}, 4},
        {{492, 442}, 4},
        {{474, 424}, 4},
        {{456, 422}, 4},
        {{446, 440}, 4},
        {{452, 466}, 4},
        {{438, 492}, 4},
        {{414, 500}, 4},
        {{390, 496}, 4},
        {{366, 504}, 4},
        {{344, 512}, 4},
        // Egypt: the delta
        {{326, 506}, 2},
        {{312, 484}, 2},
        {{300, 458}, 2},
        {{282, 438}, 2},
        {{262, 428}, 2},
        {{242, 432}, 2},
        {{226, 448}, 2},
        {{218, 472}, 2},
        {{204, 492}, 2},
        {{190, 505}, 2},
        // Phoenicia: the south-west and the west shore
        {{168, 512}, 0},
        {{140, 520}, 0},
        {{118, 508}, 0},
        {{104, 484}, 0},
        {{112, 456}, 0},
        {{136, 438}, 0},
        {{162, 420}, 0},
        {{176, 398}, 0},
        {{162, 376}, 0},
        {{132, 366}, 0},
        {{110, 348}, 0},
        {{100, 318}, 0},
        {{108, 290}, 0},
        {{122, 262}, 0},
    };
    return points;
}

struct Island {
    std::vector<Vec2> points; // clockwise, like the ring, so land is to the right going round
    int country;
};

const std::vector<Island>& Islands() {
    static const std::vector<Island> islands = {
        {{{520, 262}, {534, 256}, {540, 268}, {528, 276}}, 5},
        {{{486, 262}, {496, 258}, {499, 268}, {489, 272}}, 5},
        {{{196, 340}, {210, 332}, {218, 344}, {204, 352}}, 0},
        {{{404, 256}, {414, 254}, {416, 263}, {406, 265}}, 3},
    };
    return islands;
}

// Where each country's voyage starts and ends on its shore (nearest shore points are used).
struct Voyage {
    Vec2 from, to;
};
const std::array<Voyage, 7> kVoyages = {{
    {{150, 516}, {112, 248}}, // Phoenicia, south to north
    {{198, 125}, {293, 124}}, // Babylon, west to east
    {{204, 494}, {322, 502}}, // Egypt
    {{318, 131}, {431, 127}}, // Carthage
    {{348, 510}, {556, 510}}, // Rome
    {{452, 136}, {588, 131}}, // Greece
    {{601, 160}, {591, 484}}, // Troy, north to south
}};

const std::array<Vec2, 7> kPlates = {{
    {112, 566},
    {240, 60},
    {256, 566},
    {368, 60},
    {452, 566},
    {490, 60},
    {580, 60}, // clear of the frame even while the current country's plate swells
}};

Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// A closed curve through the points, sampled about every half pixel, then roughened along its
// normals so the shore looks drawn by nature rather than by a ruler.
struct Shore {
    std::vector<Vec2> points;
    std::vector<int> country;
    std::vector<float> along; // arc length from the first point
    float length = 0;
};

Shore BuildShore(const std::vector<Vec2>& controls, const std::vector<int>& owners, uint32_t seed,
                 float roughness) {
    Shore smooth;
    const size_t n = controls.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p0 = controls[(i + n - 1) % n], p1 = controls[i], p2 = controls[(i + 1) % n],
                   p3 = controls[(i + 2) % n];
        const int steps = std::max(4, int(Length(p2 - p1) * 2));
        for (int k = 0; k < steps; ++k) {
            smooth.points.push_back(CatmullRom(p0, p1, p2, p3, float(k) / float(steps)));
            smooth.country.push_back(owners[i]);
        }
    }
    Shore rough = smooth;
    const size_t m = smooth.points.size();
    float s = 0;
    for (size_t i = 0; i < m; ++i) {
        if (i > 0) {
            s += Length(smooth.points[i] - smooth.points[i - 1]);
        }
        const Vec2 d = smooth.points[(i + 1) % m] - smooth.points[(i + m - 1) % m];
        const float len = std::max(Length(d), 1e-4f);
        const Vec2 left{d.y / len, -d.x / len};
        const float wobble = (Fbm(s / 14.0f, 0.5f, seed, 3) - 0.5f) * 2.0f;
        rough.points[i] = smooth.points[i] + left * (wobble * roughness);
    }
    rough.along.resize(m);
    float total = 0;
    for (size_t i = 0; i < m; ++i) {
        if (i > 0) {
            total += Length(rough.points[i] - rough.points[i - 1]);
        }
        rough.along[i] = total;
    }
    rough.length = total + Length(rough.points[0] - rough.points[m - 1]);
    return rough;
}

struct Geography {
    Shore ring;
    std::vector<Shore> islands;
    std::vector<uint8_t> land;   // 1 on land
    std::vector<int8_t> owner;   // country of the nearest shore
    std::vector<float> distance; // to the nearest shore, pixels
    std::array<std::vector<Vec2>, 7> markers;
    std::array<std::vector<Vec2>, 7> markerNormals; // towards the land
};

// Exact squared distances to the nearest seed, with the seed's index (Felzenszwalb and
// Huttenlocher's lower envelope of parabolas, run over columns and then rows). Pixels that are
// no seed start at a large distance.
void DistanceTransform(std::vector<double>& d2, std::vector<int>& nearest) {
    const double kInf = std::numeric_limits<double>::infinity();
    const size_t n = size_t(std::max(W, H));
    std::vector<double> f(n), out(n), z(n + 1);
    std::vector<int> idx(n), idxOut(n), v(n);
    auto pass = [&](int count) {
        int k = 0;
        v[0] = 0;
        z[0] = -kInf;
        z[1] = kInf;
        for (int q = 1; q < count; ++q) {
            double s = 0;
            while (true) {
                const int p = v[size_t(k)];
                s = ((f[size_t(q)] + double(q) * q) - (f[size_t(p)] + double(p) * p)) / (2.0 * (q - p));
                if (s <= z[size_t(k)]) {
                    --k;
                    continue;
                }
                break;
            }
            ++k;
            v[size_t(k)] = q;
            z[size_t(k)] = s;
            z[size_t(k) + 1] = kInf;
        }
        k = 0;
        for (int q = 0; q < count; ++q) {
            while (z[size_t(k) + 1] < double(q)) {
                ++k;
            }
            const int p = v[size_t(k)];
            out[size_t(q)] = double(q - p) * (q - p) + f[size_t(p)];
            idxOut[size_t(q)] = idx[size_t(p)];
        }
    };
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            f[size_t(y)] = d2[size_t(y) * W + x];
            idx[size_t(y)] = nearest[size_t(y) * W + x];
        }
        pass(H);
        for (int y = 0; y < H; ++y) {
            d2[size_t(y) * W + x] = out[size_t(y)];
            nearest[size_t(y) * W + x] = idxOut[size_t(y)];
        }
    }
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            f[size_t(x)] = d2[size_t(y) * W + x];
            idx[size_t(x)] = nearest[size_t(y) * W + x];
        }
        pass(W);
        for (int x = 0; x < W; ++x) {
            d2[size_t(y) * W + x] = out[size_t(x)];
            nearest[size_t(y) * W + x] = idxOut[size_t(x)];
        }
    }
}

// The shore point nearest to `p`, as an index into the ring.
size_t NearestOnRing(const Shore& ring, Vec2 p) {
    size_t best = 0;
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < ring.points.size(); ++i) {
        const float d = Dot(ring.points[i] - p, ring.points[i] - p);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

// The point at arc length `s` (wrapping), and the normal towards the land there.
void PointAt(const Shore& ring, float s, Vec2& at, Vec2& landward) {
    s = std::fmod(std::fmod(s, ring.length) + ring.length, ring.length);
    const size_t m = ring.points.size();
    size_t i = size_t(std::upper_bound(ring.along.begin(), ring.along.end(), s) - ring.along.begin());
    i = i == 0 ? 0 : i - 1;
    const Vec2 a = ring.points[i], b = ring.points[(i + 1) % m];
    const float seg = (i + 1 < m ? ring.along[i + 1] : ring.length) - ring.along[i];
    const float t = seg > 0 ? (s - ring.along[i]) / seg : 0.0f;
    at = a + (b - a) * t;
    // The normal from a longer chord, so the roughness does not tilt it.
    const Vec2 p0 = ring.points[(i + m - 6) % m], p1 = ring.points[(i + 6) % m];
    const Vec2 d = p1 - p0;
    const float len = std::max(Length(d), 1e-4f);
    landward = {d.y / len, -d.x / len};
}

// Markers keep this far apart (the game picks a marker within 10 units of the pointer, and
// rounding to whole units must not bring two closer than twice that).
constexpr float kMarkerSpacing = 21.5f;

Geography BuildGeography() {
    Geography g;
    std::vector<Vec2> controls;
    std::vector<int> owners;
    for (const CoastPoint& c : RingPoints()) {
        controls.push_back(c.p);
        owners.push_back(c.country);
    }
    g.ring = BuildShore(controls, owners, 4242, 2.2f);
    for (const Island& island : Islands()) {
        g.islands.push_back(
            BuildShore(island.points, std::vector<int>(island.points.size(), island.country), 977, 1.0f));
    }

    // Land: outside the ring, or inside an island (even-odd over every closed shore).
    g.land.assign(size_t(W) * H, 0);
    std::vector<float> crossings;
    for (int y = 0; y < H; ++y) {
        const float cy = float(y) + 0.5f;
        crossings.clear();
        auto collect = [&](const Shore& shore) {
            const size_t m = shore.points.size();
            for (size_t i = 0; i < m; ++i) {
                const Vec2 a = shore.points[i], b = shore.points[(i + 1) % m];
                if ((a.y > cy) != (b.y > cy)) {
                    crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
                }
            }
        };
        collect(g.ring);
        for (const Shore& island : g.islands) {
            collect(island);
        }
        std::sort(crossings.begin(), crossings.end());
        for (int x = 0; x < W; ++x) {
            const float cx = float(x) + 0.5f;
            const size_t inside =
                size_t(std::upper_bound(crossings.begin(), crossings.end(), cx) - crossings.begin());
            g.land[size_t(y) * W + x] = (inside % 2 == 0) ? 1 : 0;
        }
    }
    for (int y = 0; y < H; ++y) {
        for (int x = kMapPanelX; x < W; ++x) {
            g.land[size_t(y) * W + x] = 0; // the panel is neither land nor sea
        }
    }

    // Distance to the shore and the owner of the nearest shore, for every pixel.
    std::vector<double> d2(size_t(W) * H, 1e10);
    std::vector<int> nearest(size_t(W) * H, -1);
    std::vector<int> seedCountry;
    auto seed = [&](const Shore& shore) {
        for (size_t i = 0; i < shore.points.size(); ++i) {
            const int x = int(shore.points[i].x), y = int(shore.points[i].y);
            if (x < 0 || y < 0 || x >= W || y >= H) {
                continue;
            }
            d2[size_t(y) * W + x] = 0;
            nearest[size_t(y) * W + x] = int(seedCountry.size());
            seedCountry.push_back(shore.country[i]);
        }
    };
    seed(g.ring);
    for (const Shore& island : g.islands) {
        seed(island);
    }
    DistanceTransform(d2, nearest);
    g.distance.resize(d2.size());
    g.owner.resize(d2.size());
    for (size_t i = 0; i < d2.size(); ++i) {
        g.distance[i] = float(std::sqrt(d2[i]));
        g.owner[i] = int8_t(nearest[i] >= 0 ? seedCountry[size_t(nearest[i])] : kNoCountry);
    }

    // Markers: evenly along each country's stretch of shore, a little up the beach.
    for (int c = 0; c < 7; ++c) {
        const size_t a = NearestOnRing(g.ring, kVoyages[size_t(c)].from);
        const size_t b = NearestOnRing(g.ring, kVoyages[size_t(c)].to);
        const float sa = g.ring.along[a];
        float sb = g.ring.along[b];
        // The voyage may run against the way round; find the shorter way between the ends.
        float span = sb - sa;
        if (span > g.ring.length / 2) {
            span -= g.ring.length;
        } else if (span < -g.ring.length / 2) {
            span += g.ring.length;
        }
        // Evenly along the country's stretch; where the shore is too short or winds round a
        // gulf, a marker steps up the beach, out into the shallows or a little along it until it stands clear
        // of every marker set so far, so each keeps the pointer's pick circle of its own.
        std::vector<Vec2>& markers = g.markers[size_t(c)];
        const float step = span / float(kMapLevels - 1);
        for (int k = 0; k < kMapLevels; ++k) {
            Vec2 best{};
            Vec2 bestNormal{};
            float bestClearance = -1.0f;
            for (float inland : {2.0f, 14.0f, -12.0f, 26.0f, -24.0f, 38.0f}) {
                for (float shift : {0.0f, 0.2f, -0.2f, 0.4f, -0.4f}) {
                    Vec2 at, landward;
                    PointAt(g.ring, sa + step * (float(k) + shift), at, landward);
                    const Vec2 place = at + landward * inland;
                    float clearance = std::numeric_limits<float>::max();
                    for (const std::vector<Vec2>& placed : g.markers) {
                        for (const Vec2& other : placed) {
                            clearance = std::min(clearance, Length(place - other));
                        }
                    }
                    const int px = int(place.x), py = int(place.y);
                    const bool onLand =
                        px >= 0 && py >= 0 && px < kMapPanelX && py < H && g.land[size_t(py) * W + px];
                    // Up the beach on land, out from it on the water.
                    if (onLand != (inland > 0.0f) || px < 20 || py < 20 || px >= kMapPanelX - 16 ||
                        py >= H - 20) {
                        continue;
                    }
                    if (clearance > bestClearance) {
                        bestClearance = clearance;
                        best = place;
                        bestNormal = landward;
                    }
                    if (clearance >= kMarkerSpacing) {
                        break;
                    }
                }
                if (bestClearance >= kMarkerSpacing) {
                    break;
                }
            }
            markers.push_back(best);
            g.markerNormals[size_t(c)].push_back(bestNormal);
        }
    }
    return g;
}

const Geography& Geo() {
    static const Geography g = BuildGeography();
    return g;
}

// ---------------------------------------------------------------------------------------------
// Colours

const Rgba kGold = FromHex(0xE8C36A);
const Rgba kGoldLight = FromHex(0xFFEDB0);
const Rgba kGoldDark = FromHex(0x7A5218);
const Rgba kInk = FromHex(0x2A1C10);

// Each country's land: lowland, highland, a detail colour (forests, rivers, groves), an accent
// (roofs, banners, its markers) and how bright its mood is.
struct LandLook {
    Rgba low, high, detail, accent;
    float light;
};
const std::array<LandLook, 7> kLand = {{
    {FromHex(0x4F7A44), FromHex(0x7A5C8C), FromHex(0x23401F), FromHex(0x9E4FD0),
     1.00f}, // cedars, purple hills
    {FromHex(0xCDA95E), FromHex(0xA07E44), FromHex(0x2F62C0), FromHex(0x3A6FD8),
     1.00f}, // ochre, lapis rivers
    {FromHex(0xEACB82), FromHex(0xCDA05A), FromHex(0x3BA9A0), FromHex(0x35B8AE),
     1.08f}, // sand, turquoise Nile
    {FromHex(0xBE6C42), FromHex(0x8C4A2C), FromHex(0x5F7C3C), FromHex(0xE07A3A), 1.00f}, // terracotta, olives
    {FromHex(0x7FA05C), FromHex(0xBDB7AD), FromHex(0x4E6C36), FromHex(0xC8283A),
     1.00f}, // green hills, marble
    {FromHex(0xAAB39C), FromHex(0xEEEDE6), FromHex(0x6C7C64), FromHex(0x4C8EDC), 1.04f}, // silver rock, white
    {FromHex(0x74503A), FromHex(0x45323A), FromHex(0x2A1E24), FromHex(0xD29A4E), 0.82f}, // dusk, bronze
}};

Rgba Clamped(Rgba c) {
    c.r = Clamp01(c.r), c.g = Clamp01(c.g), c.b = Clamp01(c.b), c.a = Clamp01(c.a);
    return c;
}

// A marker's gem colour: the country's accent, a little brighter.
Rgba GemColour(int country) {
    return Mix(kLand[size_t(country)].accent, {1, 1, 1, 1}, country == 6 ? 0.1f : 0.05f);
}

// ---------------------------------------------------------------------------------------------
// The land

float Elevation(int country, float x, float y, float shore) {
    const float inland = Smooth(1.0f, 70.0f, shore);
    const float hills = Fbm(x / 60.0f, y / 60.0f, 31 + uint32_t(country), 4);
    const float ridges = 1.0f - std::fabs(Fbm(x / 26.0f, y / 26.0f, 57 + uint32_t(country), 3) * 2.0f - 1.0f);
    float rough = 0.45f;
    switch (country) {
    case 0:
        rough = 0.75f;
        break; // mountains behind the coast
    case 2:
        rough = 0.2f;
        break; // flat desert
    case 1:
        rough = 0.25f;
        break; // river plain
    case 5:
        rough = 0.9f;
        break; // rocky
    default:
        break;
    }
    return inland * (0.35f + 0.65f * hills) * (0.55f + rough * 0.6f * ridges);
}

// Distance from p to a polyline.
float PolylineDistance(Vec2 p, const std::vector<Vec2>& line) {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        d = std::min(d, SdSegment(p, line[i], line[i + 1]));
    }
    return d;
}

// Rivers: from the hinterland to the sea.
const std::vector<std::vector<Vec2>>& Rivers() {
    static const std::vector<std::vector<Vec2>> rivers = {
        {{212, 0}, {218, 40}, {207, 78}, {214, 100}, {216, 121}},     // Babylon, the western river
        {{286, 0}, {276, 36}, {282, 70}, {272, 100}, {268, 150}},     // Babylon, the eastern river
        {{262, 600}, {270, 566}, {258, 532}, {266, 498}, {262, 440}}, // Egypt, the Nile
        {{66, 600}, {80, 570}, {98, 548}, {112, 516}},                // Phoenicia, a mountain stream
    };
    return rivers;
}

Rgba LandPixel(int country, float x, float y, float shore, float elevation, float shade) {
    const LandLook& L = kLand[size_t(country)];
    const float fine = Fbm(x / 5.0f, y / 5.0f, 91, 2);
    Rgba c = Mix(L.low, L.high, Smooth(0.25f, 0.85f, elevation));
    switch (country) {
    case 0: { // cedar forests on the slopes
        const float wood = Fbm(x / 11.0f, y / 11.0f, 101, 3);
        if (wood > 0.55f && elevation > 0.18f) {
            const float tree = HashFloat(int(x / 3), int(y / 3), 7);
            c = Mix(c, L.detail, 0.55f + 0.3f * tree);
        }
        break;
    }
    case 1: { // irrigated fields near the rivers
        const float river = PolylineDistance({x, y}, Rivers()[0]);
        const float river2 = PolylineDistance({x, y}, Rivers()[1]);
        const float near = 1.0f - Smooth(4.0f, 22.0f, std::min(river, river2));
        const int fx = int(x / 9), fy = int(y / 7);
        const float field = HashFloat(fx, fy, 17);
        c = Mix(c, Mix(FromHex(0x7E9A3E), FromHex(0xB8B04A), field), 0.6f * near);
        break;
    }
    case 2: { // dunes, and green along the Nile
        const float dune = std::sin(x / 13.0f + y / 21.0f + 5.0f * Fbm(x / 50, y / 50, 5, 3)) * 0.5f + 0.5f;
        c = Mix(c, Mix(L.high, FromHex(0xFFF0C0), dune), 0.35f);
        const float nile = PolylineDistance({x, y}, Rivers()[2]);
        c = Mix(c, FromHex(0x5E9A42), 0.8f * (1.0f - Smooth(3.0f, 13.0f, nile)));
        break;
    }
    case 3: { // rows of olive trees
        const float row = std::fmod(x * 0.7f + y * 0.7f, 7.0f);
        const float grove = Fbm(x / 30.0f, y / 30.0f, 23, 2);
        if (grove > 0.5f && row < 2.2f && HashFloat(int(x / 2), int(y / 2), 3) > 0.35f) {
            c = Mix(c, L.detail, 0.6f);
        }
        break;
    }
    case 4: { // vineyards and pale stone
        const float vine = std::fmod(y + 0.4f * x, 5.0f);
        const float patch = Fbm(x / 24.0f, y / 24.0f, 41, 2);
        if (patch > 0.56f && vine < 1.6f) {
            c = Mix(c, L.detail, 0.5f);
        }
        break;
    }
    case 5: { // bare rock and a few olives
        const float olive = HashFloat(int(x / 3), int(y / 3), 29);
        if (olive > 0.93f && elevation < 0.5f) {
            c = Mix(c, L.detail, 0.7f);
        }
        break;
    }
    default: { // dusk over the plain, a red glow in the west of the sky
        c = Mix(c, FromHex(0x3A2440), 0.25f * Smooth(0.3f, 1.0f, elevation));
        break;
    }
    }
    c = Mix(c, Scale(c, 0.85f), 0.5f * fine);
    c = Scale(c, shade * L.light);
    // The beach.
    const float sand = 1.0f - Smooth(0.8f, 4.5f, shore);
    c = Mix(c, Mix(FromHex(0xEADCA8), L.low, country == 6 ? 0.5f : 0.15f), 0.75f * sand);
    c.a = 1;
    return c;
}

// A landmark icon, drawn into the land picture with its own little shadow.
void DrawLandmark(Image& img, int country, Vec2 at) {
    const LandLook& L = kLand[size_t(country)];
    const Rgba shadow{0, 0, 0, 0.35f};
    auto fill = [&](auto dist, Rgba colour, Vec2 offset = {0, 0}) {
        FillShape(
            img,
            [&](float x, float y) {
                return dist(Vec2{x, y} - at - offset);
            },
            [&](float, float y, float d) {
                Rgba c = colour;
                if (c.a >= 1.0f) {
                    c = Mix(c, Scale(c, 0.7f), Clamp01((y - at.y + 10) / 22));
                    c = Mix(c, kInk, 0.7f * Clamp01(1 + d));
                }
                return c;
            },
            int(at.x) - 20, int(at.y) - 24, int(at.x) + 22, int(at.y) + 20);
    };
    switch (country) {
    case 0: // three cedars
        for (float dx : {-9.0f, 0.0f, 9.0f}) {
            const float h = dx == 0 ? 18.0f : 14.0f;
            auto tree = [h, dx](Vec2 p) {
                p = p - Vec2{dx, 0};
                const float crown = SdPolygon(p, {{0, -h}, {8, 2}, {-8, 2}});
                return std::min(crown, SdBox(p - Vec2{0, 5}, {1.5f, 4}));
            };
            fill(tree, shadow, {2, 2});
            fill(tree, Mix(L.detail, FromHex(0x3E7A36), 0.5f));
        }
        break;
    case 1: { // a ziggurat
        auto zig = [](Vec2 p) {
            float d = SdBox(p - Vec2{0, 6}, {15, 4});
            d = std::min(d, SdBox(p - Vec2{0, -1}, {11, 4}));
            d = std::min(d, SdBox(p - Vec2{0, -8}, {7, 4}));
            return std::min(d, SdBox(p - Vec2{0, -14}, {3, 3}));
        };
        fill(zig, shadow, {2, 2});
        fill(zig, FromHex(0xD8B266));
        fill([](Vec2 p) { return SdBox(p - Vec2{0, -1}, {2, 11}); }, Mix(L.detail, FromHex(0x4A7CE0), 0.5f));
        break;
    }
    case 2: { // pyramids
        auto pyramids = [](Vec2 p) {
            const float a = SdPolygon(p, {{-4, -16}, {10, 8}, {-18, 8}});
            return std::min(a, SdPolygon(p, {{10, -9}, {20, 8}, {0, 8}}));
        };
        fill(pyramids, shadow, {2, 2});
        fill(pyramids, FromHex(0xF2D692));
        fill([](Vec2 p) { return SdPolygon(p, {{-4, -16}, {10, 8}, {-4, 8}}); }, FromHex(0xC99A52));
        break;
    }
    case 3: { // the round harbour with its island
        auto ring = [](Vec2 p) { return std::fabs(SdCircle(p, 11)) - 2.5f; };
        fill([](Vec2 p) { return SdCircle(p, 9); }, FromHex(0x2E7EA6));
        fill(ring, FromHex(0xE8D2A8));
        fill([](Vec2 p) { return SdCircle(p, 3.5f); }, FromHex(0xE8D2A8));
        fill([](Vec2 p) { return SdBox(p - Vec2{0, 12}, {2.5f, 3}); }, FromHex(0x2E7EA6));
        break;
    }
    case 4: { // an arch
        auto arch = [](Vec2 p) {
            const float block = SdBox(p - Vec2{0, -2}, {14, 12});
            const float opening = std::min(SdBox(p - Vec2{0, 5}, {6, 6}), SdCircle(p - Vec2{0, -1}, 6));
            return std::max(block, -opening);
        };
        fill(arch, shadow, {2, 2});
        fill(arch, FromHex(0xE6E0D4));
        fill([](Vec2 p) { return SdBox(p - Vec2{0, -13}, {15, 2}); }, L.accent);
        break;
    }
    case 5: { // a temple
        auto temple = [](Vec2 p) {
            float d = SdPolygon(p, {{0, -15}, {16, -7}, {-16, -7}});
            d = std::min(d, SdBox(p - Vec2{0, 9}, {15, 2}));
            for (float cx : {-11.0f, -4.0f, 3.0f, 10.0f}) {
                d = std::min(d, SdBox(p - Vec2{cx + 0.5f, 1}, {1.8f, 7}));
            }
            return d;
        };
        fill(temple, shadow, {2, 2});
        fill(temple, FromHex(0xF6F4EE));
        break;
    }
    default: { // walls and a tower
        auto walls = [](Vec2 p) {
            float d = SdBox(p - Vec2{0, 4}, {14, 6});
            d = std::min(d, SdBox(p - Vec2{0, -6}, {4, 10}));
            for (float cx : {-12.0f, -6.0f, 6.0f, 12.0f}) {
                d = std::min(d, SdBox(p - Vec2{cx, -3}, {1.5f, 1.5f}));
            }
            return d;
        };
        fill(walls, shadow, {2, 2});
        fill(walls, FromHex(0xB08A62));
        fill([](Vec2 p) { return SdBox(p - Vec2{0, -8}, {1.2f, 2}); }, FromHex(0xFFD27A));
        break;
    }
    }
}

const std::array<Vec2, 7> kLandmarks = {{
    {58, 420},
    {250, 168},
    {262, 476},
    {364, 190},
    {478, 462},
    {538, 96},
    {618, 300},
}};

// A gilt frame line along a rectangle's inside.
void GiltFrame(Image& img, int x0, int y0, int x1, int y1, float width) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = float(std::min({x - x0, y - y0, x1 - 1 - x, y1 - 1 - y}));
            if (d >= width + 1.0f) {
                continue;
            }
            const float across = d / width;
            const float lightBand = 0.5f + 0.5f * std::cos((across - 0.5f) * kPi * 1.6f);
            Rgba c = Mix(kGoldDark, Mix(kGold, kGoldLight, lightBand * 0.7f), Clamp01(lightBand + 0.1f));
            if (d >= width) {
                c = Mix(kInk, {0, 0, 0, 1}, 0.3f);
                c.a = 0.6f;
            }
            img.Blend(x, y, c, 1.0f);
        }
    }
}

// The side panel: deep lapis under a gilt frame, a compass rose below the texts.
void DrawPanel(Image& img) {
    const int x0 = kMapPanelX;
    for (int y = 0; y < H; ++y) {
        for (int x = x0; x < W; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float t = py / float(H);
            Rgba c = Mix(FromHex(0x22305C), FromHex(0x0F1731), Smooth(0.0f, 1.0f, t));
            const float marble = Fbm(px / 60.0f, py / 40.0f, 71, 4);
            const float vein =
                std::pow(1.0f - std::fabs(std::sin((px * 0.02f + py * 0.012f + 4 * marble) * kPi)), 6.0f);
            c = Mix(c, FromHex(0x3D5FA8), 0.2f * vein + 0.1f * marble);
            c.a = 1;
            img.Blend(x, y, c, 1);
        }
    }
    // The window of the level texts: a darker sunken field with a thin gilt line.
    const int wx0 = 648, wx1 = 792, wy0 = H - 474, wy1 = H - 312;
    for (int y = wy0; y < wy1; ++y) {
        for (int x = wx0; x < wx1; ++x) {
            const float d = float(std::min({x - wx0, y - wy0, wx1 - 1 - x, wy1 - 1 - y}));
            Rgba c = Mix(FromHex(0x060A18), FromHex(0x0B1230), Clamp01(d / 10.0f));
            c.a = 0.75f;
            img.Blend(x, y, c, 1);
            if (d < 1.0f) {
                img.Blend(x, y, kGold, 0.6f);
            }
        }
    }
    // Rules under the cycle caption and above the buttons.
    for (int yr : {66, 472}) {
        for (int x = x0 + 18; x < W - 18; ++x) {
            const float f = Smooth(float(x0 + 18), float(x0 + 48), float(x)) *
                            Smooth(float(W - 18), float(W - 48), float(x));
            img.Blend(x, yr, kGoldDark, 0.8f * f);
            img.Blend(x, yr + 1, kGold, 0.9f * f);
        }
    }
    // A compass rose.
    const Vec2 rose{720, 390};
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * kPi / 4.0f;
        const float len = k % 2 == 0 ? 44.0f : 26.0f;
        const Vec2 tip = rose + Vec2{std::sin(a), -std::cos(a)} * len;
        const Vec2 side = Vec2{std::cos(a), std::sin(a)} * (k % 2 == 0 ? 7.0f : 5.0f);
        for (int half = 0; half < 2; ++half) {
            std::vector<Vec2> tri = {rose, tip, rose + (half ? side : side * -1.0f)};
            FillShape(
                img,
                [&](float x, float y) {
                    return SdPolygon({x, y}, tri);
                },
                [&](float, float, float) {
                    Rgba c = half ? kGold : kGoldDark;
                    c.a = k % 2 == 0 ? 0.85f : 0.6f;
                    return c;
                },
                int(rose.x) - 50, int(rose.y) - 50, int(rose.x) + 50, int(rose.y) + 50);
        }
    }
    FillShape(
        img,
        [&](float x, float y) {
            return std::fabs(SdCircle(Vec2{x, y} - rose, 30)) - 1.0f;
        },
        [](float, float, float) {
            return Rgba{kGold.r, kGold.g, kGold.b, 0.5f};
        },
        int(rose.x) - 40, int(rose.y) - 40, int(rose.x) + 40, int(rose.y) + 40);
    GiltFrame(img, x0, 0, W, H, 6.0f);
}

Image MapEarth() {
    const Geography& g = Geo();
    Image img(W, H);
    // Heights first, so the hills can be lit from the north-west.
    std::vector<float> height(size_t(W) * H, 0.0f);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < kMapPanelX; ++x) {
            const size_t i = size_t(y) * W + x;
            if (g.land[i]) {
                height[i] = Elevation(g.owner[i], x + 0.5f, y + 0.5f, g.distance[i]);
            }
        }
    }
    auto heightAt = [&](int x, int y) {
        x = std::clamp(x, 0, kMapPanelX - 1);
        y = std::clamp(y, 0, H - 1);
        return height[size_t(y) * W + x];
    };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < kMapPanelX; ++x) {
            const size_t i = size_t(y) * W + x;
            const float px = x + 0.5f, py = y + 0.5f;
            const float shore = g.distance[i];
            if (g.land[i]) {
                const int country = g.owner[i];
                const float gx = heightAt(x + 1, y) - heightAt(x - 1, y);
                const float gy = heightAt(x, y + 1) - heightAt(x, y - 1);
                const float shade = std::clamp(1.0f - 9.0f * (gx + gy) * 0.5f, 0.6f, 1.35f);
                Rgba c = LandPixel(country, px, py, shore, height[i], shade);
                // Borders: a dotted darker line where the owner changes.
                bool border = false;
                for (int dy = -1; dy <= 1 && !border; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= kMapPanelX || ny >= H) {
                            continue;
                        }
                        const size_t j = size_t(ny) * W + nx;
                        if (g.land[j] && g.owner[j] != country) {
                            border = true;
                            break;
                        }
                    }
                }
                if (border && shore > 3.0f && std::fmod(px + py, 7.0f) < 4.0f) {
                    c = Mix(c, FromHex(0x3A1E10), 0.55f);
                }
                // The shore line.
                c = Mix(c, FromHex(0x3E2E1E), 0.65f * (1.0f - Smooth(0.0f, 1.4f, shore)));
                // Edges of the map fade into shadow.
                const float edge = std::min({px, py, float(kMapPanelX) - px, float(H) - py});
                c = Scale(c, 0.72f + 0.28f * Smooth(0.0f, 40.0f, edge));
                c.a = 1;
                img.Blend(x, y, Clamped(c), 1);
            } else {
                // The sea shows through: shallows near the shore, foam, and a faint ripple line.
                const float shallow = 1.0f - Smooth(0.0f, 16.0f, shore);
                Rgba c = FromHex(0x8FE0D6);
                c.a = 0.42f * shallow * shallow;
                img.Blend(x, y, c, 1);
                const float foamGate = Fbm(px / 6.0f, py / 6.0f, 313, 2);
                const float foam =
                    (1.0f - Smooth(0.6f, 1.2f, std::fabs(shore - 2.6f))) * Smooth(0.35f, 0.6f, foamGate);
                img.Blend(x, y, Rgba{1, 1, 1, 0.55f}, foam);
                const float ripple = 1.0f - Smooth(0.3f, 0.9f, std::fabs(shore - 9.0f));
                img.Blend(x, y, Rgba{0.85f, 0.97f, 1.0f, 0.16f}, ripple * Smooth(0.45f, 0.65f, foamGate));
            }
        }
    }
    // Rivers over the land.
    for (size_t r = 0; r < Rivers().size(); ++r) {
        const std::vector<Vec2>& river = Rivers()[r];
        const Rgba water = r == 2 ? FromHex(0x3A9FB0) : FromHex(0x3C74C8);
        FillShape(
            img,
            [&](float x, float y) {
                const float along = Clamp01((y - 0.0f) / 600.0f);
                (void)along;
                return PolylineDistance({x, y}, river) - 1.3f;
            },
            [&](float, float, float d) {
                Rgba c = Mix(water, FromHex(0xBFEFFF), 0.25f * Clamp01(-d));
                c.a = 0.9f;
                return c;
            });
    }
    for (int c = 0; c < 7; ++c) {
        DrawLandmark(img, c, kLandmarks[size_t(c)]);
    }
    GiltFrame(img, 0, 0, kMapPanelX, H, 5.0f);
    DrawPanel(img);
    return img;
}

// The sea under everything: shallow turquoise near the shores, deep blue in the middle.
Image MapSea() {
    const Geography& g = Geo();
    Image img(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const size_t i = size_t(y) * W + x;
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = g.land[i] ? 0.0f : g.distance[i];
            const float n = Fbm(px / 80.0f, py / 80.0f, 707, 4);
            Rgba c = Mix(FromHex(0x2C93A8), FromHex(0x1B6396), Smooth(0.0f, 26.0f, d));
            c = Mix(c, FromHex(0x123E78), Smooth(20.0f, 75.0f, d));
            c = Mix(c, FromHex(0x0B2654), Smooth(60.0f, 150.0f, d));
            c = Scale(c, 0.9f + 0.2f * n);
            // Morning light from the north-west.
            c = Scale(c, 1.05f - 0.15f * ((px + py) / float(W + H)));
            c.a = 1;
            img.Blend(x, y, Clamped(c), 1);
        }
    }
    return img;
}

// Caustic light on the water, added three times with different shifts: a dark tile with a
// faint bright network. Tiles seamlessly.
Image MapWater() {
    const int size = 256;
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / float(size) * 6.0f, v = (y + 0.5f) / float(size) * 6.0f;
            const float a = Fbm(u, v, 901, 3, 6);
            const float b = Fbm(u + 2.3f, v + 1.7f, 907, 3, 6);
            const float lines = std::pow(1.0f - std::fabs(a - b) * 2.0f, 14.0f);
            const float glint = std::pow(1.0f - std::fabs(a * 2.0f - 1.0f), 20.0f);
            const float k = 0.16f * lines + 0.06f * glint;
            img.Blend(x, y, Rgba{0.55f * k, 0.85f * k, 1.0f * k, 1.0f}, 1);
        }
    }
    return img;
}

// A ripple ring.
Image Volna() {
    const int size = 64;
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = Length({x + 0.5f - 32.0f, y + 0.5f - 32.0f});
            const float ring = std::exp(-std::pow((r - 24.0f) / 2.6f, 2.0f));
            const float inner = 0.35f * std::exp(-std::pow((r - 17.0f) / 2.0f, 2.0f));
            img.Blend(x, y, Rgba{0.9f, 0.98f, 1.0f, Clamp01((ring + inner) * 0.85f)}, 1);
        }
    }
    return img;
}

// ---------------------------------------------------------------------------------------------
// Markers, flag, plates

// A round gem in a gold setting, centred in a 32-pixel cell of the atlas.
void DrawGem(Image& img, Vec2 centre, float radius, Rgba gem, bool crown) {
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - centre - Vec2{0.8f, 1.2f}, radius + 1.5f);
        },
        [](float, float, float d) {
            return Rgba{0, 0, 0, 0.45f * Clamp01(-d / 2)};
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - centre, radius + 1.5f);
        },
        [&](float x, float y, float) {
            const float light = Clamp01(0.5f - ((y - centre.y) + (x - centre.x) * 0.5f) / (2 * radius));
            return Mix(kGoldDark, kGoldLight, light);
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - centre, radius - 0.5f);
        },
        [&](float x, float y, float d) {
            const Vec2 q = Vec2{x, y} - centre;
            const float depth = Clamp01(Length(q - Vec2{-radius * 0.3f, -radius * 0.35f}) / (radius * 1.3f));
            Rgba c = Mix(Mix(gem, {1, 1, 1, 1}, 0.45f), Scale(gem, 0.45f), depth);
            c = Mix(c, Scale(gem, 0.35f), 0.5f * Clamp01(1 + d / 1.5f));
            c.a = 1;
            return Clamped(c);
        });
    // The highlight.
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - centre - Vec2{-radius * 0.35f, -radius * 0.4f}, radius * 0.28f);
        },
        [](float, float, float d) {
            return Rgba{1, 1, 1, 0.75f * Clamp01(-d)};
        });
    if (crown) {
        const std::vector<Vec2> star = StarPolygon(5, radius * 0.55f, radius * 0.24f);
        FillShape(
            img,
            [&](float x, float y) {
                return SdPolygon(Vec2{x, y} - centre - Vec2{0, 0.5f}, star);
            },
            [](float, float, float) {
                return Rgba{1.0f, 0.95f, 0.75f, 0.9f};
            });
    }
}

// A glowing ring in a cell.
void DrawRing(Image& img, Vec2 centre, float radius, Rgba colour, float width, float glow) {
    for (int y = int(centre.y) - 16; y < int(centre.y) + 16; ++y) {
        for (int x = int(centre.x) - 16; x < int(centre.x) + 16; ++x) {
            const float r = Length({x + 0.5f - centre.x, y + 0.5f - centre.y});
            const float ring = std::exp(-std::pow((r - radius) / width, 2.0f));
            const float halo = glow * std::exp(-r / 7.0f) * 0.6f;
            img.Blend(x, y, Rgba{colour.r, colour.g, colour.b, Clamp01(ring + halo)}, 1);
        }
    }
}

Image WayPoints() {
    Image img(256, 128);
    for (int c = 0; c < 7; ++c) {
        const float cx = float((7 - c) * 32) + 16.0f;
        DrawGem(img, {cx, 96 + 16}, 10.0f, GemColour(c), true); // first level, lower row (v 0..0.25)
        DrawGem(img, {cx, 64 + 16}, 8.5f, GemColour(c), false); // other levels
    }
    // Current level: a white-gold ring around a bright core.
    DrawRing(img, {224 + 16, 32 + 16}, 11.0f, FromHex(0xFFF4D0), 1.8f, 0.0f);
    DrawGem(img, {224 + 16, 32 + 16}, 7.0f, FromHex(0xFFE9A0), false);
    // Furthest level reached: an amber ring with a glow.
    DrawRing(img, {192 + 16, 32 + 16}, 12.0f, FromHex(0xFFB547), 2.2f, 0.6f);
    // The furthest level's flash: a soft white-gold burst.
    DrawRing(img, {224 + 16, 0 + 16}, 9.0f, FromHex(0xFFF8E0), 3.5f, 1.0f);
    return img;
}

// The player's pennant on a pole; the pole's foot is 12 pixels in from the left and bottom.
Image MapFlag() {
    const int w = 44, h = 60;
    Image img(w, h);
    const float footX = 12.0f, footY = float(h) - 12.0f;
    // The pole.
    FillShape(
        img,
        [&](float x, float y) {
            return SdSegment({x, y}, {footX, footY}, {footX, 6}) - 1.4f;
        },
        [&](float x, float, float) {
            return Mix(FromHex(0x5A3A1A), FromHex(0xC89A5A), Clamp01((x - footX + 1.5f) / 3));
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdCircle(Vec2{x, y} - Vec2{footX, 5}, 2.6f);
        },
        [](float, float, float) { return kGoldLight; });
    // The pennant: swallow-tailed, waving.
    auto pennant = [&](Vec2 p) {
        const float u = (p.x - footX) / 28.0f;
        const float wave = std::sin(u * 5.0f) * 2.5f * u;
        const float top = 8.0f + wave, bottom = 26.0f + wave - 3.0f * u;
        const float notch = u > 0.72f ? (u - 0.72f) * 28.0f : 0.0f;
        const float mid = (top + bottom) / 2;
        float d = std::max({footX + 1 - p.x, p.x - (footX + 28), top - p.y, p.y - bottom});
        d = std::max(d, notch - std::fabs(p.y - mid));
        return d;
    };
    FillShape(
        img,
        [&](float x, float y) {
            return pennant({x, y});
        },
        [&](float x, float y, float d) {
            const float u = (x - footX) / 28.0f;
            const float shade = 0.85f + 0.15f * std::cos(u * 5.0f);
            Rgba c = Scale(FromHex(0xC0282E), shade);
            if (-d < 1.8f) {
                c = Mix(kGold, kGoldLight, 0.4f);
            }
            (void)y;
            c.a = 1;
            return c;
        });
    // A gold wind on the pennant.
    FillShape(
        img,
        [&](float x, float y) {
            const Vec2 p{x, y};
            const float a = std::fabs(SdCircle(p - Vec2{footX + 10, 17}, 4.5f)) - 1.0f;
            return std::min(a, SdSegment(p, {footX + 14, 13}, {footX + 22, 13}) - 1.0f);
        },
        [](float, float, float) { return FromHex(0xFFD866); });
    return img;
}

// Name plates: one row of 32 pixels per country, the plate fitted to the name.
Image Plates(bool on) {
    Image img(128, 256);
    const FontStyle style{"",
                          "DejaVuSerif-Bold.ttf",
                          15,
                          on ? FromHex(0xFFF8E6) : FromHex(0xC8C4BA),
                          on ? FromHex(0xF4D58A) : FromHex(0x9A968E),
                          1.5f,
                          {0.12f, 0.07f, 0.03f, 0.9f},
                          0,
                          {},
                          1,
                          1,
                          1,
                          0.5f};
    for (int c = 0; c < 7; ++c) {
        const Image name = RenderTextLine(style, CountryName(c + 1));
        const float top = float(c * 32);
        const float half = std::min(62.0f, float(name.Width()) / 2.0f + 10.0f);
        const Vec2 centre{64, top + 16};
        const Rgba body = on ? Mix(kLand[size_t(c)].accent, FromHex(0x101830), 0.45f) : FromHex(0x4A4842);
        FillShape(
            img,
            [&](float x, float y) {
                return SdBox(Vec2{x, y} - centre - Vec2{1, 1.5f}, {half, 11}, 6);
            },
            [](float, float, float d) {
                return Rgba{0, 0, 0, 0.4f * Clamp01(-d / 2)};
            });
        FillShape(
            img,
            [&](float x, float y) {
                return SdBox(Vec2{x, y} - centre, {half, 11}, 6);
            },
            [&](float, float y, float d) {
                const float t = Clamp01((y - top - 5) / 22);
                Rgba c = -d < 2.0f
                             ? Mix(on ? kGoldLight : FromHex(0xB0ACA2), on ? kGoldDark : FromHex(0x5A5852), t)
                             : Mix(Scale(body, 1.25f), Scale(body, 0.7f), t);
                c.a = on ? 1.0f : 0.85f;
                return Clamped(c);
            });
        img.Draw(name, int(64 - name.Width() / 2), int(top + 16 - name.Height() / 2));
    }
    return img;
}

// A soft glow with rays, for the artefact under the pointer.
Image ArtLight() {
    const int size = 256;
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - 128.0f, dy = y + 0.5f - 128.0f;
            const float r = Length({dx, dy}) / 128.0f;
            const float a = std::atan2(dy, dx);
            const float rays =
                std::pow(0.5f + 0.5f * std::cos(a * 7.0f), 6.0f) * (1.0f - Smooth(0.1f, 1.0f, r));
            const float core = std::pow(Clamp01(1.0f - r), 3.0f);
            const float k = Clamp01(0.8f * core + 0.45f * rays);
            img.Blend(x, y, Rgba{1.0f, 0.92f, 0.7f, k}, 1);
        }
    }
    return img;
}

// The artefact fragment the map shows (11 frames): a shard of a gilt shield with a gem, a light
// sweeping over it from frame 0 to 10.
Image Shtuka(int frame) {
    const int size = 128;
    Image img(size, size);
    // The outline the map's pointer test uses, in this picture's pixels.
    const std::vector<Vec2> shard = {{73, 91}, {91, 46}, {68, 25}, {39, 32}, {32, 62}};
    std::vector<Vec2> inset;
    const Vec2 centre{60, 52};
    for (const Vec2& p : shard) {
        inset.push_back(centre + (p - centre) * 0.98f);
    }
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon(Vec2{x, y} - Vec2{2, 3}, inset) - 2.0f;
        },
        [](float, float, float d) {
            return Rgba{0, 0, 0, 0.5f * Clamp01(-d / 4)};
        });
    const float sweep = -30.0f + float(frame) * 13.0f;
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, inset);
        },
        [&](float x, float y, float d) {
            const float inside = -d;
            const Vec2 q = Vec2{x, y} - centre;
            // Bevelled rim, engraved rings and a worn surface.
            Rgba c = Mix(FromHex(0x9C6A24), FromHex(0xE8C36A), Clamp01(0.55f - (q.x + q.y) / 90.0f));
            if (inside < 4.0f) {
                c = Mix(kGoldLight, kGoldDark, Clamp01((q.x + q.y) / 60.0f + 0.5f));
            }
            const float ring = std::fabs(std::fmod(Length(q - Vec2{-8, 6}), 9.0f) - 4.5f);
            c = Mix(c, FromHex(0x6A4414),
                    0.35f * (1.0f - Smooth(0.4f, 1.2f, ring)) * Smooth(4.0f, 6.0f, inside));
            c = Scale(c, 0.9f + 0.2f * Fbm(x / 6.0f, y / 6.0f, 123, 2));
            // The light passing over it.
            const float band = std::exp(-std::pow((x + y * 0.6f - 60.0f - sweep) / 7.0f, 2.0f));
            c = Mix(c, FromHex(0xFFFBE8), 0.6f * band);
            c.a = 1;
            return Clamped(c);
        });
    // The gem in the middle.
    DrawGem(img, {62, 58}, 8.0f, FromHex(0x2FB0C8), false);
    const float sparkle = std::exp(-std::pow((float(frame) - 6.0f) / 1.6f, 2.0f));
    if (sparkle > 0.05f) {
        for (int y = 40; y < 76; ++y) {
            for (int x = 44; x < 80; ++x) {
                const float dx = x + 0.5f - 58.0f, dy = y + 0.5f - 54.0f;
                const float star = std::exp(-std::fabs(dx) / 1.2f) * std::exp(-std::fabs(dy) / 8.0f) +
                                   std::exp(-std::fabs(dy) / 1.2f) * std::exp(-std::fabs(dx) / 8.0f);
                img.Add(x, y, Rgba{1, 1, 0.9f, 1}, Clamp01(star * sparkle));
            }
        }
    }
    return img;
}

// Bonus icons for the level tooltip, cut from the chip atlas's pick-ups and halved: lightning,
// time, swap, bomb, life at 20 pixels each in the top row.
Image LittleBonus() {
    const Image atlas = RenderSquaresAtlas();
    Image img(128, 32);
    const int cells[5] = {16, 17, 18, 19, 22};
    for (int slot = 0; slot < 5; ++slot) {
        const int cx = (cells[slot] % 6) * 40, cy = (cells[slot] / 6) * 40;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                Rgba sum{};
                for (int k = 0; k < 4; ++k) {
                    const Rgba& p = atlas.At(cx + 2 * x + (k & 1), cy + 2 * y + (k >> 1));
                    sum.r += p.r / 4, sum.g += p.g / 4, sum.b += p.b / 4, sum.a += p.a / 4;
                }
                img.At(slot * 20 + x, y) = sum;
            }
        }
    }
    return img;
}

// A ring of sparks turning round the furthest level: 8 frames of 64 pixels in a row.
Image MaxLevelSheet() {
    Image img(512, 64);
    for (int f = 0; f < 8; ++f) {
        const Vec2 centre{float(f * 64) + 32.0f, 32.0f};
        const float turn = float(f) / 8.0f * 2.0f * kPi / 6.0f;
        for (int y = 0; y < 64; ++y) {
            for (int x = f * 64; x < f * 64 + 64; ++x) {
                const Vec2 q{x + 0.5f - centre.x, y + 0.5f - centre.y};
                const float r = Length(q);
                const float a = std::atan2(q.y, q.x) - turn;
                const float sparks = std::pow(0.5f + 0.5f * std::cos(a * 6.0f), 10.0f);
                const float ring = std::exp(-std::pow((r - 20.0f) / 2.2f, 2.0f));
                const float k = Clamp01(ring * (0.25f + 0.9f * sparks));
                img.Blend(x, y, Rgba{1.0f, 0.86f, 0.5f, k}, 1);
            }
        }
    }
    return img;
}

Image SeaName() {
    const FontStyle style{"",
                          "DejaVuSerif-Italic.ttf",
                          22,
                          FromHex(0xE8F6FF),
                          FromHex(0xB8DDF0),
                          1.2f,
                          {0.03f, 0.12f, 0.25f, 0.7f},
                          6.0f,
                          {0.6f, 0.85f, 1.0f, 0.25f},
                          0,
                          0,
                          0,
                          0};
    const Image text = RenderTextLine(style, "Sea of Seven Shores");
    Image img(256, 48);
    img.Draw(text, (256 - text.Width()) / 2, (48 - text.Height()) / 2);
    return img;
}

Image Title() {
    const FontStyle style{"",
                          "DejaVuSerif-Bold.ttf",
                          58,
                          FromHex(0xFFFBEA),
                          FromHex(0xF0B848),
                          3.0f,
                          {0.16f, 0.06f, 0.02f, 0.95f},
                          10.0f,
                          {1.0f, 0.7f, 0.3f, 0.5f},
                          3,
                          4,
                          3,
                          0.55f};
    const Image text = RenderTextLine(style, "Zephyra");
    Image img(320, 96);
    img.Draw(text, (320 - text.Width()) / 2, (96 - text.Height()) / 2);
    return img;
}

struct MapPicture {
    std::string id;   // texture id, or "" for a picture the map loads by path
    std::string path; // as the data writes it
    std::function<Image()> paint;
};

const std::vector<MapPicture>& MapPictures() {
    static const std::vector<MapPicture> pictures = [] {
        std::vector<MapPicture> v = {
            {"MapSea", "map\\sea.jpg", MapSea},
            {"MAP_EARTH", "map\\earth.png", MapEarth},
            {"MAP_WATER", "map\\water.png", MapWater},
            {"VOLNA", "map\\wave.png", Volna},
            {"SEA_NAME", "map\\sea_name.png", SeaName},
            {"ZEPHYRA", "map\\title.png", Title},
            {"WayPoints", "map\\waypoints.png", WayPoints},
            {"MapFlag", "map\\flag.png", MapFlag},
            {"MapCountry", "map\\plates_on.png", [] { return Plates(true); }},
            {"MapCountryOff", "map\\plates_off.png", [] { return Plates(false); }},
            {"ArtLight", "map\\art_light.png", ArtLight},
            {"LITTLE_BONUS", "map\\little_bonus.png", LittleBonus},
            {"MapMaxLevelSheet", "map\\max_level.png", MaxLevelSheet},
        };
        for (int i = 0; i < 11; ++i) {
            char path[64];
            std::snprintf(path, sizeof path, "map\\shtuka\\shtuka%04d.png", 10 * i);
            v.push_back({"", path, [i] { return Shtuka(i); }});
        }
        return v;
    }();
    return pictures;
}

} // namespace

int MapCountryAt(int x, int y) {
    if (x < 0 || y < 0 || x >= W || y >= H) {
        return kNoCountry;
    }
    const Geography& g = Geo();
    const size_t i = size_t(y) * W + size_t(x);
    return g.land[i] ? g.owner[i] : kNoCountry;
}

float MapCoastDistance(int x, int y) {
    x = std::clamp(x, 0, W - 1);
    y = std::clamp(y, 0, H - 1);
    return Geo().distance[size_t(y) * W + size_t(x)];
}

std::vector<Vec2> MapMarkers(int country) {
    if (country < 0 || country >= 7) {
        return {};
    }
    return Geo().markers[size_t(country)];
}

Vec2 MapPlatePlace(int country) {
    return country >= 0 && country < 7 ? kPlates[size_t(country)] : Vec2{};
}

std::string MapLevelMapText() {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    x << "<!-- The voyage: seven countries of fifteen levels round the Sea of Seven Shores. Level\n"
         "     markers at (x, y) in the map's 800 x 600 drawing space, y upward, on the shore of their\n"
         "     country; size is the marker's size in units (the first level of a country is larger).\n"
         "     x_t, y_t move the country's name plate from its place above the first marker. -->\n";
    x << "<LevelMap>\n";
    for (int c = 0; c < 7; ++c) {
        const std::vector<Vec2> markers = MapMarkers(c);
        const int fx = int(std::lround(markers[0].x)), fy = H - int(std::lround(markers[0].y));
        const Vec2 plate = MapPlatePlace(c);
        const int xt = int(std::lround(plate.x)) - fx;
        const int yt = (H - int(std::lround(plate.y))) - fy - 16;
        x << "  <Stage name=\"" << CountryName(c + 1) << "\" x_t=\"" << xt << "\" y_t=\"" << yt << "\">\n";
        for (int l = 0; l < kMapLevels; ++l) {
            x << "    <Level name=\"" << CountryName(c + 1) << "_" << l + 1 << "\" x=\""
              << std::lround(markers[size_t(l)].x) << "\" y=\"" << H - std::lround(markers[size_t(l)].y)
              << "\" size=\"" << (l == 0 ? 32 : 24) << "\"/>\n";
        }
        x << "  </Stage>\n";
    }
    x << "</LevelMap>\n";
    return x.str();
}

std::vector<std::string> MapTextureIds() {
    std::vector<std::string> ids;
    for (const MapPicture& p : MapPictures()) {
        if (!p.id.empty()) {
            ids.push_back(p.id);
        }
    }
    return ids;
}

Image RenderMapTexture(const std::string& id) {
    for (const MapPicture& p : MapPictures()) {
        if (p.id == id || p.path == id) {
            return p.paint();
        }
    }
    throw std::runtime_error("no painter for map picture " + id);
}

void WriteMapArt(const std::string& gameDir) {
    for (const MapPicture& p : MapPictures()) {
        WriteImageByExtension(p.paint(), DiskPath(gameDir, "textures\\" + p.path));
    }
}

std::string MapResourceFileText() {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    x << "<!-- The travel map's pictures (tools/assetgen/MapArt.cpp; regenerate with\n"
         "     \"zephyra_assetgen - map-resource-file\"), uploaded while the map is shown. The map\n"
         "     loads its artefact frames, textures\\map\\shtuka\\, by path itself. -->\n";
    x << "<Resources>\n  <Textures2D>\n";
    for (const MapPicture& p : MapPictures()) {
        if (!p.id.empty()) {
            x << "    <texture2D id=\"" << p.id << "\" path=\"textures\\" << p.path
              << "\" group=\"Map\" upload=\"false\"/>\n";
        }
    }
    x << "  </Textures2D>\n  <Animations>\n";
    x << "    <animation id=\"MapMaxLevel\" texture=\"#MapMaxLevelSheet\">\n";
    x << "      <frames width=\"64\" height=\"64\" count=\"8\" first=\"0\" last=\"7\"/>\n";
    x << "      <playback play=\"true\" loop=\"true\" forward=\"true\" fps=\"12\"/>\n";
    x << "    </animation>\n";
    x << "  </Animations>\n</Resources>\n";
    return x.str();
}

} // namespace AssetGen
