/*
 * Keeps and draws the moving sea behind the menu. Read must come before Start, because Start takes
 * the number of fishes and the school's first track from what Read stored; LoadPictures fetches
 * the textures, and a layer whose texture is missing is simply left out. After that Update moves
 * the fishes, the school and the decorations, and Draw paints them in layers, with the mask last
 * so that it covers the edges of the rest. The school is the most involved part: it follows one
 * track at a time and glides over when another is chosen.
 */
#include "game/screens/menu/SeaLife.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Services.h"
#include "game/screens/common/ScreenDrawing.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

constexpr const char* kErrorTitle = "Main menu";

// The school keeps this many fish at most, and swims this many track segments a second.
constexpr int kMaxSchool = 200;
// At a timeScale of 1 a segment between two keys takes about 4.5 seconds, whatever its length.
constexpr float kSchoolPace = 0.22f;
constexpr float kSchoolBlendTime = 2.0f;

// Drawn where the picture says: the colonnade and the mask stand on the bottom edge.
constexpr float kColonnadeX = 0, kColonnadeY = 0;

// A Rand of 0 gives a and one of 32767 gives b itself, so both ends can occur.
float Uniform(float a, float b) {
    return a + float(Core::Rand()) * (b - a) / 32767.0f;
}

// A texture looked up by name without "#": a texture 2D, or a picture of the textures table.
Render::PaddedTexture* NamedTexture(const char* name) {
    // Returns null both without a manager and for an unknown name, but only the unknown name is
    // logged.
    Resources::ResourceManager* resources = Resources::Manager();
    if (!resources) {
        return nullptr;
    }
    Render::PaddedTexture* texture = resources->FindTexture2D(name);
    if (!texture) {
        Core::log().WriteError(kErrorTitle, std::string("no texture ") + name);
    }
    return texture;
}

// Samples the track at s, counted in segments: with 5 keys, s = 4.7 lies 0.7 of the way from the
// last key to the first. `direction` may be null, and it is left untouched when the track has
// fewer than two keys.
Core::Vector3 TrackPoint(const SeaLife::FishTrack& track, float s, Core::Vector3* direction) {
    const int n = int(track.keys.size());
    if (n == 0) {
        return Core::Vector3();
    }
    if (n == 1) {
        return track.keys[0].point;
    }
    // The track is a loop: its last point runs into its first.
    float wrapped = std::fmod(s, float(n));
    // fmod keeps the sign of s, and s is negative for fish that lag behind at the start of a
    // track: -0.3 becomes 4.7 on a track of 5 keys.
    if (wrapped < 0) {
        wrapped += float(n);
    }
    // Adding n to a tiny negative remainder can round to n itself, which would index past the last
    // key.
    const int k = std::min(n - 1, int(wrapped));
    const float t = wrapped - float(k);
    const FishKey& a = track.keys[size_t(k)];
    const FishKey& b = track.keys[size_t((k + 1) % n)];
    if (direction) {
        *direction = Core::Normalize(Core::HermiteSlope(a.point, b.point, a.velocity, b.velocity, t));
    }
    return Core::Hermite(a.point, b.point, a.velocity, b.velocity, t);
}

} // namespace

void SeaLife::LoadPictures() {
    mask_ = NamedTexture("MENU_MASK");
    colonnadeTexture_ = NamedTexture("COLONADA");
    seaweed_ = NamedTexture("VODOR");
    kinds_.Resolve();
}

void SeaLife::Start() {
    // Every fish starts at once and is spread over the sea, so the first frame is full.
    fishes_.resize(size_t(numOfFishes_));
    for (MenuFish& fish : fishes_) {
        fish.StartSmall();
        fish.Spread();
    }
    largeFish_.StartLarge(largeKind_);
    largeFish_.Spread();
    if (!tracks_.empty()) {
        StartSchoolTrack(0);
        // Puts the school fully on track 0 at once, even when Start runs again while a track is
        // already current and StartSchoolTrack has set the blend to 0.
        schoolBlend_ = 1;
    }
    // With all three equal, the tint stays white until UpdateDecorations picks its first new
    // target.
    colonnade_ = colonnadeFrom_ = colonnadeTo_ = Core::Color(255, 255, 255);
}

