/*
 * Turns XML resource files into tables of named pictures, animations and frame sequences, and
 * moves their pixels to and from the render device. LoadResource and LoadResourceText parse a
 * document and pass its root to Process, which runs one loader per section; a loader builds an
 * object, stores it through Insert and may upload it at once. Later uploads and releases, by name
 * or by group, go through UploadEntry and ReleaseEntry, which keep each entry's uploaded flag in
 * step. A deferred texture 2D is only noted in deferred_ until the render device's hook reaches
 * ProvideDeferred. Names therefore have to be declared before they can be uploaded, released or
 * found.
 */
#include "resources/ResourceManager.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"
#include "core/Timer.h"
#include "render/BigTexture.h"
#include "render/Font.h"
#include "render/ImageDecoder.h"
#include "render/Texture.h"
#include "render/UnloadedTextures.h"
#include "resources/FrameSequence.h"
#include "resources/SheetAnimation.h"
#include "resources/TextureAtlas.h"
#include "sound/SoundSystem.h"

#include <pugixml.hpp>
#include <set>
#include <type_traits>

namespace Resources {

namespace {

const char* const kLoadError = "Resource file load error";
// Ends the messages of failures found before any section is read, so it holds for the whole file.
const char* const kNothingDeclared = "; none of its resources are declared";
const char* const kSplashId = "SPLASH2";
const char* const kSplashFallback = "splash2.jpg";

// The managers alive, so the render device's hook never reaches one that is gone.
std::set<const ResourceManager*>& LiveManagers() {
    // Built on the first call, inside the first manager's constructor. A manager with static
    // storage is therefore destroyed before the set, and its destructor can still erase itself.
    static std::set<const ResourceManager*> live;
    return live;
}

void ProvideFromManagerInUse(Render::Texture& texture) {
    ResourceManager* manager = Manager();
    // The services may still hold the address of a destroyed manager. The lookup compares only the
    // pointer's value, so it has to come before the pointer is followed.
    if (manager && LiveManagers().count(manager)) {
        manager->ProvideDeferred(texture);
    }
}

// One counter serves all managers, so a manager created at the address of an old one still gets a
// different number. The first number handed out is 1.
unsigned NextSerial() {
    static unsigned serial = 0;
    return ++serial;
}

// A missing second splash picture is replaced by the one in the installation folder, before
// anything reads the item's path.
void ApplySplashFallback(const pugi::xml_node& item, const std::string& id) {
    if (id != kSplashId) {
        return;
    }
    pugi::xml_attribute path = item.attribute("path");
    // Changes the parsed document in memory, not the file, so whatever reads the item's path
    // afterwards sees the replacement. An item without a path is left without one.
    if (path && !Core::FileExists(path.value())) {
        path.set_value(kSplashFallback);
    }
}

// Uploading and releasing, one overload per kind of table object.
void UploadObject(Render::Texture& texture, const std::string& path) {
    Render::LoadImage(path, texture.image);
    Render::Upload(texture, true);
}

// Keeps two sizes: the picture's own, taken before padding, and the device texture's, taken after
// it. If padding grows 100 by 60 to 128 by 64, imageWidth and imageHeight stay 100 and 60 while
// textureWidth and textureHeight become 128 and 64.
void UploadObject(Render::PaddedTexture& texture, const std::string& path) {
    Render::ImageInfo& info = texture.image;
    Render::LoadImage(path, info);
    texture.imageWidth = info.width;
    texture.imageHeight = info.height;
    // Has to be read before hasAlpha is forced to true below, or no picture would count as opaque.
    texture.opaque = !info.hasAlpha;
    if (!Render::PadToPowerOfTwo(info)) {
        // Nothing usable is in the decoding buffer.
        info.width = info.height = 0;
        texture.imageWidth = texture.imageHeight = 0;
    }
    texture.textureWidth = info.width;
    texture.textureHeight = info.height;
    info.hasAlpha = true;
    Render::Upload(texture, true);
}

// The path is ignored because the sequence uploads its frames itself.
void UploadObject(FrameSequence& sequence, const std::string&) {
    sequence.Upload();
}

void UploadObject(Render::BigTexture& texture, const std::string& path) {
    if (texture.LoadChunks(path)) {
        texture.UploadChunks();
    }
}

// Padded textures are released here too, through their Render::Texture base; only their upload
// needs an overload of its own.
void ReleaseObject(Render::Texture& texture) {
    Render::Release(texture);
}

void ReleaseObject(FrameSequence& sequence) {
    sequence.Release();
}

void ReleaseObject(Render::BigTexture& texture) {
    texture.DestroyChunks();
}

// Does nothing for an entry already uploaded, so callers may repeat an upload freely. A texture 2D
// with an atlas tries to attach first and falls back to its own file when Attach refuses. The flag
// is set whatever the outcome of UploadObject, so a picture that could not be loaded is not tried
// again until its entry has been released.
template <class Entry> void UploadEntry(Entry& entry) {
    if (!entry.uploaded) {
        if constexpr (std::is_same_v<decltype(*entry.object), Render::PaddedTexture&>) {
            if (entry.atlas && entry.atlas->Attach(*entry.object)) {
                entry.uploaded = true;
                return;
            }
        }
        UploadObject(*entry.object, entry.path);
        entry.uploaded = true;
    }
}

template <class Entry> void ReleaseEntry(Entry& entry) {
    if constexpr (std::is_same_v<decltype(*entry.object), Render::PaddedTexture&>) {
        // Having an atlas does not tell how the pixels got to the device, since Attach may have
        // refused and the texture been uploaded alone. Only a shared handle goes back to the
        // atlas; a texture's own handle is released below.
        if (entry.uploaded && entry.atlas && entry.object->sharedHandle) {
            entry.atlas->Detach(*entry.object);
            entry.uploaded = false;
            return;
        }
    }
    if (entry.uploaded) {
        ReleaseObject(*entry.object);
        entry.uploaded = false;
    }
}

// The pointer still belongs to the table. Map nodes do not move when others are added, so it stays
// valid until the entry itself is deleted.
template <class Table> auto* FindObject(const Table& table, const std::string& name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.object.get();
}

template <class Table> const ResourceEntry* FindEntry(const Table& table, const std::string& name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// The initial values stand for attributes an item does not give, so an item that says nothing
// about "upload" is uploaded as soon as it is declared.
struct ItemBasics {
    std::string id;
    bool upload = true;
    std::string group = "Common";
};

// "id" (required; false without it), the splash fallback, "upload" and "group".
bool ReadBasics(const pugi::xml_node& item, ItemBasics& basics) {
    pugi::xml_attribute id = item.attribute("id");
    if (!id) {
        return false;
    }
    basics.id = id.value();
    ApplySplashFallback(item, basics.id);
    Core::ReadAttr(item, "upload", basics.upload);
    Core::ReadAttr(item, "group", basics.group);
    return true;
}

} // namespace

ResourceManager::ResourceManager(Render::FontTable* fonts) : fonts_(fonts), serial_(NextSerial()) {
    LiveManagers().insert(this);
    // There is one hook for all managers: it looks up the manager in use at the time of the call,
    // so it does not matter which manager installed it last.
    Render::SetUnloadedTextureHook(&ProvideFromManagerInUse);
}

ResourceManager::~ResourceManager() {
    // Runs before the members are destroyed, so the hook no longer reaches this manager while its
    // tables are being taken down.
    LiveManagers().erase(this);
}

// Takes ownership of the object in either case: for a name already present the new object is
// deleted on return and the old entry stays untouched. Without readPath the entry keeps the path
// "None" and the group "Common".
template <class T>
void ResourceManager::Insert(Table<T>& table, const std::string& name, std::unique_ptr<T> object,
                             const pugi::xml_node& item, bool readPath) {
    if (table.count(name)) {
        return; // the first declaration wins
    }
    TypedEntry<T>& entry = table[name];
    entry.name = name;
    entry.object = std::move(object);
    if (readPath) {
        Core::ReadAttr(item, "path", entry.path);
        Core::ReadAttr(item, "group", entry.group);
    }
}

// Leaves out the sheet animations, which have no pixels of their own: they draw from a sheet
// texture that is uploaded separately. The function is instantiated once per table, so it has to
// accept each entry type.
template <class F> void ResourceManager::ForEachTable(F f) {
    f(textures_);
    f(textures2D_);
    f(frameAnimations_);
    f(bigTextures_);
}

bool ResourceManager::LoadResource(const std::string& file) {
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(file, doc, &error)) {
        Core::log().WriteError(kLoadError, error + kNothingDeclared);
        return false;
    }
    // The nodes are only handles into the document, so it has to stay alive until Process returns.
    return Process(doc.document_element(), file);
}

bool ResourceManager::LoadResourceText(const std::string& bytes, const std::string& file) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        Core::log().WriteError(kLoadError, file + ": " + parsed.description() + " at offset " +
                                               std::to_string(parsed.offset) + kNothingDeclared);
        return false;
    }
    return Process(doc.document_element(), file);
}

