/*
 * Runs the credits: a roll of text and logos in a window, fishes behind it and two glowing arch
 * halves over it. Init reads the layout from the XML element, loads pictures and text, starts the
 * fishes and links Update to the frames. Update moves the glow channels, the fishes and the roll
 * clock, which Draw then reads. The parts are drawn one after another on one device, so blend
 * mode, colour and viewport carry over between them.
 */
#include "game/screens/credits/Credits.h"

#include "core/ControllerManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Services.h"
#include "effects/ParticleEffect.h"
#include "game/screens/common/ScreenDrawing.h"
#include "gui/GUIManager.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Screens {

namespace {

constexpr float kLegShortest = 0.5f, kLegLongest = 1.8f;
constexpr int kFishPoints = 7;
constexpr float kFishStep = 200, kFishStart = -200, kFishJitter = 20;
constexpr float kLargeFish = 0.7f; // from this size on a fish swims in the front pass
constexpr float kRainbowY = 420;
constexpr float kRainbowX[2] = {74, 716};

float Uniform(float a, float b) {
    return a + float(Core::Rand()) * (b - a) / 32767.0f;
}

int IntAttribute(const pugi::xml_node& element, const char* name, int fallback) {
    pugi::xml_attribute a = element.attribute(name);
    return a ? Gui::WidgetFile::ParseDecimal(a.value()) : fallback;
}

} // namespace

// --- GlowChannel ------------------------------------------------------------------------------

GlowChannel::GlowChannel() {
    // The targets are drawn first because NextLeg makes them the start of the first leg; otherwise
    // the glow would set out from 0.
    toValue_ = Uniform(100, 255);
    toColour_ = Core::RandomColor(Core::Color(30, 30, 30, 255), Core::Color(255, 255, 255, 255));
    NextLeg();
}

void GlowChannel::NextLeg() {
    // Each leg starts at the target of the one before, so value and colour run on without a jump.
    // The leg time of at least 0.5 keeps the divisions in Value and Colour away from zero.
    fromValue_ = toValue_;
    fromColour_ = toColour_;
    toValue_ = Uniform(10, 255);
    toColour_ = Core::RandomColor(Core::Color(30, 30, 30, 255), Core::Color(255, 255, 255, 255));
    legTime_ = Uniform(kLegShortest, kLegLongest);
    clock_ = 0;
}

void GlowChannel::Update(float dt) {
    clock_ += dt;
    // Time past the end carries over, but no further than the next leg's length. If the clock is
    // at 3 in a leg of 1 and the next lasts 0.6, it is held at 0.6, and a second turn starts
    // another leg at 0.
    while (clock_ >= legTime_) {
        const float over = clock_ - legTime_;
        NextLeg();
        clock_ = std::min(over, legTime_);
    }
}

float GlowChannel::Value() const {
    return fromValue_ + (toValue_ - fromValue_) * (clock_ / legTime_);
}

Core::Color GlowChannel::Colour() const {
    const float t = clock_ / legTime_;
    auto mix = [t](uint8_t a, uint8_t b) {
        return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
    };
    return Core::Color(mix(fromColour_.r, toColour_.r), mix(fromColour_.g, toColour_.g),
                       mix(fromColour_.b, toColour_.b), 255);
}

// --- Credits ----------------------------------------------------------------------------------

Credits::Credits(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    Init(element, Core::services().controllers);
}

Credits::Credits(std::string name, const pugi::xml_node& element, Core::ControllerManager& controllers)
    : Widget(std::move(name)) {
    Init(element, &controllers);
}

Credits::~Credits() = default;