void SeaLife::Update(float dt) {
    UpdateFishes(dt);
    UpdateSchool(dt);
    UpdateDecorations(dt);
}

// The widget's colour reaches the layers differently: the seaweed and the mask take it whole, the
// colonnade takes only its alpha, and the fishes do not get it.
void SeaLife::Draw(Render::RenderDevice& device, const Core::Color& colour) {
    DrawColonnade(device, colour);
    DrawSeaweed(device, colour);
    DrawFishes(device);
    if (mask_) {
        Screens::Draw::Picture(device, *mask_, 0, 0, float(mask_->imageWidth), float(mask_->imageHeight),
                               colour.Argb());
    }
}

void SeaLife::Read(const pugi::xml_node& root, const std::string& file) {
    Core::ReadAttr(root, "numOfFishes", numOfFishes_);
    numOfFishes_ = std::clamp(numOfFishes_, 0, 200);

    for (pugi::xml_node item : root.children("Wave")) {
        Seaweed strand;
        Core::ReadAttr(item, "width", strand.width);
        Core::ReadAttr(item, "height", strand.height);
        Core::ReadAttr(item, "count", strand.count);
        Core::ReadAttr(item, "timeScale", strand.timeScale);
        // At least one row, because DrawSeaweed divides by the count.
        strand.count = std::clamp(strand.count, 1, 200);
        if (pugi::xml_node position = item.child("position")) {
            Core::ReadAttr(position, "x", strand.x);
            Core::ReadAttr(position, "y", strand.y);
        }
        for (pugi::xml_node key : item.children("key")) {
            float value = 0;
            Core::ReadAttr(key, "value", value);
            strand.sway.AddKey(value);
        }
        // A strand without keys gets a single zero key, so that its path has a value to give and
        // the strand stands straight.
        if (strand.sway.SectorCount() < 0) {
            strand.sway.AddKey(0);
        }
        strand.sway.CalculateGradient(true);
        strands_.push_back(std::move(strand));
    }

    for (pugi::xml_node item : root.children("FishTrack")) {
        FishTrack track;
        Core::ReadAttr(item, "numFishes", track.numFishes);
        Core::ReadAttr(item, "timeScale", track.timeScale);
        track.numFishes = std::clamp(track.numFishes, 0, kMaxSchool);
        for (pugi::xml_node key : item.children("key")) {
            FishKey k;
            Core::ReadAttr(key, "x", k.point.x);
            Core::ReadAttr(key, "y", k.point.y);
            Core::ReadAttr(key, "z", k.point.z);
            Core::ReadAttr(key, "vx", k.velocity.x);
            Core::ReadAttr(key, "vy", k.velocity.y);
            Core::ReadAttr(key, "vz", k.velocity.z);
            track.keys.push_back(k);
        }
        // Only the faulty track is dropped, and reading goes on. Tracks that are kept have the two
        // keys TrackPoint needs to give a direction.
        if (track.keys.size() < 2) {
            Core::log().WriteError(kErrorTitle, file + ": a fish track needs two keys");
            continue;
        }
        tracks_.push_back(std::move(track));
    }
}

void SeaLife::UpdateFishes(float dt) {
    for (MenuFish& fish : fishes_) {
        // A fish that reports it is done starts again in its own slot, so the number of fishes
        // stays constant.
        if (fish.Update(dt)) {
            fish.StartSmall();
        }
    }
    if (largeFish_.Update(dt)) {
        largeFish_.StartLarge(largeKind_);
    }
    // This comes after the large fish has moved, so the bubbles sit at its place in this frame.
    // The mouth is taken as the midpoint of corners 1 and 3.
    if (Effects::ParticleEffect* bubbles = bubbles_.Get()) {
        // The bubbles rise from the big fish's mouth.
        float corners[4][2];
        largeFish_.Corners(corners);
        bubbles->posX = (corners[1][0] + corners[3][0]) / 2;
        bubbles->posY = (corners[1][1] + corners[3][1]) / 2;
    }
}