bool ResourceManager::Process(const pugi::xml_node& root, const std::string& file) {
    // A document without a root element gives a null node with an empty name, which is refused
    // here as well.
    if (std::string(root.name()) != "Resources") {
        Core::log().WriteError(kLoadError, file + ": the root element is \"" +
                                               Core::Log::Excerpt(root.name()) + "\", not \"Resources\"" +
                                               kNothingDeclared);
        return false;
    }
    Core::log().WriteLabelled("Load resources", "DarkBlue", file);
    // Only the first section of each name counts, and the sections go in this order whatever
    // the file's order: animations find their sheets among the textures 2D.
    LoadFonts(root.child("Fonts"));
    // A section the file does not have comes back as a null node without children, so its loader
    // simply does nothing.
    LoadTextures(root.child("Textures"));
    LoadTextures2D(root.child("Textures2D"));
    LoadBigTextures(root.child("BigTextures"), file);
    LoadSounds(root.child("Sounds"));
    LoadAnimations(root.child("Animations"));
    LoadFrameAnimations(root.child("FrameAnimations"));
    return true;
}

void ResourceManager::LoadFonts(const pugi::xml_node& section) {
    for (pugi::xml_node item : section.children("font")) {
        pugi::xml_attribute name = item.attribute("name");
        if (!name) {
            continue;
        }
        float scale = 1.0f;
        float track = 2.0f;
        int spaceSize = Render::FontTable::kNoSpaceSize;
        Core::ReadAttr(item, "scale", scale);
        Core::ReadAttr(item, "track", track);
        Core::ReadAttr(item, "spaceSize", spaceSize);
        // A name already registered keeps its first font, so its texture need not be loaded.
        if (!fonts_ || fonts_->Has(name.value())) {
            continue;
        }
        fonts_->RegisterFont(Render::LoadFont(name.value(), scale), track, spaceSize);
    }
}

