#include "render/DecodeBuffers.h"

namespace Render {

DecodeBuffers::DecodeBuffers() : first_(new uint8_t[kSize]()), second_(new uint8_t[kSize]()) {}
uint8_t* DecodeBuffers::First() {
    return first_.get();
}
uint8_t* DecodeBuffers::Second() {
    return second_.get();
}

DecodeBuffers& Buffers() {
    static DecodeBuffers buffers;
    return buffers;
}

} // namespace Render
