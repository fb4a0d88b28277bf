// The menus' pictures: the sea-and-sky title scene, button states, the dialog panel, slider,
// check box, edit and list frames and the scroll arrows. One look for every screen: deep
// blue enamel with a warm gold rim, the colours of the title's dusk.
#include "Fonts.h"
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"
#include "Textures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace AssetGen {

namespace {

// Shared palette: the gold pair runs from light at the top of a frame to dark at the bottom, and
// the enamel pair holds the default body colours of Plate, so a change here recolours the buttons,
// frames and title rule together.
const Rgba kGold = FromHex(0xE8C36A);
const Rgba kGoldDark = FromHex(0x8A6420);
const Rgba kEnamelTop = FromHex(0x2F5C9E);
const Rgba kEnamelBottom = FromHex(0x122A5A);

// The painters scale and mix channels freely, so they pass their result through here last to bring
// each channel back into 0..1.
Rgba Clamped(Rgba c) {
    c.r = Clamp01(c.r), c.g = Clamp01(c.g), c.b = Clamp01(c.b), c.a = Clamp01(c.a);
    return c;
}

// The weights add up to 1, so white stays white and black stays black. Alpha passes through
// unchanged.
Rgba Grey(const Rgba& c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l, l, l, c.a};
}

enum class State { Normal, Active, Pressed, Deactive };

// A rounded plate with a gold rim, an enamel body shaded top to bottom and a glossy upper
// half. `body` tints the enamel. Under the pointer the plate lights up from inside and its rim
// shines; pressed, it sinks: its face moves down into the shadow it cast, darker, with the
// gloss gone and a shade under its upper rim.
Image Plate(int w, int h, float radius, State state, Rgba top = kEnamelTop, Rgba bottom = kEnamelBottom) {
    Image img(w, h);
    const float rim = 2.5f;
    const bool active = state == State::Active, pressed = state == State::Pressed;
    float lift = active ? 1.55f : (pressed ? 0.6f : 1.0f);
    Vec2 half{w / 2.0f - 3.0f, h / 2.0f - 3.0f};
    Vec2 centre{w / 2.0f, h / 2.0f + (pressed ? 2.0f : 0.0f)};
    // Soft shadow under the plate; a pressed plate rests on it.
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - Vec2{w / 2.0f, h / 2.0f} - Vec2{0, 1.5f}, half, radius);
        },
        [&](float, float, float d) {
            return Rgba{0, 0, 0, (pressed ? 0.2f : 0.45f) * Clamp01(-d / 3)};
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - centre, half, radius);
        },
        [&](float x, float y, float d) {
            float t = Clamp01((y - (centre.y - half.y)) / (2 * half.y));
            Rgba c;
            if (d > -rim) {
                // Gold rim, lit from above; it shines under the pointer and dims when pressed.
                c = Mix(kGold, kGoldDark, t * 0.8f);
                c = Mix(c, FromHex(0xFFF2C0),
                        (active ? 0.9f : 0.5f) * Smooth(-rim, -rim * 0.5f, -d) * (1 - t));
                if (active)
                    c = Mix(c, FromHex(0xFFF6D8), 0.45f);
                if (pressed)
                    c = Scale(c, 0.75f);
            } else {
                c = Mix(top, bottom, t);
                float grain = Fbm(x / 9.0f, y / 9.0f, 77, 2);
                c = Scale(c, lift * (0.92f + 0.16f * grain));
                // Gloss over the upper half, fading at the middle.
                c = Mix(c, FromHex(0xFFFFFF),
                        (active ? 0.3f : 0.22f) * Smooth(0.55f, 0.05f, t) * (pressed ? 0.0f : 1.0f));
                // Inner shade along the rim; a pressed plate is shaded deeper under its top edge.
                c = Scale(c, 0.8f + 0.2f * Smooth(-rim - 1, -rim - 6, d));
                if (pressed)
                    c = Scale(c, 0.55f + 0.45f * Smooth(0.0f, 0.35f, t));
            }
            if (state == State::Deactive)
                c = Scale(Grey(c), 0.7f);
            c.a = state == State::Deactive ? 0.8f : 1.0f;
            return Clamped(c);
        });
    if (active) {
        // A warm light inside the rim that fills the face.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = SdBox(Vec2{x + 0.5f, y + 0.5f} - centre, half, radius);
                if (d < -rim)
                    img.Add(x, y, FromHex(0xFFD890), 0.3f * std::exp((d + rim) / 5.0f));
            }
    }
    return img;
}