// Makes `track`, which must be a valid index, the current one and notes where each fish is, so
// that UpdateSchool can blend from there. The fish themselves are made only on the first call.
void SeaLife::StartSchoolTrack(int track) {
    const FishTrack& next = tracks_[size_t(track)];
    // Must be read before track_ is overwritten, since -1 is the only sign that no track has been
    // started.
    const bool first = track_ < 0;
    track_ = track;
    trackProgress_ = 0;
    trackClock_ = 0;
    trackSwitch_ = Uniform(5, 15);
    if (first) {
        // The school is sized once for the largest track, and smaller tracks draw only part of it.
        // With tracks of 40 and 120 fish, 120 are made and kept moving, but only the first 40 are
        // drawn on the smaller one.
        int size = 0;
        for (const FishTrack& t : tracks_) {
            size = std::max(size, t.numFishes);
        }
        school_.resize(size_t(size));
        for (SchoolFish& fish : school_) {
            fish.offset = Core::Vector3(Uniform(-28, 28), Uniform(-18, 18), 0);
            fish.lag = Uniform(0, 0.6f);
            fish.size = Uniform(0.2f, 0.3f);
            // The factor just under 4 keeps the result within 0 to 3 even for a Rand of 32767.
            fish.kind = int(float(Core::Rand()) / 32767.0f * 3.999f);
            fish.tailPhase = Uniform(0, 1);
            fish.tailRate = Uniform(4, 6);
            const uint8_t shade = uint8_t(Uniform(200, 245));
            fish.tint = Core::Color(shade, shade, 255);
        }
    }
    for (SchoolFish& fish : school_) {
        fish.from = fish.position;
    }
    schoolBlend_ = first ? 1.0f : 0.0f;
    (void)next;
}

void SeaLife::UpdateSchool(float dt) {
    if (tracks_.empty() || track_ < 0) {
        return;
    }
    const FishTrack& track = tracks_[size_t(track_)];
    trackProgress_ += dt * kSchoolPace * track.timeScale;
    trackClock_ += dt;
    schoolBlend_ = std::min(1.0f, schoolBlend_ + dt / kSchoolBlendTime);
    // Smooths the start and end of the two-second glide: a schoolBlend_ of 0.25 gives about 0.16,
    // and 0.5 gives 0.5.
    const float blend = schoolBlend_ * schoolBlend_ * (3 - 2 * schoolBlend_);
    for (SchoolFish& fish : school_) {
        Core::Vector3 direction;
        const Core::Vector3 target = TrackPoint(track, trackProgress_ - fish.lag, &direction) + fish.offset;
        const Core::Vector3 before = fish.position;
        fish.position = fish.from + (target - fish.from) * blend;
        // During the glide a fish faces the way it really moves, not the way the track runs. Steps
        // of 0.01 or less are too short to give a steady heading, so the track's direction is used
        // for them.
        if (blend < 1) {
            const Core::Vector3 moved = fish.position - before;
            if (moved.Length() > 0.01f) {
                direction = Core::Normalize(moved);
            }
        }
        // When there is no direction the fish keeps its last one, so its heading never becomes a
        // zero vector.
        if (direction.Length() > 0) {
            fish.direction = direction;
        }
        fish.tailPhase += dt * fish.tailRate;
        fish.tailPhase -= std::floor(fish.tailPhase);
    }
    // Checked after the loop, so the new track takes over from the positions just worked out. The
    // draw may pick the current track again, which sends the school back to its beginning with a
    // fresh blend.
    if (trackClock_ >= trackSwitch_ && tracks_.size() > 1) {
        StartSchoolTrack(int(float(Core::Rand()) / 32767.0f * (float(tracks_.size()) - 0.001f)));
    }
}

