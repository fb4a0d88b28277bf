#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace AssetGen {

// One texture2D of the resource file: id (without "#"), path as the data writes it (with
// "\"), upload group.
struct TextureItem {
    std::string id;
    std::string path;
    std::string group;
    std::string atlas; // the shared texture it is packed into when uploaded, or empty
};

constexpr int kCountries = 7;
const char* CountryName(int country); // 1..7: Phoenicia .. Troy

const std::vector<TextureItem>& TextureItems();
// Pictures declared for the engine without a painter of their own (drawn by another writer).
const std::vector<TextureItem>& ExtraTextureItems();
// The picture of a declared texture (chip sheets and atlases included).
Image RenderTexture(const std::string& id);
Image RenderFieldBackground(int country);
Image RenderSplash();

// "textures\Fields\a.png" -> gameDir + "/textures/Fields/a.png".
std::string DiskPath(const std::string& gameDir, const std::string& dataPath);
void WriteImageByExtension(const Image& img, const std::string& path);

// Every declared texture plus the pictures loaded by path (cursors, firefly, light sprite).
void WriteTextures(const std::string& gameDir);
// "splash1.jpg" and "splash1_base.jpg" (the form the loader decodes) in the fsdata folder.
void WriteSplash(const std::string& fsdataDir);

} // namespace AssetGen
