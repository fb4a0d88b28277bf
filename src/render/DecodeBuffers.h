#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Render {

// Stand-in until the decoder module is merged: the two shared 4 MB decoding buffers.
class DecodeBuffers {
public:
    static constexpr size_t kSize = 4194304;
    DecodeBuffers();
    uint8_t* First();
    uint8_t* Second();

private:
    std::unique_ptr<uint8_t[]> first_;
    std::unique_ptr<uint8_t[]> second_;
};

DecodeBuffers& Buffers();

} // namespace Render
