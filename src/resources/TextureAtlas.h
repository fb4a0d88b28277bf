#pragma once

#include "render/Texture.h"

#include <string>
#include <vector>

namespace Resources {

// Small pictures that one screen draws in turn, packed into one device texture so that drawing
// them needs no texture switch. Each member stays its own named texture with the sizes it has
// alone; while attached it borrows the atlas's handle and a region of it, so drawing code
// keeps its texture coordinates. Each member is surrounded by a one-texel border copied from
// its opposite edges, which is what a wrapping texture of its own samples there, so filtering
// at the edges gives the same picture.
class TextureAtlas {
public:
    explicit TextureAtlas(std::string name) : name_(std::move(name)) {}
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    const std::string& Name() const { return name_; }

    // A member and the picture file it is decoded from (sizes come from the texture, which
    // knows them from the file's header).
    void AddMember(Render::PaddedTexture& texture, const std::string& path);
    int MemberCount() const { return int(members_.size()); }

    // Hands the member the atlas's texture and its region, building and uploading the atlas
    // first when no member is attached. False when the member is not in this atlas or the
    // atlas cannot be built (a picture that cannot be read, or more than one device texture
    // holds); the member is then to be uploaded on its own.
    bool Attach(Render::PaddedTexture& member);
    // Takes the handle back; the last member to go releases the atlas's texture.
    void Detach(Render::PaddedTexture& member);

    bool Uploaded() const { return texture_.handle != 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Member {
        Render::PaddedTexture* texture = nullptr;
        std::string path;
        int x = 0, y = 0; // the picture's corner in the atlas, inside its border
        bool attached = false;
    };

    static int Border(int memberSide, int atlasSide);
    bool Pack();
    bool Build();

    std::string name_;
    std::vector<Member> members_;
    Render::Texture texture_;
    int width_ = 0, height_ = 0;
    int attached_ = 0;
    bool failed_ = false;
};

} // namespace Resources
