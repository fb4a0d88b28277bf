/*
 * Builds the drawable objects of a scene from their XML elements, moves them with time and draws
 * them through the render device. FromElement picks the class by tag; the object then needs
 * UploadResources before it has pictures, while Do commands and Advance steps change the state
 * that Draw reads. SceneTexture hides whether a picture comes from the shared resource manager or
 * from a file of its own, and DrawScenePicture places a whole picture by its pivot. The Draw
 * methods share one device, so they restore the matrix through DeviceState and set the colour back
 * to white. None of them tests isVisible.
 */
#include "game/screens/scenes/SceneObjects.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Random.h"
#include "core/Services.h"
#include "effects/ParticleEffect.h"
#include "effects/ParticleLibrary.h"
#include "gui/SolidRect.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Screens {

namespace {

// The position is both the number that Do accepts and the place of the country's element in the
// artefact file, so the two orders must agree. Number 4 is Rome, whose background becomes
// "#RomeBG".
const char* const kCountryNames[ArtefactObject::kCountries] = {"Phoenicia", "Babylon", "Egypt", "Carthage",
                                                               "Rome",      "Greece",  "Troy"};

// The artefacts file lists one artefact per country: its folder and its pieces' rectangles.
constexpr const char* kArtefactFile = "Artefact.xml";
// Used when a country's own artefact picture is not installed.
constexpr const char* kFallbackArtefact = "#SceneRelic";

// Scoped save of the world matrix. It covers only the matrix and the matrix mode: colour, blend
// mode and bound texture are left to the caller.
struct DeviceState {
    explicit DeviceState(Render::RenderDevice& d) : device(d), mode(d.CurrentMatrixMode()) {
        device.MatrixMode(Render::kWorld);
        device.PushMatrix();
    }
    ~DeviceState() {
        // Popped before the old mode returns, because the push was made in world mode. Code inside
        // the scope must therefore leave the world mode selected.
        device.PopMatrix();
        device.MatrixMode(mode);
    }
    Render::RenderDevice& device;
    int mode;
};

} // namespace

// --- SceneTexture ----------------------------------------------------------------------------

SceneTexture::~SceneTexture() = default;

void SceneTexture::Upload(const std::string& scene) {
    // A second Upload without a Release does nothing, so a picture is never taken twice.
    if (name_.empty() || texture_) {
        return;
    }
    Resources::ResourceManager* resources = Core::services().resources;
    // A "#" name belongs to the resource manager, and texture_ only borrows it. With any other
    // name owned_ keeps the texture alive and texture_ points into it.
    if (name_[0] == '#') {
        if (resources) {
            resources->UploadResource(name_.substr(1));
            texture_ = resources->FindTexture2D(name_.substr(1));
        }
    } else {
        owned_ = resources ? resources->LoadTextureFile(name_) : nullptr;
        // An unreadable file still gives an empty texture; it counts as missing.
        if (owned_ && owned_->imageWidth > 0) {
            texture_ = owned_.get();
        } else {
            owned_.reset();
        }
    }
    // Scene pictures are drawn larger and smaller than their pixels: filtered, not blocky.
    if (texture_) {
        texture_->smooth = true;
    }
    // Each Upload tries a missing picture again, but the flag survives Release, so one
    // SceneTexture logs at most once.
    if (!texture_ && !missingLogged_) {
        missingLogged_ = true;
        Core::log().WriteError("Scene texture missing", "scene " + scene + ": " + name_);
    }
}

void SceneTexture::Release() {
    if (!texture_) {
        return;
    }
    // owned_ tells the two sources apart: a file's texture is released here, a "#" resource is
    // handed back to the manager. Destroying a SceneTexture does not call this, so the owner has
    // to.
    if (owned_) {
        Render::Release(*owned_);
        owned_.reset();
    } else if (Resources::ResourceManager* resources = Core::services().resources) {
        resources->ReleaseResource(name_.substr(1));
    }
    texture_ = nullptr;
}

