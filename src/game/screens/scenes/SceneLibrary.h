#pragma once

#include "game/screens/scenes/SceneObjects.h"

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Screens {

// How the scenes reach their scripts: the script layer implements it. Each call answers
// whether the function ran without error; the failure itself is logged by the caller.
class SceneScripts {
public:
    virtual ~SceneScripts() = default;
    // `error` receives the script's error text on failure.
    virtual bool Call(const std::string& function, std::string& error) = 0;
    virtual bool Call(const std::string& function, float dt, std::string& error) = 0;
};

// One layer of a scene: an offset, a scale and its objects in file order.
class SceneLayer {
public:
    explicit SceneLayer(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Null for a name the layer does not hold.
    SceneObject* FindObject(const std::string& name) const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
    void Add(std::unique_ptr<SceneObject> object) { objects_.push_back(std::move(object)); }

    void Advance(float dt);
    void Draw(Render::RenderDevice& device);

    float x = 0, y = 0, scale = 1;
    bool isVisible = true;

private:
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

// One scene: its layers, its per-frame and reset script functions and its caption.
class Scene {
public:
    Scene(std::string name, std::string frameFunction, std::string resetFunction)
        : name_(std::move(name)), frame_(std::move(frameFunction)), reset_(std::move(resetFunction)) {}

    static std::unique_ptr<Scene> FromElement(const pugi::xml_node& element);

    const std::string& Name() const { return name_; }
    const std::string& FrameFunction() const { return frame_; }
    const std::string& ResetFunction() const { return reset_; }
    SceneLayer* FindLayer(const std::string& name) const;
    const std::vector<std::unique_ptr<SceneLayer>>& Layers() const { return layers_; }
    SceneLayer& AddLayer(const std::string& name);

    void UploadResources();
    void ReleaseResources();
    bool Uploaded() const { return uploaded_; }

    void SetCaption(const std::string& text) { caption_ = text; }
    const std::string& Caption() const { return caption_; }

    // Every object's own motion; the script's frame function is the library's job.
    void Advance(float dt);
    void Draw(Render::RenderDevice& device);
    // Effects start over with the scene.
    void RestartEffects();

private:
    std::string name_, frame_, reset_;
    std::vector<std::unique_ptr<SceneLayer>> layers_;
    std::string caption_;
    bool uploaded_ = false;
};

// Every scene of "mults.xml" by name, and the script calls that drive them.
class SceneLibrary {
public:
    static constexpr const char* kSceneFile = "mults.xml";
    static constexpr const char* kScriptFile = "mult.lua";
    static constexpr const char* kInitFunction = "AnimationInit";

    SceneLibrary() = default;
    SceneLibrary(const SceneLibrary&) = delete;
    SceneLibrary& operator=(const SceneLibrary&) = delete;

    void SetScripts(SceneScripts* scripts) { scripts_ = scripts; }
    SceneScripts* Scripts() const { return scripts_; }

    // Reads every scene of the file, replacing what was there. A file that is missing or
    // cannot be parsed leaves no scenes and is logged.
    bool Load(const std::string& path = kSceneFile);
    bool LoadText(const std::string& text, const std::string& name);
    // Reads one scene again from the file; the old one is dropped (its resources released).
    bool Reload(const std::string& scene, const std::string& path = kSceneFile);

    Scene* Find(const std::string& name) const;
    size_t Count() const { return scenes_.size(); }
    const std::map<std::string, std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    // Bumped whenever scenes are replaced, so holders of a scene pointer can notice.
    unsigned Generation() const { return generation_; }

    // Runs a script function, logging a failure as the scripts' errors are logged.
    bool CallScript(const std::string& function);
    bool CallScript(const std::string& function, float dt);

private:
    bool Read(const pugi::xml_document& doc);
    void RetireAll();

    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    // Scenes replaced by a new reading: scripts may still hold their layers and objects, so
    // they are kept (without their pictures) until the library goes.
    std::vector<std::unique_ptr<Scene>> retired_;
    SceneScripts* scripts_ = nullptr;
    unsigned generation_ = 0;
};

// The program's scene library (null before the scripts made one).
SceneLibrary* Scenes();
void SetScenes(SceneLibrary* library);

} // namespace Screens