void ResourceManager::LoadTextures(const pugi::xml_node& section) {
    for (pugi::xml_node item : section.children("texture")) {
        ItemBasics basics;
        if (!ReadBasics(item, basics) || !item.attribute("path")) {
            continue;
        }
        std::string filter = "NEAREST";
        Core::ReadAttr(item, "filter", filter);
        auto texture = std::make_unique<Render::Texture>();
        // Only the exact text "NEAREST" turns smoothing off; "LINEAR", but also "nearest", turns
        // it on.
        texture->smooth = filter != "NEAREST";
        Insert(textures_, basics.id, std::move(texture), item, true);
        if (basics.upload) {
            // Looks the entry up again because Insert may have kept an earlier one. If the first
            // declaration of an id says upload="false" and a second one does not, the second
            // uploads the first one's object from the first one's path.
            UploadEntry(textures_[basics.id]);
        }
    }
}

void ResourceManager::LoadTextures2D(const pugi::xml_node& section) {
    for (pugi::xml_node item : section.children("texture2D")) {
        ItemBasics basics;
        if (!ReadBasics(item, basics) || !item.attribute("path")) {
            continue;
        }
        // Sizes are known at once from the header; pixels come with the upload.
        if (!textures2D_.count(basics.id)) {
            // The name is checked beforehand, so a repeated declaration does not open its picture
            // file and cannot change the atlas or the deferral of the first.
            Insert(textures2D_, basics.id, Render::PreparePaddedTexture(item.attribute("path").value()), item,
                   true);
            // Has to follow Insert, because joining finds the texture by the entry's name and
            // passes on the entry's path.
            JoinAtlas(item, textures2D_[basics.id]);
            // Deferred: decoded and uploaded when first drawn, so pictures no screen shows yet
            // cost neither start-up time nor memory.
            Core::ReadAttr(item, "deferred", textures2D_[basics.id].deferred);
        }
        if (basics.upload) {
            UploadOrDefer(textures2D_[basics.id]);
        }
    }
}