// A nine-part window: translucent night-blue glass, a double gold frame and corner studs.
Image DialogPanel(int w, int h) {
    Image img(w, h);
    Vec2 centre{w / 2.0f, h / 2.0f};
    Vec2 half{w / 2.0f - 6, h / 2.0f - 6};
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - centre - Vec2{0, 3}, half, 16);
        },
        [&](float, float, float d) {
            return Rgba{0, 0, 0, 0.5f * Clamp01(-d / 6)};
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - centre, half, 16);
        },
        [&](float x, float y, float d) {
            float t = y / h;
            Rgba c = Mix(FromHex(0x1C3A6E, 0.97f), FromHex(0x0A1634, 0.98f), t);
            float swirl = Fbm(x / 60.0f, y / 60.0f, 5, 3);
            c = Mix(c, FromHex(0x2A5A90, 0.97f), 0.25f * swirl);
            // Each gold line is a rising step times a falling one. The outer is full from 4 to 6
            // px inside the edge and gone at 8; the inner begins at 10 and is full from 11.5 to
            // 12.5, so a strip of glass shows between them.
            float outer = Smooth(-1, -4, d) * (1 - Smooth(-6, -8, d));
            float inner = Smooth(-10, -11.5f, d) * (1 - Smooth(-12.5f, -14, d));
            Rgba gold = Mix(kGold, kGoldDark, t * 0.7f);
            c = Mix(c, gold, std::max(outer, 0.8f * inner));
            // The glass is slightly translucent, so alpha is raised where a line runs; otherwise
            // the gold would let the scene behind show through.
            c.a = std::max(c.a, std::max(outer, inner));
            return Clamped(c);
        });
    // One stud sits 22 px in from each corner. The positions follow w and h, so another panel size
    // needs no change here.
    for (Vec2 stud : {Vec2{22, 22}, Vec2{w - 22.0f, 22}, Vec2{22, h - 22.0f}, Vec2{w - 22.0f, h - 22.0f}}) {
        FillShape(
            img,
            [&](float x, float y) {
                return SdPolygon(Vec2{x, y} - stud, RegularPolygon(4, 7));
            },
            [&](float x, float y, float) {
                // Light falls from the upper left: the stud's centre gets 0.5, a point 3.5 px left
                // and 3.5 px up gets 1, and the opposite point gets 0.
                float l = Clamp01(0.5f - ((x - stud.x) + (y - stud.y)) / 14);
                return Mix(kGoldDark, FromHex(0xFFF0C0), l);
            });
    }
    return img;
}

// A sunken frame: dark glass inside a thin gold line, for edit and list boxes.
Image SunkenFrame(int w, int h) {
    Image img(w, h);
    Vec2 centre{w / 2.0f, h / 2.0f};
    // One pixel of margin is enough here, as this frame casts no outer shadow.
    Vec2 half{w / 2.0f - 1, h / 2.0f - 1};
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox(Vec2{x, y} - centre, half, 8);
        },
        [&](float, float y, float d) {
            Rgba c = Mix(FromHex(0x050C1E, 0.85f), FromHex(0x0E2040, 0.8f), y / h);
            // Shade under the top edge: the frame reads as set into the panel.
            c = Mix(c, FromHex(0x000000, 0.9f), 0.5f * Smooth(10, 0, y));
            // A hairline, full only from 1.5 to 2 px inside the edge and gone at 3. Alpha is
            // raised along it for the same reason as in DialogPanel.
            float line = Smooth(-0.5f, -1.5f, d) * (1 - Smooth(-2.0f, -3.0f, d));
            c = Mix(c, Mix(kGold, kGoldDark, y / h), line);
            c.a = std::max(c.a, line);
            return Clamped(c);
        });
    return img;
}

