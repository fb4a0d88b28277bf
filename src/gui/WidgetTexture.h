#pragma once

#include <memory>
#include <string>

namespace Render {
struct PaddedTexture;
}

namespace Gui {

// A texture a widget draws: a resource texture ("#" name), or a picture the widget loaded
// from a file itself, which it then owns.
class TextureRef {
public:
    TextureRef() = default;
    explicit TextureRef(const std::string& name) { Load(name); }
    void Load(const std::string& name);
    Render::PaddedTexture* Get() const { return texture_; }
    explicit operator bool() const { return texture_ != nullptr; }
    Render::PaddedTexture* operator->() const { return texture_; }

private:
    Render::PaddedTexture* texture_ = nullptr;
    std::shared_ptr<Render::PaddedTexture> owned_;
};

} // namespace Gui
