/*
 * Packs several pictures into one texture and lets each member borrow its handle together with the
 * region it occupies. Attach triggers Build when the atlas is not uploaded; Build runs Pack if
 * there is no layout yet, decodes the members, copies them with their borders and uploads the
 * result. attached_ counts the borrowers, and the last Detach releases the upload. Members are
 * held by pointer, so their textures must stay in place while the atlas uses them, and their
 * padded sizes must be known before Pack.
 */
#include "resources/TextureAtlas.h"

#include "core/Log.h"
#include "core/Services.h"
#include "render/DecodeBuffers.h"
#include "render/ImageDecoder.h"
#include "render/RenderDevice.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace Resources {

namespace {

// Texels around a member that repeat its opposite edge, so that filtering at its rim does not pick
// up a neighbour.
constexpr int kBorder = 1;
constexpr int kBytesPerPixel = 4;

} // namespace

void TextureAtlas::AddMember(Render::PaddedTexture& texture, const std::string& path) {
    Member member;
    member.texture = &texture;
    member.path = path;
    members_.push_back(std::move(member));
    width_ = height_ = 0; // packed again with the new member
}

// The border a member needs on one axis: none when it spans the whole atlas on that axis,
// since the atlas's own wrapping then reaches across the member's opposite edge.
int TextureAtlas::Border(int memberSide, int atlasSide) {
    return memberSide == atlasSide ? 0 : kBorder;
}

bool TextureAtlas::Pack() {
    // Shelves, tallest members first, each member on the first shelf with room for it, in
    // the smallest power-of-two area that one decoding buffer holds.
    std::vector<int> order(members_.size());
    std::iota(order.begin(), order.end(), 0);
    for (const Member& m : members_) {
        if (m.texture->textureWidth <= 0 || m.texture->textureHeight <= 0) {
            return false;
        }
    }
    // A shelf takes the height of its first member, so with the tallest first, later members fit
    // every open shelf in height. Equal sizes keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Render::PaddedTexture& ta = *members_[size_t(a)].texture;
        const Render::PaddedTexture& tb = *members_[size_t(b)].texture;
        return ta.textureHeight != tb.textureHeight ? ta.textureHeight > tb.textureHeight
                                                    : ta.textureWidth > tb.textureWidth;
    });
    struct Shelf {
        int y, height, used;
    };
    // Two 64 x 64 members: at width 64 each has no side border and its own shelf of 66 rows, so
    // 132 rows round up to 256, an area of 16384. Width 128 still holds one per shelf and gives
    // 32768, so 64 x 256 stays the best.
    size_t bestArea = 0;
    for (int width = 16; width <= Render::kMaxTextureSide; width *= 2) {
        std::vector<Shelf> shelves;
        std::vector<std::pair<int, int>> places(members_.size());
        int top = 0;
        bool fits = true;
        for (int index : order) {
            const Render::PaddedTexture& t = *members_[size_t(index)].texture;
            const int bx = Border(t.textureWidth, width);
            const int w = t.textureWidth + 2 * bx, h = t.textureHeight + 2 * kBorder;
            if (w > width) {
                fits = false;
                break;
            }
            auto shelf = std::find_if(shelves.begin(), shelves.end(),
                                      [&](const Shelf& s) { return s.height >= h && width - s.used >= w; });
            if (shelf == shelves.end()) {
                shelves.push_back({top, h, 0});
                top += h;
                shelf = shelves.end() - 1;
            }
            places[size_t(index)] = {shelf->used + bx, shelf->y + kBorder};
            shelf->used += w;
        }
        if (!fits) {
            continue;
        }
        const int height = Render::NextPowerOfTwo(top);
        const size_t area = size_t(width) * size_t(height);
        // The size limit matters because Build copies the finished atlas into one decoding buffer
        // for the upload.
        if (height == 0 || height > Render::kMaxTextureSide ||
            area * kBytesPerPixel > Render::DecodeBuffers::kSize) {
            continue;
        }
        if (bestArea == 0 || area < bestArea) {
            bestArea = area;
            width_ = width;
            height_ = height;
            for (size_t i = 0; i < members_.size(); ++i) {
                members_[i].x = places[i].first;
                members_[i].y = places[i].second;
            }
        }
    }
    return bestArea != 0;
}

