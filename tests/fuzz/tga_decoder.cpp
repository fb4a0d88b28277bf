/*
 * Decodes each input as a TGA picture, pads it if that succeeds, and then reads the header alone
 * from a second source; only a picture larger than DecodeBuffers::kSize aborts.
 */
#include "FuzzQuiet.h"
#include "render/DecodeBuffers.h"
#include "render/DecodeSource.h"
#include "render/ImageDecoder.h"
#include "render/TgaDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    Render::ImageInfo info;
    Render::MemorySource source(data, size);
    if (Render::DecodeTga(source, "fuzz.tga", info)) {
        if (size_t(info.width) * info.height * 4 > Render::DecodeBuffers::kSize) {
            std::abort();
        }
        Render::PadToPowerOfTwo(info);
    }
    Render::MemorySource header(data, size);
    Render::ReadTgaInfo(header, "fuzz.tga", info);
    return 0;
}
