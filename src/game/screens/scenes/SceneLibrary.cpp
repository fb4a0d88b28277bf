/*
 * Keeps the scenes read from XML under their names and passes loading, movement and drawing down
 * from scene to layer to object. Read and Reload build scenes through Scene::FromElement, and Find
 * hands out plain pointers to scenes the library goes on owning. A scene that is replaced or
 * dropped gives up its resources and moves to retired_, and generation_ rises, which tells a
 * holder such as LayeredAnimation to call Find again. Scripts run through CallScript, which logs a
 * failure and returns false.
 */
#include "game/screens/scenes/SceneLibrary.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Services.h"
#include "render/RenderDevice.h"

namespace Screens {

namespace {

// Not owned: SetScenes stores the pointer as given, and it may be null, so users of Scenes have to
// check.
SceneLibrary* g_scenes = nullptr;

} // namespace

SceneLibrary* Scenes() {
    return g_scenes;
}

void SetScenes(SceneLibrary* library) {
    g_scenes = library;
}

// --- SceneLayer -------------------------------------------------------------------------------

SceneObject* SceneLayer::FindObject(const std::string& name) const {
    // Names need not be unique; the object added first is returned.
    for (const auto& object : objects_) {
        if (object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Visibility is not looked at, so a layer or object goes on advancing while it is hidden.
void SceneLayer::Advance(float dt) {
    for (const auto& object : objects_) {
        object->Advance(dt);
    }
}

void SceneLayer::Draw(Render::RenderDevice& device) {
    if (!isVisible) {
        return;
    }
    for (const auto& object : objects_) {
        // Set up anew for each object, so a transform that one object leaves behind does not reach
        // the next.
        device.PushMatrix();
        device.Translate(x, y, 0);
        device.Scale(scale);
        if (object->isVisible) {
            object->Draw(device);
        }
        device.PopMatrix();
    }
}

// --- Scene --------------------------------------------------------------------------------

std::unique_ptr<Scene> Scene::FromElement(const pugi::xml_node& element) {
    std::string name = element.attribute("name").value();
    // The library files scenes by name, so one without a name is refused.
    if (name.empty()) {
        return nullptr;
    }
    auto scene =
        std::make_unique<Scene>(name, element.attribute("do").value(), element.attribute("reset").value());
    for (pugi::xml_node layerElement : element.children("Layer")) {
        SceneLayer& layer = scene->AddLayer(layerElement.attribute("name").value());
        for (pugi::xml_node objectElement : layerElement.children()) {
            // children() can also yield nodes such as text, from which no object can be built.
            if (objectElement.type() != pugi::node_element) {
                continue;
            }
            // An element that yields no object is passed over, and the rest of the scene still
            // loads.
            if (std::unique_ptr<SceneObject> object = SceneObject::FromElement(objectElement, name)) {
                layer.Add(std::move(object));
            }
        }
    }
    return scene;
}

SceneLayer* Scene::FindLayer(const std::string& name) const {
    for (const auto& layer : layers_) {
        if (layer->Name() == name) {
            return layer.get();
        }
    }
    return nullptr;
}

SceneLayer& Scene::AddLayer(const std::string& name) {
    // The layers sit behind pointers, so the returned reference stays valid when the vector grows.
    layers_.push_back(std::make_unique<SceneLayer>(name));
    return *layers_.back();
}

void Scene::UploadResources() {
    // LayeredAnimation::Play checks this flag to see whether the outgoing scene has anything to
    // give back.
    uploaded_ = true;
    for (const auto& layer : layers_) {
        for (const auto& object : layer->Objects()) {
            object->UploadResources(name_);
        }
    }
}

void Scene::ReleaseResources() {
    uploaded_ = false;
    for (const auto& layer : layers_) {
        for (const auto& object : layer->Objects()) {
            object->ReleaseResources();
        }
    }
}

void Scene::Advance(float dt) {
    for (const auto& layer : layers_) {
        layer->Advance(dt);
    }
}

void Scene::Draw(Render::RenderDevice& device) {
    for (const auto& layer : layers_) {
        layer->Draw(device);
    }
}

void Scene::RestartEffects() {
    for (const auto& layer : layers_) {
        for (const auto& object : layer->Objects()) {
            // The static_cast is unchecked and relies on this test: an object of Kind::Effect has
            // to be an EffectObject.
            if (object->GetKind() == SceneObject::Kind::Effect) {
                static_cast<EffectObject&>(*object).Restart();
            }
        }
    }
}

// --- SceneLibrary ----------------------------------------------------------------------------

bool SceneLibrary::Load(const std::string& path) {
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(path, doc, &error)) {
        // A failed load leaves the library empty, unlike a failed Reload, which keeps the old
        // scenes. The generation rises as well, so widgets let go of theirs.
        RetireAll();
        Core::log().WriteError("Scene file load error", path + (error.empty() ? "" : ": " + error));
        return false;
    }
    return Read(doc);
}

bool SceneLibrary::LoadText(const std::string& text, const std::string& name) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        RetireAll();
        Core::log().WriteError("Scene file load error", name + ": " + parsed.description());
        return false;
    }
    return Read(doc);
}

// The old scenes go before new ones are added, so none survives under a name the new document
// lacks. A document without LayerSet elements gives an empty library and still returns true.
bool SceneLibrary::Read(const pugi::xml_document& doc) {
    RetireAll();
    for (pugi::xml_node element : doc.document_element().children("LayerSet")) {
        if (std::unique_ptr<Scene> scene = Scene::FromElement(element)) {
            // The first scene of a name wins, as with other named data.
            scenes_.emplace(scene->Name(), std::move(scene));
        }
    }
    return true;
}

// Replaces or adds one scene and leaves the others as they are. The failing ways out come before
// the map is touched, so the scene in use goes on unchanged.
bool SceneLibrary::Reload(const std::string& name, const std::string& path) {
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(path, doc, &error)) {
        Core::log().WriteError("Scene file load error", path + (error.empty() ? "" : ": " + error));
        return false;
    }
    for (pugi::xml_node element : doc.document_element().children("LayerSet")) {
        if (name != element.attribute("name").value()) {
            continue;
        }
        std::unique_ptr<Scene> scene = Scene::FromElement(element);
        if (!scene) {
            return false;
        }
        auto it = scenes_.find(name);
        if (it != scenes_.end()) {
            // The old object is then retired rather than destroyed, since a frame script may ask
            // for this reload while LayeredAnimation::Advance is still working with it.
            it->second->ReleaseResources();
            retired_.push_back(std::move(it->second));
            it->second = std::move(scene);
        } else {
            scenes_.emplace(name, std::move(scene));
        }
        // One counter serves all scenes: a holder of another scene looks it up again and gets the
        // same pointer.
        ++generation_;
        return true;
    }
    return false;
}

void SceneLibrary::RetireAll() {
    for (auto& entry : scenes_) {
        // Has to precede the move, which leaves a null pointer in the entry until the map is
        // cleared.
        entry.second->ReleaseResources();
        retired_.push_back(std::move(entry.second));
    }
    scenes_.clear();
    ++generation_;
}

Scene* SceneLibrary::Find(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

bool SceneLibrary::CallScript(const std::string& function) {
    std::string error;
    if (!scripts_ || scripts_->Call(function, error)) {
        return true;
    }
    Core::log().WriteError("LUA Error calling [" + function + "]", error);
    return false;
}

// With no scripts set the call counts as done; a false here would make LayeredAnimation::Advance
// end the scene as if its function had failed.
bool SceneLibrary::CallScript(const std::string& function, float dt) {
    std::string error;
    if (!scripts_ || scripts_->Call(function, dt, error)) {
        return true;
    }
    Core::log().WriteError("LUA Error calling [" + function + "]", error);
    return false;
}

} // namespace Screens
