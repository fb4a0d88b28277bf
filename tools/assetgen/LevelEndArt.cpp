// The end-of-level screens: the statistics panel, the lose-life and game-over panels, the
// leave-the-level dialog and the buttons on them. Dark lapis panels in a gilt frame, so the
// warm white captions and the white fonts read well over any country's field.
#include "Generator.h"
#include "Geometry.h"
#include "Image.h"
#include "Textures.h"

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace AssetGen {

namespace {

const Rgba kShadow = MakeRgb(0, 0, 0);
const Rgba kGoldLight = FromHex(0xFFE9A8);
const Rgba kGold = FromHex(0xD9A441);
const Rgba kGoldDark = FromHex(0x7A5218);

struct PanelLook {
    Rgba top, bottom; // body gradient
    Rgba vein;        // marbling in the body
    uint32_t seed;
};

const PanelLook kLapis{FromHex(0x23305E), FromHex(0x121A36), FromHex(0x3D5FA8), 71};
const PanelLook kEmber{FromHex(0x4A1E1A), FromHex(0x220C0B), FromHex(0x8A3A24), 73};
const PanelLook kNight{FromHex(0x1D1D2A), FromHex(0x0B0B12), FromHex(0x4A4A66), 79};

constexpr int kShadowReach = 10; // transparent margin holding the drop shadow
constexpr float kCorner = 16;

// The gilt colour of a bevelled band: light on the upper edge, dark on the lower.
Rgba Gilt(float across, float y, float height) {
    const float light = 0.5f + 0.5f * std::cos(across * kPi);
    const float fall = 1.0f - 0.45f * (y / height);
    return Mix(kGoldDark, Mix(kGold, kGoldLight, light), Clamp01(light * fall + 0.25f));
}

// A framed panel of w x h with its shadow inside the picture (the frame stands kShadowReach
// in from the right and bottom edges).
Image FramedPanel(int w, int h, const PanelLook& look) {
    Image img(w, h);
    const Vec2 half{(w - kShadowReach) / 2.0f, (h - kShadowReach) / 2.0f};
    const Vec2 centre{half.x, half.y};
    const Vec2 shadowCentre{centre.x + 6, centre.y + 7};

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = SdBox(Vec2{x + 0.5f, y + 0.5f} - shadowCentre, half, kCorner);
            const float a = 0.55f * (1 - Smooth(-6, 9, d));
            if (a > 0)
                img.Blend(x, y, kShadow, a);
        }

    auto dist = [&](float px, float py) { return SdBox(Vec2{px, py} - centre, half, kCorner); };
    FillShape(img, dist, [&](float px, float py, float d) {
        const float inside = -d;
        if (inside < 9) {
            return Gilt(inside / 9, py, float(h));
        }
        if (inside < 11) {
            return Mix(kGoldDark, kShadow, 0.5f);
        }
        const float t = py / float(h);
        Rgba body = Mix(look.top, look.bottom, Smooth(0.0f, 1.0f, t));
        const float marble = Fbm(px / 70.0f, py / 45.0f, look.seed, 4);
        const float vein =
            std::pow(1.0f - std::fabs(std::sin((px * 0.018f + py * 0.011f + 4 * marble) * kPi)), 6.0f);
        body = Mix(body, look.vein, 0.22f * vein + 0.12f * marble);
        // Darker towards the frame, so the frame seems to stand above the body.
        body = Scale(body, 0.72f + 0.28f * Smooth(11, 40, inside));
        // A thin gilt line a little inside the frame.
        if (inside > 16 && inside < 18) {
            body = Mix(body, kGold, 0.55f);
        }
        return body;
    });

    // Small diamonds in the corners of the inner line.
    const float inset = 17 + 10;
    for (Vec2 c :
         {Vec2{inset, inset}, Vec2{w - kShadowReach - inset, inset}, Vec2{inset, h - kShadowReach - inset},
          Vec2{w - kShadowReach - inset, h - kShadowReach - inset}}) {
        FillShape(
            img, [&](float px, float py) { return std::fabs(px - c.x) + std::fabs(py - c.y) - 6; },
            [&](float, float py, float) { return Gilt(0.3f, py, float(h)); });
    }
    return img;
}

// A gilt rule across the panel at height y with a diamond in its middle.
void Rule(Image& img, int y, int x0, int x1) {
    const float mid = (x0 + x1) / 2.0f;
    for (int x = x0; x < x1; ++x) {
        const float fade =
            Smooth(float(x0), float(x0 + 40), float(x)) * Smooth(float(x1), float(x1 - 40), float(x));
        img.Blend(x, y, kGoldDark, 0.8f * fade);
        img.Blend(x, y + 1, kGold, 0.9f * fade);
        img.Blend(x, y + 2, kGoldDark, 0.5f * fade);
    }
    FillShape(
        img, [&](float px, float py) { return std::fabs(px - mid) + std::fabs(py - (y + 1.5f)) * 1.6f - 8; },
        [&](float, float, float d) { return Mix(kGoldLight, kGold, Clamp01(-d / 6)); });
}

// A pill-shaped button; `glow` lights it (hover), `sunk` turns the bevel over, darkens it and
// moves its face down two pixels (pressed).
Image EndButton(float glow, bool sunk) {
    const int w = 150, h = 44;
    Image img(w, h);
    const Vec2 centre{w / 2.0f, h / 2.0f + (sunk ? 2.0f : 0.0f)}, half{w / 2.0f - 2, h / 2.0f - 2};
    FillShape(
        img,
        [&](float px, float py) {
            return SdBox(Vec2{px, py} - centre, half, 19);
        },
        [&](float px, float py, float d) {
            const float inside = -d;
            float t = py / float(h);
            if (sunk) {
                t = 1 - t;
            }
            if (inside < 3.5f) {
                return Gilt(inside / 3.5f, sunk ? h - py : py, float(h));
            }
            Rgba body = Mix(FromHex(0x8C5A1E), FromHex(0x3E2408), Smooth(0.0f, 1.0f, t));
            const float sheen = (1 - Smooth(0.0f, 0.5f, t)) * 0.35f;
            // Lit, it keeps its amber so that the light label still stands out on it.
            body = Scale(Mix(body, kGoldLight, sheen + 0.2f * glow), 1 + 0.5f * glow);
            const float rim = 1 - Smooth(3.5f, 8.0f, inside);
            body = Mix(body, FromHex(0x2A1604), 0.4f * rim);
            if (sunk) {
                body = Scale(body, 0.65f);
            }
            (void)px;
            return body;
        });
    return img;
}

Image StatisticsPanel() {
    Image img = FramedPanel(440, 490, kLapis);
    Rule(img, 74, 40, 390);
    Rule(img, 284, 40, 390);
    return img;
}

Image MessagePanel(const PanelLook& look) {
    Image img = FramedPanel(430, 310, look);
    Rule(img, 66, 40, 380);
    return img;
}

struct LevelEndItem {
    std::string id;
    std::string file;
    std::function<Image()> paint;
};

const std::vector<LevelEndItem>& Items() {
    static const std::vector<LevelEndItem> items = {
        {"StatisticsPanel", "Gui\\statistics_panel.png", StatisticsPanel},
        {"LoseLifePanel", "Gui\\lose_life_panel.png", [] { return MessagePanel(kEmber); }},
        {"GameOverPanel", "Gui\\game_over_panel.png", [] { return MessagePanel(kNight); }},
        {"ExitDialog", "Gui\\exit_dialog.png", [] { return MessagePanel(kLapis); }},
        {"EndButton_normal", "Gui\\end_button_normal.png", [] { return EndButton(0, false); }},
        {"EndButton_active", "Gui\\end_button_active.png", [] { return EndButton(1, false); }},
        {"EndButton_pressed", "Gui\\end_button_pressed.png", [] { return EndButton(0, true); }},
    };
    return items;
}

} // namespace

Image RenderLevelEndTexture(const std::string& id) {
    for (const LevelEndItem& item : Items())
        if (item.id == id)
            return item.paint();
    throw std::runtime_error("no painter for texture " + id);
}

void WriteLevelEndArt(const std::string& gameDir) {
    for (const LevelEndItem& item : Items())
        WritePng(item.paint(), DiskPath(gameDir, "textures\\" + item.file));
}

std::string LevelEndResourceText() {
    std::ostringstream x;
    x << "    <!-- end-of-level screens -->\n";
    for (const LevelEndItem& item : Items())
        x << "    <texture2D id=\"" << item.id << "\" path=\"textures\\" << item.file
          << "\" group=\"Common\" upload=\"true\" deferred=\"true\"/>\n";
    return x.str();
}

} // namespace AssetGen
