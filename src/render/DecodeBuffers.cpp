#include "render/DecodeBuffers.h"

namespace Render {

DecodeBuffers::DecodeBuffers() : first_(new uint8_t[kSize]()), second_(new uint8_t[kSize]()) {}

DecodeBuffers& Buffers() {
    static DecodeBuffers instance;
    return instance;
}

} // namespace Render