// The two pictures are not alternatives of one drawing: the unticked one is the whole box, the
// ticked one holds just the tick and its shadow with no box behind it. The box swaps the usual
// shading, dark above and lighter below, so it looks hollow.
Image CheckBoxPicture(bool tick) {
    const int s = 32;
    if (!tick)
        return Plate(s, s, 6, State::Normal, FromHex(0x0E1E40), FromHex(0x1C3A6E));
    Image img(s, s);
    std::vector<Vec2> mark = {{7, 16}, {11, 12}, {14, 16}, {24, 5}, {28, 9}, {14, 24}};
    FillShape(
        img,
        [&](float x, float y) {
            // Taking y - 1 moves the shape one pixel down, and subtracting 0.5 from the distance
            // grows the outline by half a pixel. The tick below uses the same growth, so the
            // shadow shows as an even edge.
            return SdPolygon({x, y - 1}, mark) - 0.5f;
        },
        [&](float, float, float) {
            return Rgba{0, 0, 0, 0.5f};
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, mark) - 0.5f;
        },
        [&](float, float y, float) { return Mix(FromHex(0xFFF4C8), kGold, y / s); });
    return img;
}

// The slider: a groove, the same groove filled with gold light, and a gem-like knob.
Image SliderGroove(bool filled) {
    // Both variants share size and outline, so the filled one covers the empty one exactly when
    // laid over it. The groove is 12 px high in a 20 px picture, so t runs from 0.2 to 0.8 inside
    // it, not from 0 to 1.
    const int w = 240, h = 20;
    Image img(w, h);
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox({x - w / 2.0f, y - h / 2.0f}, {w / 2.0f - 1, 6}, 6);
        },
        [&](float, float y, float d) {
            float t = y / h;
            Rgba c = filled ? Mix(FromHex(0xFFE7A0), FromHex(0xC88A28), t)
                            : Mix(FromHex(0x050C1E), FromHex(0x1A3260), t);
            float line = Smooth(-0.3f, -1.3f, d) * (1 - Smooth(-1.5f, -2.5f, d));
            c = Mix(c, kGoldDark, 0.8f * line);
            return Clamped(c);
        });
    return img;
}

Image SliderKnob() {
    const int w = 22, h = 30;
    Image img(w, h);
    std::vector<Vec2> shape = {{11, 1}, {20, 8}, {20, 22}, {11, 29}, {2, 22}, {2, 8}};
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y}, shape);
        },
        [&](float x, float y, float d) {
            // The light comes mostly from above and a little from the left, since x counts half.
            // On the middle line l is 1 at the top tip, 0.75 at the centre and about 0.11 at the
            // bottom tip.
            float l = Clamp01(0.75f - ((x - 11) * 0.5f + (y - 15)) / 22);
            Rgba c = Mix(kGoldDark, FromHex(0xFFF4CC), l);
            c = Mix(c, FromHex(0x5A3C10), Smooth(-1.5f, -0.2f, d));
            return Clamped(c);
        });
    return img;
}

// An upward arrow on a round plate; the down button draws it turned by 180 degrees.
Image ArrowButton(State state) {
    const int s = 40;
    Image img = Plate(s, s, 19, state);
    std::vector<Vec2> arrow = {{20, 10}, {31, 24}, {24, 24}, {24, 30}, {16, 30}, {16, 24}, {9, 24}};
    Rgba ink = state == State::Deactive ? FromHex(0x9A9A9A) : FromHex(0xFFF0C0);
    FillShape(
        img,
        [&](float x, float y) {
            return SdPolygon({x, y - (state == State::Pressed ? 2.0f : 0.0f)}, arrow);
        },
        [&](float, float y, float) { return Mix(ink, Scale(ink, 0.75f), y / s); });
    return img;
}