// --- Drawing ---------------------------------------------------------------------------------

void DrawScenePicture(Render::RenderDevice& device, const Render::PaddedTexture* picture, float x, float y,
                      float s, float angle, float rotX, float rotY, bool mirrorH, bool mirrorV, float width,
                      float height) {
    DeviceState saved(device);
    // The origin moves to the pivot first, so that the rotation turns about it. The quad is then
    // laid out relative to the pivot.
    device.Translate(x + rotX * s, y + rotY * s, 0);
    if (angle != 0) {
        device.Rotate(0, 0, 1, angle);
    }
    if (!picture) {
        Gui::DrawUntexturedRect(-width / 2, -height / 2, width, height);
        return;
    }
    const float w = float(picture->imageWidth), h = float(picture->imageHeight);
    // Takes the pivot offset back out, which leaves the image centred on (x, y). With w 100, rotX
    // 10 and s 2 the pivot is at x + 20 and left is -120, so the image runs from x - 100 to x +
    // 100. The quad spans the whole padded texture, so its padding reaches beyond the image's
    // right and top edges.
    float left = -(2 * rotX + w) * s / 2, bottom = -(2 * rotY + h) * s / 2;
    float quadW = float(picture->textureWidth) * s, quadH = float(picture->textureHeight) * s;
    // A mirrored picture turns about the middle of its image, so it stays where it was.
    if (mirrorH) {
        // Starts at the image's far edge and draws backwards. In the example above left becomes
        // 80, which is x + 100, and the negative width brings the image back to x - 100 with the
        // padding now on the left.
        left += w * s;
        quadW = -quadW;
    }
    if (mirrorV) {
        bottom += h * s;
        quadH = -quadH;
    }
    device.BindTexture(*const_cast<Render::PaddedTexture*>(picture));
    device.DrawQuad(left, bottom, quadW, quadH);
}

namespace {

float ReadFloat(const pugi::xml_node& node, const char* name, float fallback = 0) {
    // The fallback is put in first, so it is what remains when ReadAttr writes nothing.
    float value = fallback;
    Core::ReadAttr(node, name, value);
    return value;
}

} // namespace

// --- SceneObject -----------------------------------------------------------------------------

std::unique_ptr<SceneObject> SceneObject::FromElement(const pugi::xml_node& element,
                                                      const std::string& scene) {
    std::string name = element.attribute("name").value();
    if (name.empty()) {
        return nullptr;
    }
    // The constructors read only what is special to their kind; position, scale, angle and colour
    // of the object itself keep their defaults here. Only an effect needs the scene's name this
    // early, because it looks up its template, and logs a missing one, while being built.
    const std::string kind = element.name();
    std::unique_ptr<SceneObject> object;
    if (kind == "Texture") {
        object = std::make_unique<TextureObject>(std::move(name), element);
    } else if (kind == "Artefact") {
        object = std::make_unique<ArtefactObject>(std::move(name));
    } else if (kind == "Effect") {
        object = std::make_unique<EffectObject>(std::move(name), element, scene);
    } else if (kind == "Water") {
        object = std::make_unique<WaterObject>(std::move(name), element);
    } else if (kind == "Palm") {
        object = std::make_unique<PalmObject>(std::move(name), element);
    }
    return object;
}

// --- Texture ---------------------------------------------------------------------------------

TextureObject::TextureObject(std::string name, const pugi::xml_node& element)
    : SceneObject(Kind::Texture, std::move(name)), texture_(element.attribute("texture").value()) {
    width = ReadFloat(element, "width");
    height = ReadFloat(element, "height");
}

void TextureObject::Do(const std::string& command) {
    // Mirroring stays on once set, while Additive and Alpha switch the blending back and forth.
    if (command == "WrapH") {
        wrapH_ = true;
    } else if (command == "WrapV") {
        wrapV_ = true;
    } else if (command == "Additive") {
        additive_ = true;
    } else if (command == "Alpha") {
        additive_ = false;
    }
}

