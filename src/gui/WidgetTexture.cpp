/*
 * Points a texture reference at a shared resource or at a picture loaded from a file, depending on
 * the first character of the name. Only the file picture is held in owned_.
 */
#include "gui/WidgetTexture.h"

#include "core/Log.h"
#include "core/Services.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

namespace Gui {

void TextureRef::Load(const std::string& name) {
    // Both pointers are cleared first, so an empty name or a failed lookup leaves no earlier
    // picture behind.
    owned_.reset();
    texture_ = nullptr;
    if (name.empty()) {
        return;
    }
    if (name[0] == '#') {
        Resources::ResourceManager* resources = Resources::Manager();
        texture_ = resources ? resources->GetTexture(name) : nullptr;
        if (resources && !texture_) {
            // A screen naming a picture no resource file declares would draw a blank.
            Core::log().WriteError("Missing texture", name);
        }
        return;
    }
    std::unique_ptr<Render::PaddedTexture> loaded = Render::LoadPaddedTexture(name);
    Render::Upload(*loaded, true);
    owned_ = std::move(loaded);
    texture_ = owned_.get();
}

} // namespace Gui