// ---- The main menu's scene: dusk over a calm sea, a far headland with a lighthouse, a
// ship under sail and the game's name above. Buttons stand in the middle of the sky.
Rgba SkyPixel(float x, float y) {
    // The horizon at 400 is repeated in SeaPixel and in MenuBackground's choice between the two,
    // and the headland's base relies on it as well; change them together.
    const float horizon = 400;
    float t = Clamp01(y / horizon);
    Rgba c = Mix(FromHex(0x0C1436), FromHex(0x2E3C7A), Smooth(0.0f, 0.55f, t));
    c = Mix(c, FromHex(0x9A5A7A), Smooth(0.45f, 0.85f, t));
    c = Mix(c, FromHex(0xF2A860), Smooth(0.75f, 1.0f, t));
    // The sun sits on the horizon, right of the buttons.
    float sun = Length({x - 620, (y - 396) * 1.2f});
    c = Mix(c, FromHex(0xFFC880), 0.55f * std::exp(-sun * sun / 9000.0f));
    // The disc is solid up to 32.5 and fades out at 34. Because y is stretched by 1.2 in the
    // distance, it is 34 px wide to each side but only about 28 px tall above its centre.
    c = Mix(c, FromHex(0xFFF0C8), Clamp01((34 - sun) / 1.5f));
    // Long clouds lit from below.
    float band = Fbm(x / 180.0f, y / 26.0f, 31, 4);
    // Clouds appear where the noise is high, and only between y = 60 and y = 380, fading at both
    // ends so they touch neither the picture's top nor the horizon.
    float cloud = Smooth(0.55f, 0.75f, band) * Smooth(60, 160, y) * (1 - Smooth(330, 380, y));
    Rgba lit = Mix(FromHex(0x3A2A5A), FromHex(0xF0A070), Smooth(120, 360, y));
    c = Mix(c, lit, 0.7f * cloud);
    // Hashing whole pixel coordinates with a fixed seed makes each star a single pixel that stays
    // put from run to run. Stars dim with height and vanish at y = 180, before the bright part of
    // the dusk.
    float star = HashFloat(static_cast<int>(x), static_cast<int>(y), 91);
    if (star > 0.9985f && y < 180)
        c = Mix(c, FromHex(0xFFFFFF), 0.8f * (1 - y / 180));
    return c;
}

// Expects y at or below the horizon, which MenuBackground ensures. The 0.05 added to depth then
// keeps the wave divisor above zero: freq goes from 18 at the horizon to about 0.86 at the bottom
// edge.
Rgba SeaPixel(float x, float y) {
    const float horizon = 400;
    float depth = (y - horizon) / (600 - horizon); // 0 at the horizon
    Rgba c = Mix(FromHex(0x3A3A6A), FromHex(0x081838), Smooth(0.0f, 1.0f, depth));
    // Waves: thin bright crests that widen towards the viewer.
    float freq = 0.9f / (0.05f + depth);
    float w = std::sin(y * freq * 0.25f + 4.0f * Fbm(x / (24 + 120 * depth), y / 6.0f, 57, 3));
    c = Mix(c, FromHex(0x5A70B0), 0.25f * Smooth(0.6f, 1.0f, w));
    // The sun's path on the water.
    float spread = 30 + 160 * depth;
    // The path is centred on x = 620, the sun's column in SkyPixel, and widens from 30 at the
    // horizon to 190 at the bottom. Multiplying by the crest strength breaks it into glints
    // instead of a solid stripe.
    float path = std::exp(-std::pow((x - 620) / spread, 2));
    float glint = Smooth(0.55f, 0.95f, w) * path;
    c = Mix(c, FromHex(0xFFD8A0), 0.85f * glint * (1.1f - depth));
    return c;
}

void DrawHeadland(Image& img) {
    // Far coast on the left with a lighthouse and its beam.
    FillShape(
        img,
        [&](float x, float y) {
            // The land is the overlap of three half-planes, joined by max: below the skyline,
            // above y = 401 and left of x = 330. The 0.09 slope alone lowers the skyline by 29.7
            // px at x = 330, so the coast sinks to the waterline. Ending at 401 overlaps the first
            // sea row and leaves no gap of sky.
            float ridge = 372 + 14 * std::sin(x / 47.0f) + 10 * Fbm(x / 30.0f, 0, 17, 3) + 0.09f * x;
            return std::max({ridge - y, y - 401.0f, x - 330.0f});
        },
        [&](float, float y, float) {
            return Mix(FromHex(0x1A1838), FromHex(0x2A2448), Clamp01((y - 360) / 40));
        });
    FillShape(
        img,
        [&](float x, float y) {
            return SdBox({x - 92, y - 350}, {4, 22}, 1);
        },
        [&](float, float, float) { return FromHex(0x1E1C3A); });
    for (int y = 300; y < 360; ++y)
        for (int x = 0; x < 240; ++x) {
            Vec2 p{x - 92.0f, y - 330.0f};
            // The beam's axis tilts, 6 px higher at 50 px to the right of the lamp and 6 px lower
            // at 50 px to the left, and it widens with distance. It fades out 90 px from the lamp,
            // well within the loop's bounds.
            float beam = std::exp(-std::pow(p.y + p.x * 0.12f, 2) / (20 + std::fabs(p.x) * 0.8f));
            float lamp = std::exp(-(p.x * p.x + p.y * p.y) / 40.0f);
            img.Add(x, y, FromHex(0xFFE6A0), 0.35f * beam * Clamp01(1 - std::fabs(p.x) / 90) + 0.9f * lamp);
        }
}