void SeaLife::UpdateDecorations(float dt) {
    colonnadeClock_ += dt;
    // The new fade starts from the tint now shown, and with the clock at 0 the mix returns just
    // that tint, so the light does not jump.
    if (colonnadeClock_ >= colonnadeTime_) {
        colonnadeClock_ = 0;
        colonnadeTime_ = Uniform(0.5f, 1.8f);
        colonnadeFrom_ = colonnade_;
        colonnadeTo_ =
            Core::Color(uint8_t(Uniform(170, 255)), uint8_t(Uniform(180, 255)), uint8_t(Uniform(205, 255)));
    }
    const float t = std::min(1.0f, colonnadeClock_ / colonnadeTime_);
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(float(a) + (float(b) - float(a)) * t); };
    colonnade_ = Core::Color(mix(colonnadeFrom_.r, colonnadeTo_.r), mix(colonnadeFrom_.g, colonnadeTo_.g),
                             mix(colonnadeFrom_.b, colonnadeTo_.b));
    for (Seaweed& strand : strands_) {
        // At a timeScale of 1 the wave needs ten seconds for a full cycle. Only the fraction is
        // kept, so the phase stays below 1 however long the menu is open.
        strand.phase += 0.1f * strand.timeScale * dt;
        strand.phase -= std::floor(strand.phase);
    }
}

void SeaLife::DrawColonnade(Render::RenderDevice& device, const Core::Color& colour) {
    if (!colonnadeTexture_) {
        return;
    }
    Screens::Draw::Picture(device, *colonnadeTexture_, kColonnadeX, kColonnadeY,
                           float(colonnadeTexture_->imageWidth), float(colonnadeTexture_->imageHeight),
                           Screens::Draw::Argb(colour.a, colonnade_.r, colonnade_.g, colonnade_.b));
}

void SeaLife::DrawSeaweed(Render::RenderDevice& device, const Core::Color& colour) {
    if (!seaweed_) {
        return;
    }
    device.BindTexture(*seaweed_);
    const uint32_t argb = colour.Argb();
    const float maxU = seaweed_->MaxU();
    const float maxV = seaweed_->MaxV();
    for (const Seaweed& strand : strands_) {
        // Two vertices for each row boundary: 50 rows need 51 pairs, or 102 vertices. The buffer
        // is shared by the strands, so each one is drawn before the next overwrites it.
        strip_.resize(size_t(2 * (strand.count + 1)));
        for (int j = 0; j <= strand.count; ++j) {
            const float along = float(j) / float(strand.count);
            // Subtracting the phase makes a given sway value move up the strand as time passes.
            // With phase 0.25, the middle of the strand gives 1.25, which wraps to 0.25.
            float at = 1 - strand.phase + along;
            at -= std::floor(at);
            // The root does not move, and the sway grows row by row to its full width at row 30. A
            // strand of only 15 rows therefore reaches half of it at the tip.
            const float shift = strand.sway.ValueAt(at) * std::min(1.0f, float(j) / 30.0f);
            const float y = strand.y + strand.height * along;
            Render::Vertex& left = strip_[size_t(2 * j)];
            Render::Vertex& right = strip_[size_t(2 * j + 1)];
            left.x = strand.x - strand.width / 2 + shift;
            right.x = strand.x + strand.width / 2 + shift;
            left.y = right.y = y;
            left.z = right.z = 0;
            left.color = right.color = argb;
            left.u = 0;
            right.u = maxU;
            left.v = right.v = along * maxV;
        }
        device.DrawStripDepth(strip_.data(), int(strip_.size()));
    }
}

void SeaLife::DrawFishes(Render::RenderDevice& device) {
    for (int i = 0; i < FishKinds::kCount; ++i) {
        // Frame sequences have their frames only once uploaded.
        if (kinds_.Kind(i).FrameCount() == 0) {
            kinds_.Resolve();
            // One Resolve a frame is enough, so the search ends at the first kind without frames.
            break;
        }
    }
    // The current track limits how many of the school are drawn; with no track started, none are.
    const int schoolSize = track_ >= 0 ? std::min(int(school_.size()), tracks_[size_t(track_)].numFishes) : 0;
    for (int i = 0; i < schoolSize; ++i) {
        const SchoolFish& fish = school_[size_t(i)];
        MenuFish::DrawAt(device, kinds_.Kind(fish.kind), fish.tailPhase, fish.position, fish.direction,
                         fish.size, fish.tint);
    }
    for (const MenuFish& fish : fishes_) {
        fish.Draw(device, kinds_);
    }
    largeFish_.Draw(device, kinds_);
}

} // namespace Screens
