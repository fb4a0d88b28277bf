#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Render {
struct PaddedTexture;
}

namespace Resources {

// A numbered series of image files, one padded texture per frame, uploaded and released as a
// resource. Frame i is the file path + prefix + number + "." + format, number = start + i x
// step, written with a leading "0" below 10.
class FrameSequence {
public:
    // Sequences longer than this are refused when read from a resource file.
    static constexpr int kMaxFrames = 4096;

    FrameSequence(std::string path, std::string prefix, std::string format, int count, int start = 0,
                  int step = 1);
    ~FrameSequence();
    FrameSequence(const FrameSequence&) = delete;
    FrameSequence& operator=(const FrameSequence&) = delete;

    // Reads an "animation" item of "FrameAnimations": "path", "prefix", "format" and "keys"
    // are required, "start" (0) and "step" (1) optional. Null when the item cannot be used.
    static std::unique_ptr<FrameSequence> FromElement(const pugi::xml_node& item);

    std::string FileName(int index) const;

    // Decodes and uploads every frame; Release frees their device textures.
    void Upload();
    void Release();

    int Count() const { return int(frames_.size()); }
    // Frame i, or null outside 0..Count() - 1.
    Render::PaddedTexture* Frame(int index) const;

private:
    std::string path_, prefix_, format_;
    int start_, step_;
    std::vector<std::unique_ptr<Render::PaddedTexture>> frames_;
};

} // namespace Resources