// Only registers the texture with the atlas, creating the atlas on first mention of its name; the
// pixels are packed at the first Attach. The atlas keeps a plain pointer to the texture, which the
// table continues to own.
void ResourceManager::JoinAtlas(const pugi::xml_node& item, ResourceEntry& entry) {
    std::string name;
    Core::ReadAttr(item, "atlas", name);
    auto* texture = FindTexture2D(entry.name);
    if (name.empty() || !texture) {
        return;
    }
    std::unique_ptr<TextureAtlas>& atlas = atlases_[name];
    if (!atlas) {
        atlas = std::make_unique<TextureAtlas>(name);
    }
    // The first Attach builds the atlas from the members added so far. If A, B and C name the same
    // atlas and A is uploaded as soon as it is declared, B and C arrive too late and stay outside.
    // To be packed together, members have to be declared with upload="false" or as deferred.
    if (atlas->Uploaded()) {
        // A member declared after the atlas went to the device loads on its own.
        return;
    }
    atlas->AddMember(*texture, entry.path);
    entry.atlas = atlas.get();
}

void ResourceManager::LoadBigTextures(const pugi::xml_node& section, const std::string& file) {
    for (pugi::xml_node item : section.children("bigtexture")) {
        ItemBasics basics;
        if (!ReadBasics(item, basics) || !item.attribute("path")) {
            continue;
        }
        int chunkWidth = 0;
        int chunkHeight = 0;
        Core::ReadAttr(item, "chunkWidth", chunkWidth);
        Core::ReadAttr(item, "chunkHeight", chunkHeight);
        // This check only logs. The requested numbers go unchanged to the BigTexture below, and
        // the message quotes ChunkSize for the size that is used instead.
        for (const auto& [attribute, requested] :
             {std::pair{"chunkWidth", chunkWidth}, {"chunkHeight", chunkHeight}}) {
            if (Render::BigTexture::ChunkSizeOutOfRange(requested)) {
                Core::log().WriteError("Big texture chunks",
                                       file + ": \"" + Core::Log::Excerpt(basics.id) + "\" has " + attribute +
                                           " " + std::to_string(requested) + ", outside " +
                                           std::to_string(Render::BigTexture::kSmallestChunk) + " to " +
                                           std::to_string(Render::BigTexture::kLargestChunk) + " pixels; " +
                                           std::to_string(Render::BigTexture::ChunkSize(requested)) +
                                           " is used");
            }
        }
        Insert(bigTextures_, basics.id, std::make_unique<Render::BigTexture>(chunkWidth, chunkHeight), item,
               true);
        if (basics.upload) {
            UploadEntry(bigTextures_[basics.id]);
        }
    }
}

void ResourceManager::LoadSounds(const pugi::xml_node& section) {
    Sound::SoundSystem* sound = Core::services().sound;
    if (!sound) {
        return; // a run without sound keeps nothing of them
    }
    for (pugi::xml_node item : section.children("sample")) {
        std::string id, path;
        int mix = 2;
        Core::ReadAttr(item, "id", id);
        Core::ReadAttr(item, "path", path);
        Core::ReadAttr(item, "mix", mix);
        // A mix of 0 is treated like a missing one: mix="0" registers 2, while mix="1" registers
        // 1.
        sound->RegisterSample(id, path, mix == 0 ? 2 : mix);
    }
    for (pugi::xml_node item : section.children("track")) {
        std::string id, path, tag = "Common";
        bool useSoundVolume = false;
        Core::ReadAttr(item, "id", id);
        Core::ReadAttr(item, "path", path);
        Core::ReadAttr(item, "tag", tag);
        Core::ReadAttr(item, "useSoundVolume", useSoundVolume);
        sound->RegisterTrack(id, tag, path, useSoundVolume);
    }
}

