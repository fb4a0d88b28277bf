#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Render {
class BigTexture;
class FontTable;
struct PaddedTexture;
struct Texture;
} // namespace Render

namespace Resources {

class FrameSequence;
class SheetAnimation;
class TextureAtlas;

// The resource tables, in their fixed order.
enum class ResourceTable {
    Textures = 0,
    Textures2D = 1,
    Reserved = 2,
    FrameAnimations = 3,
    Animations = 4,
    BigTextures = 5
};

// What a table knows about one named resource besides the object itself.
struct ResourceEntry {
    std::string name;
    bool uploaded = false;
    std::string path = "None";
    std::string group = "Common";
    // The atlas a texture 2D is packed into ("atlas" attribute), or null.
    TextureAtlas* atlas = nullptr;
    // A texture 2D declared deferred="true": its upload, with the file or with its group,
    // waits for the first time it is drawn.
    bool deferred = false;
};

// Named pictures, animations and frame sequences declared by resource files, uploaded to the
// device and released again by name or by group. Fonts go to the font table and sounds to the
// sound system as the files are read; they are not kept here.
class ResourceManager {
public:
    // Fonts of resource files are registered in `fonts` (none: fonts are skipped).
    explicit ResourceManager(Render::FontTable* fonts = nullptr);
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Reads a resource file: fonts, textures, textures 2D, big textures, sounds, animations,
    // frame animations, in that order. A file that cannot be read is logged and changes
    // nothing. False in that case.
    bool LoadResource(const std::string& file);
    // The same for the bytes of a resource file (`file` names it in the log).
    bool LoadResourceText(const std::string& bytes, const std::string& file);

    // Upload and release by name (in every table that holds the name) or by group. These
    // are left out of the frame time.
    void UploadResource(const std::string& name);
    void ReleaseResource(const std::string& name);
    void UploadResourceGroup(const std::string& group);
    void ReleaseResourceGroup(const std::string& group);

    // "#ID": the textures-2D entry ID (null when there is none; the manager keeps it).
    // Anything else is a file: a new padded texture is loaded and uploaded on every call and
    // belongs to the caller (release it with `delete` or a unique_ptr).
    Render::PaddedTexture* GetTexture(const std::string& name);
    // The same with the ownership explicit: a texture loaded from a file goes to `owned`
    // (which is emptied for a "#" name).
    Render::PaddedTexture* GetTexture(const std::string& name, std::unique_ptr<Render::PaddedTexture>& owned);
    // A new padded texture from a file, uploaded.
    std::unique_ptr<Render::PaddedTexture> LoadTextureFile(const std::string& path);
    // The same, kept by the manager until it is destroyed (sheets given by file path).
    Render::PaddedTexture* KeepSheetFile(const std::string& path);

    // Objects by name, uploaded or not; null when the table has no such entry.
    Render::Texture* FindTexture(const std::string& name) const;
    Render::PaddedTexture* FindTexture2D(const std::string& name) const;
    FrameSequence* FindFrameSequence(const std::string& name) const;
    const SheetAnimation* FindAnimation(const std::string& name) const;
    Render::BigTexture* FindBigTexture(const std::string& name) const;
    // The entry record of a name in a table, or null.
    const ResourceEntry* Entry(ResourceTable table, const std::string& name) const;

    // The atlas of that name declared by "atlas" attributes, or null.
    const TextureAtlas* FindAtlas(const std::string& name) const;

    // Uploads a texture 2D declared with deferred="true" the first time it is drawn (called
    // by the render device when it binds a texture that is not on the device yet). False
    // when the texture is no such picture of this manager.
    bool ProvideDeferred(Render::Texture& texture);

    // At shutdown: releases and deletes every texture and texture 2D.
    void ReleaseAll();

    // Distinguishes managers for caches that keep what they looked up (a new manager may
    // reuse an old one's address); changes when ReleaseAll deletes the textures.
    unsigned Serial() const { return serial_; }

private:
    template <class T> struct TypedEntry : ResourceEntry { std::unique_ptr<T> object; };
    template <class T> using Table = std::map<std::string, TypedEntry<T>>;

    bool Process(const pugi::xml_node& root, const std::string& file);
    void LoadFonts(const pugi::xml_node& section);
    void LoadTextures(const pugi::xml_node& section);
    void LoadTextures2D(const pugi::xml_node& section);
    void LoadBigTextures(const pugi::xml_node& section, const std::string& file);
    void JoinAtlas(const pugi::xml_node& item, ResourceEntry& entry);
    // Drops the deferred uploads of a name, or of every name of a group.
    void ForgetDeferred(const std::string& name, const std::string& group);
    void LoadSounds(const pugi::xml_node& section);
    void LoadAnimations(const pugi::xml_node& section);
    void LoadFrameAnimations(const pugi::xml_node& section);

    template <class T>
    void Insert(Table<T>& table, const std::string& name, std::unique_ptr<T> object,
                const pugi::xml_node& item, bool readPath);
    template <class F> void ForEachTable(F f);
    // Uploads an entry now, or, for a deferred texture 2D, when it is first drawn.
    template <class TableEntry> void UploadOrDefer(TableEntry& entry);

    Render::FontTable* fonts_;
    unsigned serial_;
    Table<Render::Texture> textures_;
    Table<Render::PaddedTexture> textures2D_;
    Table<FrameSequence> frameAnimations_;
    Table<SheetAnimation> animations_;
    Table<Render::BigTexture> bigTextures_;
    // Sheets given by file path rather than "#ID" (kept for the life of the manager).
    std::vector<std::unique_ptr<Render::PaddedTexture>> sheetFiles_;
    // Atlases by name; destroyed before the tables, whose members only borrow their handles.
    std::map<std::string, std::unique_ptr<TextureAtlas>> atlases_;
    // Textures 2D waiting for their first draw, with their names.
    std::map<const Render::Texture*, std::string> deferred_;
};

// The resource manager in use, or null.
ResourceManager* Manager();

} // namespace Resources
