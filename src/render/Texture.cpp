/*
 * Carries pictures from files to the current render device and frees what they hold. The loaders
 * build a PaddedTexture; Upload then creates its device texture, and the destructor frees owned
 * pixels and gives an unshared handle back. With no current device, the device calls are skipped.
 */
#include "render/Texture.h"

#include "render/RenderDevice.h"

namespace Render {

Texture::~Texture() {
    FreePixels();
    // A texture destroyed while still on the device would leak it.
    if (handle != 0 && !sharedHandle) {
        if (RenderDevice* device = Device()) {
            device->ReleaseTexture(*this);
        }
    }
}

// Clearing the pointer and the flag makes a second call harmless, as when the destructor runs
// after Upload has already freed the pixels.
void Texture::FreePixels() {
    if (image.ownsPixels) {
        delete[] image.pixels;
    }
    image.pixels = nullptr;
    image.ownsPixels = false;
}

void Upload(Texture& texture, bool releasePixels) {
    if (RenderDevice* device = Device()) {
        device->CreateTexture(texture);
    }
    // Checked here too because FreePixels would also clear a pixel pointer the image merely
    // borrows.
    if (releasePixels && texture.image.ownsPixels) {
        texture.FreePixels();
    }
}

void Bind(Texture& texture) {
    if (RenderDevice* device = Device()) {
        device->BindTexture(texture);
    }
}

void Release(Texture& texture) {
    if (RenderDevice* device = Device()) {
        device->ReleaseTexture(texture);
    }
}

// Returns a texture even on failure, with its sizes left at zero, so callers tell failure by size
// and not by null.
std::unique_ptr<PaddedTexture> LoadPaddedTexture(const std::string& path) {
    auto texture = std::make_unique<PaddedTexture>();
    ImageInfo& info = texture->image;
    if (LoadImage(path, info)) {
        // Taken before padding changes info: a 100 x 60 picture keeps that as its image size,
        // while the texture size read afterwards is 128 x 64.
        texture->imageWidth = info.width;
        texture->imageHeight = info.height;
        texture->opaque = !info.hasAlpha;
        if (!PadToPowerOfTwo(info)) {
            // Too large for the decoding buffer: nothing may be uploaded from it.
            info = ImageInfo();
            texture->imageWidth = texture->imageHeight = 0;
        }
        texture->textureWidth = info.width;
        texture->textureHeight = info.height;
    }
    // Set only after opaque has recorded whether the file itself had alpha, since the padding
    // needs an alpha channel.
    info.hasAlpha = true;
    return texture;
}

std::unique_ptr<PaddedTexture> PreparePaddedTexture(const std::string& path) {
    auto texture = std::make_unique<PaddedTexture>();
    if (ReadImageInfo(path, texture->image)) {
        texture->imageWidth = texture->image.width;
        texture->imageHeight = texture->image.height;
        texture->textureWidth = NextPowerOfTwo(texture->imageWidth);
        texture->textureHeight = NextPowerOfTwo(texture->imageHeight);
    }
    return texture;
}

} // namespace Render
