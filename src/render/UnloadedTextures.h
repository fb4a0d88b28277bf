#pragma once

namespace Render {

struct Texture;

// Called when a texture without a device texture is bound for drawing, so that a picture
// declared to be loaded on first use is loaded right then. One hook for the process, set by
// the resource layer; null for none.
using UnloadedTextureHook = void (*)(Texture& texture);
void SetUnloadedTextureHook(UnloadedTextureHook hook);

} // namespace Render
