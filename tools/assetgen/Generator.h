#pragma once

#include <string>
#include <vector>

namespace AssetGen {

struct OutputFolders {
    std::string game;   // the installation folder
    std::string fsdata; // the folder "..\fsdata\" of the installation
};

// Writes every generated picture, font, sound and music file. Returns a short summary.
std::string GenerateAll(const OutputFolders& out, bool verbose);

void GenerateFonts(const std::string& gameDir);
void GenerateTextures(const std::string& gameDir);
void GenerateSounds(const std::string& gameDir);

// The menus' pictures (MenuArt.cpp) and their texture2D lines for the resource file.
void GenerateMenuArt(const std::string& gameDir);
std::string MenuResourceLines();
class Image;
Image RenderMenuTexture(const std::string& id);
// The end-of-level screens' pictures, and their block of the resource file.
void WriteLevelEndArt(const std::string& gameDir);
std::string LevelEndResourceText();

// The particle sprites, "textures\Particles\NAME.png", loaded by the particles file by path.
std::vector<std::string> ParticleSpriteNames();
Image RenderParticleSprite(const std::string& name);
void WriteParticleSprites(const std::string& gameDir);

// The story scenes' and the gallery's pictures, and their resource file
// (data/resources/scenes.xml).
void WriteSceneArt(const std::string& gameDir);
std::string SceneResourceText();

// The application icon, drawn for each size of the desktop's icon theme, and written as
// DIR/<n>x<n>/apps/zephyra.png (DIR is a "hicolor" theme folder).
const std::vector<int>& IconSizes();
Image RenderIcon(int size);
void WriteIcons(const std::string& hicolorDir);

// The resource file declaring everything generated (data/resources/common.xml).
std::string ResourceFileText();

} // namespace AssetGen