// Points are given in ship units around `at`, scaled, then moved. All parts share one colour, so
// their overlaps merge into a single silhouette and their order does not matter.
void DrawShip(Image& img, Vec2 at, float scale) {
    Rgba dark = FromHex(0x14102A);
    auto shape = [&](const std::vector<Vec2>& pts) {
        std::vector<Vec2> v;
        for (Vec2 p : pts)
            v.push_back(at + p * scale);
        FillShape(
            img,
            [&](float x, float y) {
                return SdPolygon({x, y}, v);
            },
            [&](float, float, float) { return dark; });
    };
    shape({{-46, -4}, {48, -4}, {40, 8}, {-36, 8}});       // hull
    shape({{-1, -62}, {1, -62}, {1, -4}, {-1, -4}});       // mast
    shape({{-26, -56}, {26, -56}, {30, -14}, {-30, -14}}); // square sail
    shape({{44, -4}, {60, -12}, {58, -8}});                // prow
    shape({{-46, -4}, {-52, -16}, {-48, -16}, {-42, -4}}); // stern
    // The wake lies level with the hull's bottom and runs left in 2 px steps that do not grow with
    // scale, fading from 0.5 to nearly nothing.
    for (int i = 0; i < 30; ++i)                           // a glint of wake behind the stern
        img.Add(static_cast<int>(at.x - 50 * scale - i * 2), static_cast<int>(at.y + 8 * scale),
                FromHex(0xFFD8A0), 0.5f * (1 - i / 30.0f));
}

Image MenuBackground() {
    Image img(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Sampling at pixel centres makes row 399 the last of the sky and row 400 the first of
            // the sea. This pass covers the whole picture, so it must come before the headland,
            // ship and title.
            img.Blend(x, y, Clamped(py < 400 ? SkyPixel(px, py) : SeaPixel(px, py)), 1);
        }
    DrawHeadland(img);
    DrawShip(img, {660, 418}, 0.9f);
    // The name, with a warm halo, and a quiet line under it.
    FontStyle title{"",
                    "DejaVuSerif-Bold.ttf",
                    84,
                    FromHex(0xFFFBEA),
                    FromHex(0xF0B848),
                    3.5f,
                    {0.16f, 0.06f, 0.02f, 0.95f},
                    12.0f,
                    {1.0f, 0.7f, 0.3f, 0.5f},
                    3,
                    5,
                    4,
                    0.55f};
    Image name = RenderTextLine(title, "Zephyra");
    // Centred from the rendered size, so a different name or font size stays in the middle around
    // y = 70. The rule below is fixed at y = 118 and would not move with it.
    img.Draw(name, (800 - name.Width()) / 2, 70 - name.Height() / 2);
    for (int x = 250; x < 550; ++x) {
        float f = 1 - std::fabs(x - 400) / 150.0f;
        img.Blend(x, 118, kGold, 0.8f * f);
        img.Blend(x, 119, kGoldDark, 0.5f * f);
    }
    return img;
}

// One row describes a picture completely: its resource id, its file below the textures folder, its
// resource group and the function that paints it. Nothing is painted until `paint` is called.
struct MenuTexture {
    std::string id, file, group;
    std::function<Image()> paint;
};