void Credits::Init(const pugi::xml_node& element, Core::ControllerManager* controllers) {
    freeze_ = true;
    rollWidth_ = std::max(0, IntAttribute(element, "width", 0));
    rollHeight_ = std::max(0, IntAttribute(element, "height", 0));
    time_ = element.attribute("time").as_float(0);
    // Written as a negation so that NaN lands here too. With a time of 0, Update leaves the clock
    // alone and RollOffset answers from_.
    if (!(time_ > 0)) {
        // A roll that never takes time would divide by zero: it stands still instead.
        Core::log().WriteError("Credits", name_ + ": \"time\" must be above 0; the roll stands still");
        time_ = 0;
    }
    from_ = IntAttribute(element, "from", 0);
    to_ = IntAttribute(element, "to", 0);
    pugi::xml_node position = element.child("position");
    SetAbsolute(position.attribute("x").as_int(0), position.attribute("y").as_int(0));
    SetRelative(absX_, absY_);
    SetSize(rollWidth_, rollHeight_);
    pugi::xml_node textPosition = element.child("textPosition");
    textPosition_ = Core::Point(textPosition.attribute("x").as_int(0), textPosition.attribute("y").as_int(0));
    for (pugi::xml_node logo : element.children("Logo")) {
        const std::string file = logo.attribute("tex").value();
        std::unique_ptr<Render::PaddedTexture> texture = Render::LoadPaddedTexture(file);
        if (!texture) {
            Core::log().WriteError("Credits", name_ + ": cannot read the logo picture \"" + file + "\"");
            continue;
        }
        Render::Upload(*texture, true);
        logos_.push_back(
            Logo{std::move(texture), logo.attribute("x").as_int(0), logo.attribute("y").as_int(0)});
    }
    if (Gui::GUIManager* gui = Core::services().gui) {
        // Only a pointer is kept, so the text block has to outlive this widget.
        text_ = gui->Text("Credits");
    }
    if (!text_) {
        Core::log().WriteError("Credits",
                               "the text block \"Credits\" is missing; the roll shows only its logos");
    }
    firstPlane_.Load("#HISTORY_FIRST_PLANE");
    arcMask_.Load("#HISTORY_ARC_MASK");
    kinds_.Resolve();
    fishes_.resize(kFishes);
    for (MenuFish& fish : fishes_) {
        // Spread must follow StartFish, which puts the fish at its first point; without it the
        // whole school would set out from the edges together.
        StartFish(fish);
        fish.Spread();
    }
    // With the widget's corner at x = 100 the left rainbow gets posX 74 - 100 = -26 and so still
    // stands at 74.
    for (float x : kRainbowX) {
        if (Effects::ParticleEffect* rainbow = AddEffect("HistoryRainbow")) {
            // Effects are drawn from the widget's corner; the rainbows stand at screen points.
            rainbow->posX = x - float(absX_);
            rainbow->posY = kRainbowY - float(absY_);
        }
    }
    // Linked last, when all that Update touches is ready. frames_ is also the last member
    // declared, so it is destroyed before the fishes and channels its callback uses.
    if (controllers) {
        frames_.Start(controllers, [this](float dt) { Update(dt); });
    }
}

void Credits::StartFish(MenuFish& fish) {
    const bool leftToRight = Core::Rand() < 16384;
    const float depth = 250 + float(Core::Rand()) * 0.009460707f;
    std::vector<FishKey> keys(kFishPoints);
    for (int i = 0; i < kFishPoints; ++i) {
        const float x = kFishStart + kFishStep * float(leftToRight ? i : kFishPoints - 1 - i);
        keys[size_t(i)].point = Core::Vector3(x, Uniform(depth - kFishJitter, depth + kFishJitter), 0);
    }
    SmoothVelocities(keys);
    float size = Uniform(0.4f, 0.8f);
    // Draws below 0.7 shrink to 0.32..0.56, so only fishes drawn at 0.7 or more reach the front
    // pass.
    if (size < kLargeFish) {
        size *= 0.8f;
    }
    const float pace = Uniform(0.1f, 0.3f);
    const int kind = Core::Rand() % MenuFish::kAllKinds;
    const uint8_t grey = uint8_t(220 + int(Uniform(0, 35)));
    fish.Start(std::move(keys), size, pace * size, pace * 18, kind, Core::Color(grey, grey, grey));
}

void Credits::Update(float dt) {
    for (GlowChannel& channel : glow_) {
        channel.Update(dt);
    }
    for (MenuFish& fish : fishes_) {
        if (fish.Update(dt)) {
            StartFish(fish);
        }
    }
    if (time_ > 0) {
        clock_ += dt;
        if (clock_ >= time_) {
            clock_ = 0;
        }
    }
}

int Credits::RollOffset() const {
    if (!(time_ > 0)) {
        return from_;
    }
    // From -100 to 900 with a time of 50, a clock of 10 gives 1000 x 10 / 50 = 200, so the offset
    // is 100. The cast cuts the fraction off the distance before from_ is added.
    return from_ + int(float(to_ - from_) * clock_ / time_);
}