void TextureObject::Draw(Render::RenderDevice& device) {
    // A named picture that could not be found is left out rather than drawn as a box.
    if (texture_.Named() && !texture_.Get()) {
        return;
    }
    // An object without a texture name gets here with a null picture and is drawn as a width x
    // height rectangle in its colour. With a picture, width and height are not used.
    device.SetColor(color.Argb());
    if (additive_) {
        device.SetBlendMode(Render::kBlendAdditive);
    }
    DrawScenePicture(device, texture_.Get(), x, y, scale, angle, rotX, rotY, wrapH_, wrapV_, width, height);
    if (additive_) {
        device.SetBlendMode(Render::kBlendNormal);
    }
    device.SetColor(0xFFFFFFFF);
}

// --- Artefact --------------------------------------------------------------------------------

const char* ArtefactObject::CountryName(int n) {
    return n >= 0 && n < kCountries ? kCountryNames[n] : "";
}

void ArtefactObject::Do(const std::string& command) {
    char* end = nullptr;
    const long n = std::strtol(command.c_str(), &end, 10);
    // The whole command must be a number: "3" chooses Carthage, "3x" stops at the x and is
    // ignored. The empty string needs its own test, since strtol would read it as 0 and choose the
    // first country.
    if (command.empty() || *end != '\0' || n < 0 || n >= kCountries) {
        return;
    }
    Choose(int(n));
}

void ArtefactObject::Choose(int country) {
    // Remembered now because ReleaseResources clears uploaded_, and the new pictures must be
    // uploaded at once if the scene is already running.
    const bool wasUploaded = uploaded_;
    // Choosing the same country again keeps its pictures and pieces and only replays the assembly.
    if (country != country_) {
        // Must come before the names change, since a resource is given back by its name.
        ReleaseResources();
        country_ = country;
        pieces_.clear();
        std::string folder;
        pugi::xml_document doc;
        std::string error;
        if (!Core::LoadDataFile(kArtefactFile, doc, &error)) {
            Core::log().WriteError("Scene artefact load error",
                                   error + "; the scene's artefact is drawn without its pieces");
        } else {
            int index = 0;
            for (pugi::xml_node artefact : doc.document_element().children("Artefact")) {
                // Counts Artefact elements only. If the file has too few, folder stays empty, and
                // the fallback picture is used without pieces.
                if (index++ != country) {
                    continue;
                }
                folder = artefact.attribute("path").value();
                for (pugi::xml_node e : artefact.children("element")) {
                    Piece piece{ReadFloat(e, "x"),
                                ReadFloat(e, "y"),
                                ReadFloat(e, "width"),
                                ReadFloat(e, "height"),
                                0,
                                0,
                                0};
                    // A piece without area would draw nothing, so it is dropped.
                    if (piece.w > 0 && piece.h > 0) {
                        pieces_.push_back(piece);
                    }
                }
            }
        }
        background_ = SceneTexture(std::string("#") + CountryName(country) + "BG");
        // A country's own artefact picture may not be installed: the shared relic stands in.
        const std::string own = folder + "full.png";
        picture_ =
            SceneTexture(!folder.empty() && Core::FileExists(own) ? own : std::string(kFallbackArtefact));
        if (wasUploaded) {
            UploadResources(scene_);
        }
    }
    // The pieces start scattered around the picture and turned, then fly home.
    for (Piece& piece : pieces_) {
        // A random direction on the full circle and a distance of 140 to 220 units from the
        // picture's centre, with up to three quarters of a turn either way.
        const float a = Core::RandomFloat(0, 6.2831853f);
        const float r = Core::RandomFloat(140, 220);
        piece.fromX = std::cos(a) * r;
        piece.fromY = std::sin(a) * r;
        piece.spin = Core::RandomFloat(-270, 270);
    }
    clock_ = 0;
}

