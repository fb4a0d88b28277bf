/*
 * Builds the file names of a numbered picture series and moves the pictures from disk to the
 * device, one padded texture per frame. FromElement checks a resource item and hands its values to
 * the constructor, which creates the frame objects without pixels. Upload later fills those same
 * objects in place and Release frees their device textures, so a pointer from Frame stays valid
 * for as long as the sequence lives.
 */
#include "resources/FrameSequence.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Services.h"
#include "render/ImageDecoder.h"
#include "render/Texture.h"

#include <pugixml.hpp>

namespace Resources {

FrameSequence::FrameSequence(std::string path, std::string prefix, std::string format, int count, int start,
                             int step)
    : path_(std::move(path)), prefix_(std::move(prefix)), format_(std::move(format)), start_(start),
      step_(step) {
    // A negative count cast to size_t would ask for a huge block, so it reserves nothing, and the
    // loop then adds no frames.
    frames_.reserve(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_unique<Render::PaddedTexture>();
        frame->smooth = true;
        frames_.push_back(std::move(frame));
    }
}

FrameSequence::~FrameSequence() = default;

std::unique_ptr<FrameSequence> FrameSequence::FromElement(const pugi::xml_node& item) {
    for (const char* required : {"path", "prefix", "format", "keys"}) {
        if (!item.attribute(required)) {
            return nullptr;
        }
    }
    std::string path, prefix, format;
    int keys = 0, start = 0, step = 1;
    Core::ReadAttr(item, "path", path);
    Core::ReadAttr(item, "prefix", prefix);
    Core::ReadAttr(item, "format", format);
    Core::ReadAttr(item, "keys", keys);
    Core::ReadAttr(item, "start", start);
    Core::ReadAttr(item, "step", step);
    // The constructor allocates an object for each frame, so the range is checked first. Zero
    // passes and gives a sequence with no frames.
    if (keys < 0 || keys > kMaxFrames) {
        Core::log().WriteError("Resource file load error", "frame animation " +
                                                               std::string(item.attribute("id").value()) +
                                                               ": " + std::to_string(keys) + " frames");
        return nullptr;
    }
    return std::make_unique<FrameSequence>(path, prefix, format, keys, start, step);
}

std::string FrameSequence::FileName(int index) const {
    // In wider arithmetic: a data file may give any start and step.
    const long long number = (long long)start_ + (long long)index * step_;
    // With start 8 and step 2, index 0 gives "08" and index 1 gives "10".
    return path_ + prefix_ + (number < 10 ? "0" : "") + std::to_string(number) + "." + format_;
}

void FrameSequence::Upload() {
    for (size_t i = 0; i < frames_.size(); ++i) {
        Render::PaddedTexture& frame = *frames_[i];
        Render::ImageInfo& info = frame.image;
        Render::LoadImage(FileName(int(i)), info);
        // Taken before padding, because PadToPowerOfTwo leaves the padded size in info, which then
        // becomes textureWidth and textureHeight.
        frame.imageWidth = info.width;
        frame.imageHeight = info.height;
        if (!Render::PadToPowerOfTwo(info)) {
            info.width = info.height = 0;
            frame.imageWidth = frame.imageHeight = 0;
        }
        frame.textureWidth = info.width;
        frame.textureHeight = info.height;
        info.hasAlpha = true;
        frame.smooth = true;
        Render::Upload(frame, true);
    }
}

void FrameSequence::Release() {
    for (auto& frame : frames_) {
        Render::Release(*frame);
    }
}

Render::PaddedTexture* FrameSequence::Frame(int index) const {
    return index >= 0 && index < Count() ? frames_[size_t(index)].get() : nullptr;
}

} // namespace Resources