const std::vector<MenuTexture>& MenuTextures() {
    static const std::vector<MenuTexture> items = [] {
        std::vector<MenuTexture> v;
        const char* suffix[] = {"Normal", "Active", "Pressed", "Deactive"};
        const State states[] = {State::Normal, State::Active, State::Pressed, State::Deactive};
        v.push_back({"MenuBackground", "Menu\\menu_bg.jpg", "MainMenu", MenuBackground});
        v.push_back({"MenuPanel", "Menu\\panel.png", "MainMenu", [] { return DialogPanel(500, 420); }});
        for (int s = 0; s < 4; ++s) {
            State st = states[s];
            std::string lower = suffix[s];
            for (char& c : lower)
                c = static_cast<char>(std::tolower(c));
            v.push_back({std::string("MenuButton") + suffix[s], "Menu\\button_" + lower + ".png", "MainMenu",
                         [st] { return Plate(240, 50, 14, st); }});
            v.push_back({std::string("LevelButton") + suffix[s], "Menu\\level_" + lower + ".png", "MainMenu",
                         [st] { return Plate(60, 44, 10, st); }});
            v.push_back({std::string("ArrowButton") + suffix[s], "Menu\\arrow_" + lower + ".png", "MainMenu",
                         [st] { return ArrowButton(st); }});
            // Small buttons also serve the play screen, so they stay loaded.
            v.push_back({std::string("SmallButton") + suffix[s], "Menu\\small_" + lower + ".png", "Common",
                         [st] { return Plate(120, 40, 12, st); }});
        }
        v.push_back(
            {"MenuCheckOff", "Menu\\check_off.png", "MainMenu", [] { return CheckBoxPicture(false); }});
        v.push_back({"MenuCheckOn", "Menu\\check_on.png", "MainMenu", [] { return CheckBoxPicture(true); }});
        v.push_back(
            {"SliderTrack", "Menu\\slider_track.png", "MainMenu", [] { return SliderGroove(false); }});
        v.push_back({"SliderFill", "Menu\\slider_fill.png", "MainMenu", [] { return SliderGroove(true); }});
        v.push_back({"SliderKnob", "Menu\\slider_knob.png", "MainMenu", SliderKnob});
        v.push_back({"EditFrame", "Menu\\edit_frame.png", "MainMenu", [] { return SunkenFrame(390, 44); }});
        v.push_back({"ListFrame", "Menu\\list_frame.png", "MainMenu", [] { return SunkenFrame(340, 176); }});
        return v;
    }();
    return items;
}

} // namespace

// Paints the picture afresh on each call, with no cache, and throws on an id that is not in the
// table instead of returning an empty image.
Image RenderMenuTexture(const std::string& id) {
    for (const MenuTexture& t : MenuTextures())
        if (t.id == id)
            return t.paint();
    throw std::runtime_error("no menu picture " + id);
}

void GenerateMenuArt(const std::string& gameDir) {
    for (const MenuTexture& t : MenuTextures())
        WriteImageByExtension(t.paint(), DiskPath(gameDir, "textures\\" + t.file));
}

// Ids and paths go into the XML unescaped, so table entries must not contain quotes, ampersands or
// angle brackets. The fixed note is an XML comment and must not gain a double hyphen.
std::string MenuResourceLines() {
    std::ostringstream x;
    x << "    <!-- menus: the main menu's group is uploaded while a menu is on screen; what the menu does\n"
         "         not show as it opens (dialogs' pieces, other button states) waits for its first draw "
         "-->\n";
    for (const MenuTexture& t : MenuTextures()) {
        const bool shownAtOnce = t.id == "MenuButtonNormal" || t.id == "MenuButtonActive";
        // The group decides both flags. SmallButtonActive, in Common, gets upload="true" and no
        // deferred; MenuPanel gets upload="false" with deferred="true"; MenuButtonNormal gets
        // upload="false" alone.
        x << "    <texture2D id=\"" << t.id << "\" path=\"textures\\" << t.file << "\" group=\"" << t.group
          << "\" upload=\"" << (t.group == "Common" ? "true" : "false") << "\""
          << (t.group == "MainMenu" && !shownAtOnce ? " deferred=\"true\"" : "") << "/>\n";
    }
    return x.str();
}

} // namespace AssetGen