bool TextureAtlas::Build() {
    Render::RenderDevice* device = Render::Device();
    if (!device || members_.empty()) {
        return false;
    }
    // The layout outlives a release, so building again after the last Detach skips Pack.
    if ((width_ == 0 || height_ == 0) && !Pack()) {
        Core::log().WriteError("Texture atlas " + name_,
                               "its pictures do not fit one texture; they are loaded one by one");
        return false;
    }
    // Assembled apart from the decoding buffers, since each member's decoded picture lands in the
    // first of them.
    std::vector<uint8_t> pixels(size_t(width_) * size_t(height_) * kBytesPerPixel, 0);
    for (Member& m : members_) {
        Render::PaddedTexture& t = *m.texture;
        Render::ImageInfo info;
        const bool loaded = Render::LoadImage(m.path, info);
        // Taken before padding changes info: imageWidth keeps the picture's own size, while
        // textureWidth is the padded one.
        const int imageWidth = info.width, imageHeight = info.height;
        const int bpp = info.bytesPerPixel;
        // Pack reserved room for exactly textureWidth by textureHeight; a larger picture would run
        // over its neighbours.
        if (!loaded || !Render::PadToPowerOfTwo(info) || info.width != t.textureWidth ||
            info.height != t.textureHeight || (bpp != 1 && bpp != 3 && bpp != 4)) {
            Core::log().WriteError("Texture atlas " + name_,
                                   "cannot use " + m.path + "; its pictures are loaded one by one");
            return false;
        }
        t.imageWidth = imageWidth;
        t.imageHeight = imageHeight;
        // The picture with its border, each border texel the one a wrapping texture reaches
        // across the opposite edge.
        const uint8_t* source = Render::Buffers().First();
        const int w = info.width, h = info.height;
        // Must be the border Pack used, because m.x already includes it.
        const int bx = Border(w, width_);
        for (int y = -kBorder; y < h + kBorder; ++y) {
            // With h = 64, y = -1 reads row 63 and y = 64 reads row 0. Adding h keeps the
            // remainder from going negative.
            const int sy = (y + h) % h;
            uint8_t* out = &pixels[(size_t(m.y + y) * size_t(width_) + size_t(m.x - bx)) * kBytesPerPixel];
            for (int x = -bx; x < w + bx; ++x, out += kBytesPerPixel) {
                const uint8_t* in = source + (size_t(sy) * size_t(w) + size_t((x + w) % w)) * size_t(bpp);
                if (bpp == 4) {
                    std::memcpy(out, in, 4);
                } else if (bpp == 3) {
                    out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255;
                } else {
                    out[0] = out[1] = out[2] = in[0], out[3] = 255;
                }
            }
        }
    }
    std::memcpy(Render::Buffers().First(), pixels.data(), pixels.size());
    texture_.image = Render::ImageInfo();
    texture_.image.width = width_;
    texture_.image.height = height_;
    texture_.image.bytesPerPixel = kBytesPerPixel;
    texture_.image.hasAlpha = true;
    device->CreateTexture(texture_);
    return texture_.handle != 0;
}

bool TextureAtlas::Attach(Render::PaddedTexture& texture) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const Member& m) { return m.texture == &texture; });
    if (it == members_.end() || failed_) {
        return false;
    }
    if (!Uploaded() && !Build()) {
        // Remembered, so that later calls do not decode the pictures again only to fail.
        failed_ = true;
        return false;
    }
    // A member counts once however often it is attached, so that attached_ reaches 0 when the last
    // borrower leaves.
    if (!it->attached) {
        it->attached = true;
        ++attached_;
    }
    texture.image.hasAlpha = true;
    texture.handle = texture_.handle;
    texture.sharedHandle = true;
    // A 64 x 64 member at (1, 1) in a 256 x 128 atlas gets u0 = 1/256, v0 = 1/128, du = 0.25 and
    // dv = 0.5, which leaves its border out.
    texture.region.u0 = float(it->x) / float(width_);
    texture.region.v0 = float(it->y) / float(height_);
    texture.region.du = float(texture.textureWidth) / float(width_);
    texture.region.dv = float(texture.textureHeight) / float(height_);
    return true;
}

void TextureAtlas::Detach(Render::PaddedTexture& texture) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const Member& m) { return m.texture == &texture; });
    if (it == members_.end() || !it->attached) {
        return;
    }
    // Runs before sharedHandle is cleared, since that flag marks the handle as borrowed.
    Render::Release(texture); // forgets the borrowed handle only
    texture.handle = 0;
    texture.sharedHandle = false;
    texture.region = Render::TextureRegion();
    it->attached = false;
    if (--attached_ == 0) {
        Render::Release(texture_);
    }
}

} // namespace Resources