void ArtefactObject::Advance(float dt) {
    if (country_ >= 0 && clock_ < kAssembleTime) {
        // Stops exactly at kAssembleTime, so PieceProgress stays within 0 to 1: from 1.8 s a step
        // of 0.5 s gives 2.0, not 2.3.
        clock_ = std::min(kAssembleTime, clock_ + dt);
    }
}

void ArtefactObject::UploadResources(const std::string& scene) {
    // Kept so that Choose can upload a later country's pictures under the same scene name.
    scene_ = scene;
    uploaded_ = true;
    background_.Upload(scene);
    picture_.Upload(scene);
}

void ArtefactObject::ReleaseResources() {
    uploaded_ = false;
    background_.Release();
    picture_.Release();
}

void ArtefactObject::Draw(Render::RenderDevice& device) {
    if (country_ < 0) {
        return;
    }
    device.SetColor(color.Argb());
    if (background_.Get()) {
        DrawScenePicture(device, background_.Get(), x, y, scale, angle, rotX, rotY, false, false, 0, 0);
    }
    Render::PaddedTexture* picture = picture_.Get();
    if (picture) {
        const float t = Core::ease(PieceProgress(), 0.2f, 0.6f);
        // Once assembled, or when no pieces are known, the picture is drawn in one go.
        if (pieces_.empty() || t >= 1) {
            DrawScenePicture(device, picture, x, y, scale, angle, rotX, rotY, false, false, 0, 0);
        } else {
            DeviceState saved(device);
            device.Translate(x, y, 0);
            device.Scale(scale);
            device.BindTexture(*picture);
            const float w = float(picture->imageWidth), h = float(picture->imageHeight);
            const float tw = float(picture->textureWidth), th = float(picture->textureHeight);
            for (const Piece& piece : pieces_) {
                // Piece rectangles count from the picture's top; drawing space goes up.
                const float cx = piece.x + piece.w / 2 - w / 2, cy = h / 2 - (piece.y + piece.h / 2);
                // Saved for each piece, otherwise the moves and turns would add up from one piece
                // to the next.
                DeviceState inner(device);
                device.Translate(Core::lerp(piece.fromX, cx, t), Core::lerp(piece.fromY, cy, t), 0);
                device.Rotate(0, 0, 1, piece.spin * (1 - t));
                const Render::Rect rect{-piece.w / 2, -piece.h / 2, piece.w, piece.h};
                // The image fills the texture from v = 0 upwards, so the top is h / th and not 1.
                // For the piece above in a texture 256 high, v runs from 160 / 256 to 200 / 256.
                const float v1 = (h - piece.y) / th, v0 = (h - piece.y - piece.h) / th;
                device.DrawQuadRegion(rect, piece.x / tw, (piece.x + piece.w) / tw, v0, v1, 0);
            }
        }
    }
    device.SetColor(0xFFFFFFFF);
}

// --- Effect ----------------------------------------------------------------------------------

EffectObject::EffectObject(std::string name, const pugi::xml_node& element, const std::string& scene)
    : SceneObject(Kind::Effect, std::move(name)) {
    effectName_ = element.attribute("effect").value();
    // The effect may be named by the attribute or by the element's text; the attribute wins.
    if (effectName_.empty()) {
        effectName_ = element.child_value();
    }
    const Effects::ParticleLibrary* library = Core::services().particles;
    const Effects::EffectTemplate* source = library ? library->FindEffect(effectName_) : nullptr;
    if (!source) {
        Core::log().WriteError("Scene effect missing", "scene " + scene + ": " + effectName_);
        // The object stays in the scene without an effect, which is why the methods below test
        // effect_ first.
        return;
    }
    effect_ = std::make_unique<Effects::ParticleEffect>(*source);
    effect_->Reset();
}

// Defined here because the header only declares ParticleEffect, and unique_ptr needs the full type
// to delete it.
EffectObject::~EffectObject() = default;

