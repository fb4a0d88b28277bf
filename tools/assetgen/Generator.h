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

// The living main menu's pictures (MenuLifeArt.cpp) and their resource file
// (data/resources/menulife.xml).
Image RenderMenuLifeTexture(const std::string& id);
std::vector<std::string> MenuLifeTextureIds();
void WriteMenuLifeArt(const std::string& gameDir);
std::string MenuLifeResourceText();

// The artefact shield's pictures and the rays (ShieldArt.cpp), its resource file
// (data/resources/shield.xml), and the artefacts (ArtefactArt.cpp).
Image RenderShieldTexture(const std::string& idOrPath);
void WriteShieldArt(const std::string& gameDir);
std::string ShieldResourceText();
struct ArtefactCut {
    struct Piece {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::string path; // folder prefix of the pictures
    std::vector<Piece> pieces;
};
// The artefacts and their pieces as an "Artefact.xml" text gives them.
std::vector<ArtefactCut> ReadArtefactCuts(const std::string& xmlText);
// The whole picture, cleared outside the union of its pieces.
Image RenderArtefact(int artefact, const ArtefactCut& cut);
// A piece's picture: its rectangle of the whole picture with a 2-pixel margin all round.
Image CutPiece(const Image& full, const ArtefactCut::Piece& piece);
void WriteArtefactArt(const std::string& gameDir);

// The resource file declaring everything generated (data/resources/common.xml).
std::string ResourceFileText();

// The story pages' pictures (StoryArt.cpp).
void WriteStoryArt(const std::string& gameDir);

// The publisher logo, normal and under the pointer (ShipArt.cpp), and its files in fsdata.
Image RenderLogo(bool active);
Image RenderPublisherSplash();
// The ship scene's pictures: "sail", "ropes", "rigging", "cloud", "sea", anything else the deck.
Image RenderShipTexture(const std::string& name);
void WriteShipArt(const std::string& gameDir, const std::string& fsdataDir);

} // namespace AssetGen
