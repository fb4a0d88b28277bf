/*
 * Feeds the same bytes to the full JPEG decoder, the header reader and the
 * colour-with-transparency decoder. Only a successful full decode is checked for size and padded;
 * the other two run whatever its result.
 */
#include "render/DecodeBuffers.h"
#include "render/DecodeSource.h"
#include "render/ImageDecoder.h"
#include "render/JpegDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Render::ImageInfo info;
    Render::MemorySource source(data, size);
    if (Render::DecodeJpeg(source, "fuzz.jpg", info)) {
        // Casting the width first makes the whole product size_t, so large dimensions cannot
        // overflow int before the comparison.
        if (size_t(info.width) * info.height * info.bytesPerPixel > Render::DecodeBuffers::kSize) {
            std::abort();
        }
        Render::PadToPowerOfTwo(info);
    }
    Render::MemorySource header(data, size);
    Render::ReadJpegInfo(header, "fuzz.jpg", info);
    // The same bytes as colour and transparency: both halves of the pair path run.
    Render::MemorySource base(data, size);
    Render::MemorySource alpha(data, size);
    Render::DecodeJpegPair(base, "fuzz_base.jpg", alpha, "fuzz_alpha.jpg", info);
    return 0;
}
