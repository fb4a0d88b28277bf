#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Render {

// The two shared decoding buffers. A decoded image lives in the first one until it is
// uploaded; the second is scratch space for the decoders and the power-of-two placement.
// Allocated on first use and kept while loading goes on, so that loading a group of
// images never allocates pixel memory per image; between frames the kernel gives the 8 MB
// back (Release), since a running screen decodes nothing. A decode and its upload always
// happen in one go, so nothing waits in a buffer across a release.
class DecodeBuffers {
public:
    static constexpr size_t kSize = 4194304;

    DecodeBuffers() = default;
    DecodeBuffers(const DecodeBuffers&) = delete;
    DecodeBuffers& operator=(const DecodeBuffers&) = delete;

    uint8_t* First() { return Allocated(first_); }
    uint8_t* Second() { return Allocated(second_); }
    bool InUse() const { return first_ || second_; }
    void Release();

private:
    static uint8_t* Allocated(std::unique_ptr<uint8_t[]>& buffer);

    std::unique_ptr<uint8_t[]> first_;
    std::unique_ptr<uint8_t[]> second_;
};

// The process-wide instance, allocated on first use.
DecodeBuffers& Buffers();

} // namespace Render