void EffectObject::Restart() {
    if (effect_) {
        // The effect runs around its own origin; Draw adds the object's position through the
        // matrix.
        effect_->posX = 0;
        effect_->posY = 0;
        effect_->Reset();
    }
}

void EffectObject::Advance(float dt) {
    if (!effect_) {
        return;
    }
    // Compares with the previous step, so an effect shown again starts from the beginning.
    // wasVisible_ begins as true, so one visible from the start is not restarted. A hidden effect
    // does not advance.
    if (isVisible && !wasVisible_) {
        Restart();
    }
    wasVisible_ = isVisible;
    if (isVisible && !effect_->Finished()) {
        effect_->Update(dt);
    }
}

void EffectObject::Draw(Render::RenderDevice& device) {
    if (!effect_ || effect_->Finished()) {
        return;
    }
    DeviceState saved(device);
    device.Translate(x, y, 0);
    if (angle != 0) {
        device.Rotate(0, 0, 1, angle);
    }
    device.Scale(scale);
    effect_->Draw(device);
    device.SetColor(0xFFFFFFFF);
}

// --- Water -----------------------------------------------------------------------------------

WaterObject::WaterObject(std::string name, const pugi::xml_node& element)
    : SceneObject(Kind::Water, std::move(name)) {
    width = ReadFloat(element, "width");
    height = ReadFloat(element, "height");
    speed = ReadFloat(element, "speed");
}

void WaterObject::Advance(float dt) {
    phase_ += speed * dt;
    // Keeps the fraction only, also for a negative speed: -0.1 becomes 0.9.
    phase_ -= std::floor(phase_);
}

void WaterObject::Draw(Render::RenderDevice& device) {
    Render::PaddedTexture* picture = picture_.Get();
    if (!picture || width <= 0 || height <= 0) {
        return;
    }
    // Two copies of the ripples drift against each other; their sum shimmers.
    DeviceState saved(device);
    // (x, y) is the middle of the water, while the rectangle below starts at its lower left
    // corner.
    device.Translate(x - width * scale / 2, y - height * scale / 2, 0);
    device.Scale(scale);
    device.BindTexture(*picture);
    // The ripples repeat every 60 x 15 units, small beside the ship.
    const float repeatU = width / 60.0f, repeatV = height / 15.0f;
    // The second copy runs the other way at twice the speed, half a repeat higher. When the phase
    // wraps from 1 to 0 the copies jump by one and two whole repeats, so the seam does not show; a
    // factor that is not whole would make it visible.
    const float pos[2][2] = {{phase_, 0}, {-phase_ * 2, 0.5f}};
    const uint8_t alphas[2] = {color.a, uint8_t(color.a / 2)};
    for (int layer = 0; layer < 2; ++layer) {
        Core::Color c = color;
        c.a = alphas[layer];
        device.SetColor(c.Argb());
        // Both copies also bob by a twentieth of a repeat, once per phase cycle.
        const float u0 = pos[layer][0], v0 = pos[layer][1] + std::sin(phase_ * 6.2831853f) * 0.05f;
        const Render::Rect rect{0, 0, width, height};
        device.DrawQuadRegion(rect, u0, u0 + repeatU, v0, v0 + repeatV, 0);
    }
    device.SetColor(0xFFFFFFFF);
}

// --- Palm ------------------------------------------------------------------------------------

float PalmObject::Leaf::Current() const {
    return Core::lerp(from, to, Core::ease(clock, 0.5f, 0.5f));
}

