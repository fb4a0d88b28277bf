#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Render {

// The two shared decoding buffers. A decoded image lives in the first one until it is
// uploaded; the second is scratch space for the decoders and the power-of-two placement.
// Allocated once so that loading an image never allocates pixel memory.
class DecodeBuffers {
public:
    static constexpr size_t kSize = 4194304;

    DecodeBuffers();
    DecodeBuffers(const DecodeBuffers&) = delete;
    DecodeBuffers& operator=(const DecodeBuffers&) = delete;

    uint8_t* First() { return first_.get(); }
    uint8_t* Second() { return second_.get(); }

private:
    std::unique_ptr<uint8_t[]> first_;
    std::unique_ptr<uint8_t[]> second_;
};

// The process-wide instance, allocated on first use.
DecodeBuffers& Buffers();

} // namespace Render