void ResourceManager::LoadAnimations(const pugi::xml_node& section) {
    for (pugi::xml_node item : section.children("animation")) {
        ItemBasics basics;
        // The duplicate check comes before the animation is built, because building one may load a
        // sheet file that the manager then keeps for its whole life.
        if (!ReadBasics(item, basics) || animations_.count(basics.id)) {
            continue;
        }
        auto animation = std::make_unique<SheetAnimation>(SheetAnimation::FromElement(item, *this));
        // The item's path and group are not read: uploads and releases do not visit this table, so
        // they would have no effect.
        Insert(animations_, basics.id, std::move(animation), item, false);
    }
}

void ResourceManager::LoadFrameAnimations(const pugi::xml_node& section) {
    for (pugi::xml_node item : section.children("animation")) {
        ItemBasics basics;
        if (!ReadBasics(item, basics)) {
            continue;
        }
        // A null result means the element gives no usable sequence; the item is skipped and its
        // name stays free for a later declaration.
        std::unique_ptr<FrameSequence> sequence = FrameSequence::FromElement(item);
        if (!sequence) {
            continue;
        }
        Insert(frameAnimations_, basics.id, std::move(sequence), item, true);
        if (basics.upload) {
            UploadEntry(frameAnimations_[basics.id]);
        }
    }
}

// Uploads at once even when the entry is deferred, unlike the upload of a group. A note left in
// deferred_ does no harm, since UploadEntry skips an entry already uploaded.
void ResourceManager::UploadResource(const std::string& name) {
    Core::ExcludedTime excluded(Core::KernelTimer());
    ForEachTable([&](auto& table) {
        auto it = table.find(name);
        if (it != table.end()) {
            UploadEntry(it->second);
        }
    });
}

void ResourceManager::ReleaseResource(const std::string& name) {
    Core::ExcludedTime excluded(Core::KernelTimer());
    // Without this, a released picture still waiting for its first draw would be uploaded by that
    // draw.
    ForgetDeferred(name, "");
    ForEachTable([&](auto& table) {
        auto it = table.find(name);
        if (it != table.end()) {
            ReleaseEntry(it->second);
        }
    });
}

void ResourceManager::UploadResourceGroup(const std::string& group) {
    Core::ExcludedTime excluded(Core::KernelTimer());
    ForEachTable([&](auto& table) {
        for (auto& [name, entry] : table) {
            if (entry.group == group) {
                UploadOrDefer(entry);
            }
        }
    });
}

// For a deferred texture this only notes its address and name; noting it twice keeps one record.
// The address is the key because the render device knows the texture object, not its name. An
// entry already uploaded passes on to UploadEntry, which leaves it alone.
template <class TableEntry> void ResourceManager::UploadOrDefer(TableEntry& entry) {
    if constexpr (std::is_same_v<decltype(*entry.object), Render::PaddedTexture&>) {
        if (entry.deferred && !entry.uploaded) {
            deferred_[entry.object.get()] = entry.name;
            return;
        }
    }
    UploadEntry(entry);
}

void ResourceManager::ReleaseResourceGroup(const std::string& group) {
    Core::ExcludedTime excluded(Core::KernelTimer());
    // The empty name makes the group decide which notes are dropped.
    ForgetDeferred("", group);
    ForEachTable([&](auto& table) {
        for (auto& [name, entry] : table) {
            if (entry.group == group) {
                ReleaseEntry(entry);
            }
        }
    });
}

Render::PaddedTexture* ResourceManager::GetTexture(const std::string& name) {
    if (!name.empty() && name[0] == '#') {
        return FindTexture2D(name.substr(1));
    }
    return LoadTextureFile(name).release();
}

// Whatever `owned` held before is deleted in both cases, so a pointer from an earlier call with
// the same `owned` is no longer valid afterwards.
Render::PaddedTexture* ResourceManager::GetTexture(const std::string& name,
                                                   std::unique_ptr<Render::PaddedTexture>& owned) {
    if (!name.empty() && name[0] == '#') {
        owned.reset();
        return FindTexture2D(name.substr(1));
    }
    owned = LoadTextureFile(name);
    return owned.get();
}