PalmObject::PalmObject(std::string name, const pugi::xml_node& element)
    : SceneObject(Kind::Palm, std::move(name)) {
    if (pugi::xml_node trunk = element.child("stvol")) {
        trunk_.x = ReadFloat(trunk, "x");
        trunk_.y = ReadFloat(trunk, "y");
        trunk_.rotX = ReadFloat(trunk, "rotX");
        trunk_.rotY = ReadFloat(trunk, "rotY");
        trunk_.scale = ReadFloat(trunk, "scale", 1);
        trunk_.angle = ReadFloat(trunk, "angle");
        trunk_.texture = SceneTexture(trunk.attribute("texture").value());
    }
    for (pugi::xml_node e : element.children("List")) {
        Leaf leaf;
        leaf.angle = ReadFloat(e, "angle");
        leaf.angleVariation = ReadFloat(e, "angleVariation");
        leaf.time = ReadFloat(e, "time", 1);
        leaf.timeVariation = ReadFloat(e, "timeVariation");
        leaf.x = ReadFloat(e, "x");
        leaf.y = ReadFloat(e, "y");
        leaf.rotX = ReadFloat(e, "rotX");
        leaf.rotY = ReadFloat(e, "rotY");
        leaf.scale = ReadFloat(e, "scale", 1);
        leaf.texture = SceneTexture(e.attribute("texture").value());
        // At rest on its base angle, so that NextSwing starts the first swing from there.
        leaf.from = leaf.to = leaf.angle;
        leaf.rate = std::max(leaf.time, 0.0f);
        leaf.direction = -1; // the first swing goes the + way
        NextSwing(leaf);
        leaves_.push_back(std::move(leaf));
    }
}

void PalmObject::NextSwing(Leaf& leaf) {
    leaf.clock = 0;
    // Starting where the last swing ended keeps the leaf from jumping.
    leaf.from = leaf.to;
    leaf.direction = -leaf.direction;
    // The sides alternate around the base angle: with angle 10 and variation 5 the targets lie in
    // 10 to 15, then in 5 to 10.
    leaf.to = leaf.angle + leaf.direction * Core::RandomFloat(0, leaf.angleVariation);
    // Despite its name, time acts as a speed in swings per second: a rate of 0.5 makes a swing
    // last two seconds.
    leaf.rate = leaf.time + Core::RandomFloat(-leaf.timeVariation, leaf.timeVariation);
}

void PalmObject::Do(const std::string& command) {
    if (command == "WrapH") {
        mirrored_ = true;
    } else if (command == "ResetWrap") {
        mirrored_ = false;
    }
}

void PalmObject::Advance(float dt) {
    for (Leaf& leaf : leaves_) {
        // A rate below zero counts as zero, so the clock cannot run backwards.
        leaf.clock += std::max(leaf.rate, 0.0f) * dt;
        if (leaf.clock >= 1) {
            NextSwing(leaf);
        }
    }
}

void PalmObject::UploadResources(const std::string& scene) {
    trunk_.texture.Upload(scene);
    for (Leaf& leaf : leaves_) {
        leaf.texture.Upload(scene);
    }
}

void PalmObject::ReleaseResources() {
    trunk_.texture.Release();
    for (Leaf& leaf : leaves_) {
        leaf.texture.Release();
    }
}

void PalmObject::Draw(Render::RenderDevice& device) {
    DeviceState saved(device);
    device.Translate(x, y, 0);
    if (angle != 0) {
        device.Rotate(0, 0, 1, angle);
    }
    device.Scale(scale);
    if (mirrored_) {
        // Applied innermost, so trunk and leaves flip about the palm's own x while the tilt by
        // angle keeps its direction.
        device.Scale(-1, 1, 1);
    }
    device.SetColor(color.Argb());
    if (trunk_.texture.Get()) {
        DrawScenePicture(device, trunk_.texture.Get(), trunk_.x, trunk_.y, trunk_.scale, trunk_.angle,
                         trunk_.rotX, trunk_.rotY, false, false, 0, 0);
    }
    // Leaves are placed relative to the palm, not the trunk, and are drawn over it in file order.
    for (const Leaf& leaf : leaves_) {
        if (leaf.texture.Get()) {
            DrawScenePicture(device, leaf.texture.Get(), leaf.x, leaf.y, leaf.scale, leaf.Current(),
                             leaf.rotX, leaf.rotY, false, false, 0, 0);
        }
    }
    device.SetColor(0xFFFFFFFF);
}

} // namespace Screens