void Credits::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    DrawFishes(*device);
    DrawRoll(*device);
    DrawArch(*device);
}

void Credits::DrawFishes(Render::RenderDevice& device) {
    // One empty kind is enough to look all of them up again, hence the break. This repeats on each
    // draw until no kind is empty.
    for (int i = 0; i < FishKinds::kCount; ++i) {
        // Frame sequences have their frames only once uploaded.
        if (kinds_.Kind(i).FrameCount() == 0) {
            kinds_.Resolve();
            break;
        }
    }
    // The factor is 0.8 / 0.5 = 1.6. Sizes from 0.7 up become at least 1.12, for which DrawAt
    // holds the depth at -99; the back pass, with sizes up to 0.56, gets no lower than about -79.
    const float scale = kFishSizeFactor / MenuFish::kSizeFactor;
    auto pass = [&](bool large) {
        device.EnableFog(true);
        for (const MenuFish& fish : fishes_) {
            if ((fish.Size() >= kLargeFish) == large) {
                MenuFish::DrawAt(device, kinds_.Kind(fish.Kind()), fish.TailPhase(), fish.Position(),
                                 fish.Direction(), fish.Size() * scale, fish.Tint());
            }
        }
        device.EnableFog(false);
    };
    pass(false);
    device.SetBlendMode(Render::kBlendNormal);
    pass(true);
}

void Credits::DrawRoll(Render::RenderDevice& device) {
    device.BeginViewport(absX_, Core::kScreenHeight - absY_, rollWidth_, rollHeight_);
    device.SetScreenSize(rollWidth_, rollHeight_);
    const int r = RollOffset();
    if (text_) {
        // Each line centred on the text position, the first one line height below its top.
        device.SetColor(color_.Argb());
        float y = float(textPosition_.y + r);
        for (const Gui::TextLine& line : text_->lines) {
            // y moves on for hidden lines too, or those after them would slip up. A line of height
            // 20 at y = -10 still reaches into the window and is drawn; at -20 it is skipped.
            y -= float(line.lineHeight) * line.scale;
            if (y < float(rollHeight_) && y + float(line.lineHeight) * line.scale > 0) {
                Gui::GuiFonts::DrawText(line.font, textPosition_.x, int(std::lround(y)), line.text,
                                        line.scale, 2);
            }
        }
    }
    for (const Logo& logo : logos_) {
        Draw::Picture(device, *logo.texture, float(logo.x), float(logo.y + r),
                      float(logo.texture->imageWidth), float(logo.texture->imageHeight), color_.Argb());
    }
    // The arch is placed in full-screen coordinates, so the roll's window and transforms are
    // undone first.
    device.ResetViewport();
    device.RestoreTransforms();
}

void Credits::DrawArch(Render::RenderDevice& device) {
    if (Render::PaddedTexture* plane = firstPlane_.Get()) {
        Draw::Picture(device, *plane, 0, 0, float(plane->imageWidth), float(plane->imageHeight), 0xFFFFFFFF);
    }
    if (Render::PaddedTexture* arch = arcMask_.Get()) {
        device.SetBlendMode(Render::kBlendAdditive);
        auto argb = [](const GlowChannel& c) {
            const Core::Color colour = c.Colour();
            return Draw::Argb(c.Value(), colour.r, colour.g, colour.b);
        };
        Draw::Picture(device, *arch, 400, 0, float(arch->imageWidth), float(arch->imageHeight),
                      argb(glow_[0]));
        // The second half has its own channel, so the two glow independently. Its rectangle starts
        // at 392 - 512 = -120 and ends at 392.
        device.BindTexture(*arch);
        device.SetColor(argb(glow_[1]));
        // The mirrored half: from x = 392 leftwards.
        device.DrawQuadRegion(Render::Rect{392 - 512, 0, 512, 1024}, arch->MaxU(), 0, 0, arch->MaxV(), 0);
        device.SetBlendMode(Render::kBlendNormal);
    }
    // Back to opaque white, so that the glow's tint does not colour what is drawn next.
    device.SetColor(0xFFFFFFFF);
}

} // namespace Screens
