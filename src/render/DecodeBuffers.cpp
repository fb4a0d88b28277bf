#include "render/DecodeBuffers.h"

namespace Render {

uint8_t* DecodeBuffers::Allocated(std::unique_ptr<uint8_t[]>& buffer) {
    if (!buffer) {
        // Not cleared: every decoder writes what it reads back, and untouched pages of a
        // fresh buffer cost no memory.
        buffer.reset(new uint8_t[kSize]);
    }
    return buffer.get();
}

void DecodeBuffers::Release() {
    first_.reset();
    second_.reset();
}

DecodeBuffers& Buffers() {
    static DecodeBuffers instance;
    return instance;
}

} // namespace Render