// Nothing is cached: two calls with the same path decode the file twice and give two separate
// device textures.
std::unique_ptr<Render::PaddedTexture> ResourceManager::LoadTextureFile(const std::string& path) {
    std::unique_ptr<Render::PaddedTexture> texture = Render::LoadPaddedTexture(path);
    Render::Upload(*texture, true);
    return texture;
}

Render::Texture* ResourceManager::FindTexture(const std::string& name) const {
    return FindObject(textures_, name);
}

Render::PaddedTexture* ResourceManager::FindTexture2D(const std::string& name) const {
    return FindObject(textures2D_, name);
}

FrameSequence* ResourceManager::FindFrameSequence(const std::string& name) const {
    return FindObject(frameAnimations_, name);
}

const SheetAnimation* ResourceManager::FindAnimation(const std::string& name) const {
    return FindObject(animations_, name);
}

Render::BigTexture* ResourceManager::FindBigTexture(const std::string& name) const {
    return FindObject(bigTextures_, name);
}

const ResourceEntry* ResourceManager::Entry(ResourceTable table, const std::string& name) const {
    switch (table) {
    case ResourceTable::Textures:
        return FindEntry(textures_, name);
    case ResourceTable::Textures2D:
        return FindEntry(textures2D_, name);
    case ResourceTable::FrameAnimations:
        return FindEntry(frameAnimations_, name);
    case ResourceTable::Animations:
        return FindEntry(animations_, name);
    case ResourceTable::BigTextures:
        return FindEntry(bigTextures_, name);
    // No table stands behind this value, so it gives null like an unknown name.
    case ResourceTable::Reserved:
        break;
    }
    return nullptr;
}

// A name that is not empty decides alone; the group counts only when the name is empty. ("LOGO",
// "") drops the note of LOGO, and ("", "Menu") drops those of every waiting texture in the group
// Menu.
void ResourceManager::ForgetDeferred(const std::string& name, const std::string& group) {
    for (auto it = deferred_.begin(); it != deferred_.end();) {
        const ResourceEntry* entry = FindEntry(textures2D_, it->second);
        const bool match = entry && (name.empty() ? entry->group == group : entry->name == name);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = match ? deferred_.erase(it) : std::next(it);
    }
}

bool ResourceManager::ProvideDeferred(Render::Texture& texture) {
    // Compares addresses only, so a texture of another owner is simply not found.
    auto it = deferred_.find(&texture);
    if (it == deferred_.end()) {
        return false;
    }
    auto entry = textures2D_.find(it->second);
    // The name has to be read before this line, as erasing destroys it. Dropping the note before
    // the upload means each note leads to one upload at most.
    deferred_.erase(it);
    if (entry == textures2D_.end()) {
        return false;
    }
    // Loading work: it does not count towards the game's next time step.
    Core::ExcludedTime excluded(Core::KernelTimer());
    UploadEntry(entry->second);
    return true;
}

const TextureAtlas* ResourceManager::FindAtlas(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second.get();
}

Render::PaddedTexture* ResourceManager::KeepSheetFile(const std::string& path) {
    // When the vector grows, only the owning pointers move, not the textures, so pointers returned
    // earlier stay valid.
    sheetFiles_.push_back(LoadTextureFile(path));
    return sheetFiles_.back().get();
}

void ResourceManager::ReleaseAll() {
    for (auto& [name, entry] : textures_) {
        ReleaseEntry(entry);
    }
    // Has to run while the atlases still exist, because releasing a member goes through its
    // entry's atlas pointer.
    for (auto& [name, entry] : textures2D_) {
        ReleaseEntry(entry);
    }
    // The keys are the addresses of textures about to be deleted; a leftover one could match a new
    // texture placed at the same address.
    deferred_.clear();
    textures_.clear();
    textures2D_.clear();
    atlases_.clear();
    // What was looked up before now points at deleted textures.
    serial_ = NextSerial();
}

ResourceManager* Manager() {
    return Core::services().resources;
}

} // namespace Resources
