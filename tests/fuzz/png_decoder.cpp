/*
 * Feeds each input to the PNG decoder twice, first as it came and then with its chunk checksums
 * recomputed. Each pass decodes the picture, pads it if decoding succeeded, and then reads the
 * header alone from a fresh source. A refused input is a normal outcome; only a decoded size above
 * DecodeBuffers::kSize aborts.
 */
#include "render/DecodeBuffers.h"
#include "render/DecodeSource.h"
#include "render/ImageDecoder.h"
#include "render/PngDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>
#include <zlib.h>

namespace {

void Decode(const uint8_t* data, size_t size) {
    Render::ImageInfo info;
    Render::MemorySource source(data, size);
    if (Render::DecodePng(source, "fuzz.png", info)) {
        if (size_t(info.width) * info.height * 4 > Render::DecodeBuffers::kSize) {
            std::abort();
        }
        Render::PadToPowerOfTwo(info);
    }
    Render::MemorySource header(data, size);
    Render::ReadPngInfo(header, "fuzz.png", info);
}

// Mutated chunks fail their checksum long before the decoder proper sees them; repairing
// the checksums lets the damage reach the header and image data.
std::vector<uint8_t> WithRepairedChecksums(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out(data, data + size);
    size_t at = 8;
    // A chunk takes at least 12 bytes: length, type and checksum, 4 each. This test also keeps the
    // subtraction below from wrapping.
    while (at + 12 <= out.size()) {
        uint32_t length =
            uint32_t(out[at]) << 24 | uint32_t(out[at + 1]) << 16 | uint32_t(out[at + 2]) << 8 | out[at + 3];
        if (length > out.size() - at - 12) {
            break;
        }
        // The checksum covers the type and the data but not the length field, hence the start at
        // +4 and the 4 extra bytes.
        uLong crc = crc32(0L, out.data() + at + 4, static_cast<uInt>(length + 4));
        size_t crcAt = at + 8 + length;
        out[crcAt] = uint8_t(crc >> 24);
        out[crcAt + 1] = uint8_t(crc >> 16);
        out[crcAt + 2] = uint8_t(crc >> 8);
        out[crcAt + 3] = uint8_t(crc);
        at = crcAt + 4;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Decode(data, size);
    std::vector<uint8_t> repaired = WithRepairedChecksums(data, size);
    Decode(repaired.data(), repaired.size());
    return 0;
}
