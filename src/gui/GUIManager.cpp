/*
 * Builds layers of widgets from XML and keeps them by name, together with the text resources that
 * widgets show. A load runs the included scripts first, then builds each layer: its widgets are
 * created depth first, and only when all are in the layer are children linked to parents. Text
 * starting with "#" is looked up in the resources, through the manager or through the free
 * function that finds the running one.
 */
#include "gui/GUIManager.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Services.h"
#include "gui/ScriptCalls.h"
#include "gui/Text.h"
#include "gui/WidgetFactory.h"
#include "render/Texture.h"

#include <cstring>

namespace Gui {

GUIManager::GUIManager(const WidgetFactory& factory) : factory_(factory) {}

GUIManager::~GUIManager() = default;

void GUIManager::LoadLayers(const std::string& path) {
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(path, doc, &error)) {
        Core::log().WriteError("GUI file load error", error + "; none of its layers are made");
        return;
    }
    LoadLayerDocument(doc, path);
}

void GUIManager::LoadLayerDocument(const pugi::xml_document& doc, const std::string& path) {
    // Kept only while the document loads; a layer built directly through BuildLayer finds it empty
    // and logs its error without a path.
    loadingPath_ = path;
    Core::log().WriteLabelled("Load GUI", "DarkBlue", path);
    pugi::xml_node root = doc.document_element();
    for (pugi::xml_node include : root.children("include")) {
        if (ScriptCalls* script = Core::services().script) {
            script->RunFile(include.child_value());
        }
    }
    for (pugi::xml_node element : root.children("Layer")) {
        std::unique_ptr<Layer> layer = BuildLayer(element);
        std::string name = layer->Name();
        // emplace does not replace, so a second layer of the same name is built and then
        // discarded. The name is copied first because the layer is moved away in the same call.
        layers_.emplace(name, std::move(layer));
    }
    loadingPath_.clear();
}

std::unique_ptr<Layer> GUIManager::BuildLayer(const pugi::xml_node& element) const {
    auto layer = std::make_unique<Layer>(element.attribute("name").value());
    for (pugi::xml_node child : element.children()) {
        const char* name = child.name();
        if (std::strcmp(name, "Background") == 0) {
            layer->SetBackground(child.attribute("texture").value());
        } else if (std::strcmp(name, "Controls") == 0) {
            if (size_t dropped = CreateWidgets(*layer, child, "", 1)) {
                Core::log().WriteError(
                    "GUI file load error",
                    (loadingPath_.empty() ? std::string() : loadingPath_ + ": ") + "layer \"" +
                        layer->Name() + "\": " + std::to_string(dropped) + " widget(s) nested deeper than " +
                        std::to_string(kMaxWidgetDepth) + " levels are left out with their children");
            }
        } else if (std::strcmp(name, "Handler") == 0) {
            layer->SetHandler(std::make_unique<MessageHandler>());
        } else if (std::strcmp(name, "Script") == 0) {
            layer->SetHandler(std::make_unique<ScriptHandler>(child.child_value()));
        }
    }
    // Has to follow the loop: a parent is found by name among the widgets already added.
    layer->LinkWidgets();
    return layer;
}

size_t GUIManager::CreateWidgets(Layer& layer, const pugi::xml_node& controls, const std::string& parentName,
                                 int depth) const {
    size_t dropped = 0;
    for (pugi::xml_node element : controls.children()) {
        // Comments and stray text between the tags are nodes too, but not widgets.
        if (element.type() != pugi::node_element) {
            continue;
        }
        if (depth > kMaxWidgetDepth) {
            // Counts only the topmost element of a branch that is too deep, since its children are
            // not visited. With the first call at depth 1, widgets at level 32 are kept and those
            // at level 33 are dropped.
            ++dropped;
            continue;
        }
        std::unique_ptr<Widget> widget = factory_.Create(element);
        if (!widget) {
            continue;
        }
        widget->SetParentName(parentName);
        // Copied before the move below, as the children need it for their parent name.
        std::string name = widget->Name();
        if (!layer.AddWidget(std::move(widget))) {
            // The children of a rejected duplicate are skipped with it, so they cannot end up
            // under the first widget of that name.
            continue; // a widget of that name is already in the layer
        }
        if (pugi::xml_node children = element.child("Controls")) {
            dropped += CreateWidgets(layer, children, name, depth + 1);
        }
    }
    return dropped;
}

Layer* GUIManager::FindLayer(const std::string& name) {
    return layers_[name].get();
}

void GUIManager::LoadText(const std::string& path) {
    texts_.Load(path);
}

std::string GUIManager::ResolveText(const std::string& text) const {
    if (!text.empty() && text[0] == '#') {
        // "#title" looks up the string "title" and then puts the text variables into it.
        return texts_.Substitute(String(text.substr(1)));
    }
    return text;
}

void GUIManager::SetTextVariable(const std::string& name, const std::string& value) {
    texts_.SetVariable(name, value);
}

void GUIManager::RefreshTexts() {
    for (auto& entry : layers_) {
        // FindLayer leaves null entries for names it did not find.
        if (!entry.second) {
            continue;
        }
        for (auto& widget : entry.second->Widgets()) {
            if (auto* text = dynamic_cast<Gui::Text*>(widget.second.get())) {
                text->Refresh();
            }
        }
    }
}

std::string ResolveText(const std::string& text) {
    if (GUIManager* gui = Core::services().gui) {
        return gui->ResolveText(text);
    }
    return !text.empty() && text[0] == '#' ? std::string() : text;
}

} // namespace Gui
