#include "gui/WidgetTexture.h"

#include "render/Texture.h"

namespace Core {

namespace {

ResourceTextureLookup& LookupSlot() {
    static ResourceTextureLookup lookup;
    return lookup;
}

} // namespace

void SetResourceTextureLookup(ResourceTextureLookup lookup) {
    LookupSlot() = std::move(lookup);
}

Render::PaddedTexture* FindResourceTexture(const std::string& hashName) {
    if (hashName.empty() || hashName[0] != '#' || !LookupSlot()) {
        return nullptr;
    }
    return LookupSlot()(hashName.substr(1));
}

void TextureRef::Load(const std::string& name) {
    owned_.reset();
    texture_ = nullptr;
    if (name.empty()) {
        return;
    }
    if (name[0] == '#') {
        texture_ = FindResourceTexture(name);
        return;
    }
    std::unique_ptr<Render::PaddedTexture> loaded = Render::LoadPaddedTexture(name);
    Render::Upload(*loaded, true);
    owned_ = std::move(loaded);
    texture_ = owned_.get();
}

} // namespace Core
