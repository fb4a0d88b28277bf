#pragma once

#include "core/Color.h"
#include "render/Texture.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Render {
class RenderDevice;
} // namespace Render

namespace Effects {
class ParticleEffect;
}

namespace Screens {

// A picture a scene object draws: a resource texture ("#" name, uploaded with the scene) or a
// file the object loads itself. A name that finds nothing is logged once and drawn as nothing.
class SceneTexture {
public:
    SceneTexture() = default;
    explicit SceneTexture(std::string name) : name_(std::move(name)) {}
    ~SceneTexture();
    SceneTexture(SceneTexture&&) = default;
    SceneTexture& operator=(SceneTexture&&) = default;

    void Upload(const std::string& scene);
    void Release();
    const std::string& Name() const { return name_; }
    bool Named() const { return !name_.empty(); }
    Render::PaddedTexture* Get() const { return texture_; }

private:
    std::string name_;
    Render::PaddedTexture* texture_ = nullptr;
    std::unique_ptr<Render::PaddedTexture> owned_;
    bool missingLogged_ = false;
};

// One object of a scene layer. Positions are in the scene's 300 x 250 units, y upwards.
class SceneObject {
public:
    enum class Kind { Texture, Artefact, Effect, Water, Palm };

    SceneObject(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Builds the object an element of a scene file describes; null for an element without a
    // name or of no known kind.
    static std::unique_ptr<SceneObject> FromElement(const pugi::xml_node& element, const std::string& scene);

    Kind GetKind() const { return kind_; }
    const std::string& Name() const { return name_; }

    float x = 0, y = 0, scale = 1, angle = 0, rotX = 0, rotY = 0;
    bool isVisible = true;
    Core::Color color;

    // A one-word command; each kind knows its own and ignores the others.
    virtual void Do(const std::string& command) { (void)command; }
    // Time passing for what moves on its own (effects, water, palms, artefact pieces).
    virtual void Advance(float dt) { (void)dt; }
    virtual void Draw(Render::RenderDevice& device) = 0;
    // The scene's pictures: taken when it starts, given back when it ends.
    virtual void UploadResources(const std::string& scene) { (void)scene; }
    virtual void ReleaseResources() {}

private:
    Kind kind_;
    std::string name_;
};

class TextureObject : public SceneObject {
public:
    TextureObject(std::string name, const pugi::xml_node& element);

    void Do(const std::string& command) override;
    void Draw(Render::RenderDevice& device) override;
    void UploadResources(const std::string& scene) override { texture_.Upload(scene); }
    void ReleaseResources() override { texture_.Release(); }

    float width = 0, height = 0;
    bool Additive() const { return additive_; }
    bool MirroredH() const { return wrapH_; }
    bool MirroredV() const { return wrapV_; }
    const SceneTexture& Picture() const { return texture_; }

private:
    SceneTexture texture_;
    bool additive_ = false;
    bool wrapH_ = false;
    bool wrapV_ = false;
};

// A country's artefact over its background: "Do" with 0..6 chooses the country, and the
// pieces then fly together from around the picture.
class ArtefactObject : public SceneObject {
public:
    static constexpr int kCountries = 7;
    static constexpr float kAssembleTime = 2.0f;
    static const char* CountryName(int n);

    explicit ArtefactObject(std::string name) : SceneObject(Kind::Artefact, std::move(name)) {}

    void Do(const std::string& command) override;
    void Advance(float dt) override;
    void Draw(Render::RenderDevice& device) override;
    void UploadResources(const std::string& scene) override;
    void ReleaseResources() override;

    int Country() const { return country_; }
    size_t PieceCount() const { return pieces_.size(); }
    float PieceProgress() const { return clock_ / kAssembleTime; }
    const SceneTexture& Background() const { return background_; }
    const SceneTexture& Picture() const { return picture_; }

private:
    struct Piece {
        float x, y, w, h; // in the picture, y from the top
        float fromX, fromY, spin;
    };
    void Choose(int country);

    int country_ = -1;
    float clock_ = 0;
    bool uploaded_ = false;
    std::string scene_;
    std::vector<Piece> pieces_;
    SceneTexture background_;
    SceneTexture picture_;
};

// A particle effect of the effects file, running inside the scene. It restarts whenever the
// scene resets it or it becomes visible again.
class EffectObject : public SceneObject {
public:
    EffectObject(std::string name, const pugi::xml_node& element, const std::string& scene);
    ~EffectObject() override;

    void Advance(float dt) override;
    void Draw(Render::RenderDevice& device) override;
    void Restart();
    const std::string& EffectName() const { return effectName_; }
    const Effects::ParticleEffect* Running() const { return effect_.get(); }

private:
    std::string effectName_;
    std::unique_ptr<Effects::ParticleEffect> effect_;
    bool wasVisible_ = true;
};

// The sea: "textures\water.png" drifting over width x height, its phase advancing by speed
// per second and wrapping at 1.
class WaterObject : public SceneObject {
public:
    static constexpr const char* kPicture = "textures\\water.png";

    WaterObject(std::string name, const pugi::xml_node& element);

    void Advance(float dt) override;
    void Draw(Render::RenderDevice& device) override;
    void UploadResources(const std::string& scene) override { picture_.Upload(scene); }
    void ReleaseResources() override { picture_.Release(); }

    float width = 0, height = 0, speed = 0;
    float Phase() const { return phase_; }

private:
    float phase_ = 0;
    SceneTexture picture_{kPicture};
};

// A palm: a trunk and leaves, each leaf swinging between angles that are drawn afresh at the
// end of every swing.
class PalmObject : public SceneObject {
public:
    struct Leaf {
        float angle = 0, angleVariation = 0, time = 1, timeVariation = 0;
        float x = 0, y = 0, rotX = 0, rotY = 0, scale = 1;
        SceneTexture texture;
        // The swing under way.
        float clock = 0, rate = 1, from = 0, to = 0, direction = 1;
        float Current() const;
    };
    struct Trunk {
        float x = 0, y = 0, rotX = 0, rotY = 0, scale = 1, angle = 0;
        SceneTexture texture;
    };

    PalmObject(std::string name, const pugi::xml_node& element);

    void Do(const std::string& command) override;
    void Advance(float dt) override;
    void Draw(Render::RenderDevice& device) override;
    void UploadResources(const std::string& scene) override;
    void ReleaseResources() override;

    bool Mirrored() const { return mirrored_; }
    const std::vector<Leaf>& Leaves() const { return leaves_; }

private:
    void NextSwing(Leaf& leaf);

    Trunk trunk_;
    std::vector<Leaf> leaves_;
    bool mirrored_ = false;
};

// Draws a picture as a scene object does: image centred on (x, y), turned by `angle` degrees
// about the pivot (x + rotX s, y + rotY s), mirrored when asked. Without a picture, a
// width x height rectangle in the current colour centred on the pivot.
void DrawScenePicture(Render::RenderDevice& device, const Render::PaddedTexture* picture, float x, float y,
                      float scale, float angle, float rotX, float rotY, bool mirrorH, bool mirrorV,
                      float width, float height);

} // namespace Screens
