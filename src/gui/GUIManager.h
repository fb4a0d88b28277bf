#pragma once

#include "gui/Layer.h"
#include "gui/TextResources.h"

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Gui {

class WidgetFactory;

// Every layer ever loaded, by name, and the text resources. Scripts reach it as "GUI".
class GUIManager {
public:
    // Widgets nested deeper than this are left out of their layer (with a logged error):
    // every walk over a widget tree recurses, and hostile files must not exhaust the stack.
    static constexpr int kMaxWidgetDepth = 32;

    explicit GUIManager(const WidgetFactory& factory);
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // Runs the file's includes, then builds its layers; a layer name already present keeps
    // its first layer.
    void LoadLayers(const std::string& path);
    // The same for a document already parsed; `path` names it in error records.
    void LoadLayerDocument(const pugi::xml_document& doc, const std::string& path);
    // Null for a name never loaded; the lookup leaves an empty entry under the name, which a
    // later load of that name then keeps.
    Layer* FindLayer(const std::string& name);
    void LoadText(const std::string& path);

    // A string resource; empty when there is none.
    const std::string& String(const std::string& id) const { return texts_.String(id); }
    const TextBlock* Text(const std::string& id) const { return texts_.Block(id); }
    TextResources& Texts() { return texts_; }
    // A layer built from a "Layer" element (for tests and engine-made screens).
    std::unique_ptr<Layer> BuildLayer(const pugi::xml_node& element) const;

    // The set-text rule: "#id" is the string resource of that id (empty when none), any
    // other text stays as it is.
    std::string ResolveText(const std::string& text) const;
    // Sets a text variable and shows it in every text widget of every layer.
    void SetTextVariable(const std::string& name, const std::string& value);
    // Every text widget takes its text again (after text variables changed).
    void RefreshTexts();

private:
    // Returns how many widget elements were left out for being nested too deep.
    size_t CreateWidgets(Layer& layer, const pugi::xml_node& controls, const std::string& parentName,
                         int depth) const;

    std::map<std::string, std::unique_ptr<Layer>> layers_;
    TextResources texts_;
    const WidgetFactory& factory_;
    std::string loadingPath_; // the GUI file being loaded, for error records
};

// The set-text rule through the running GUI manager (the text unchanged without one, and
// an empty text for a "#" name then).
std::string ResolveText(const std::string& text);

} // namespace Gui
