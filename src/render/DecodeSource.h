#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Render {

// Where a decoder reads its bytes from: a file or a block of memory. Both read without
// allocating, so decoding an image costs no heap memory of its own.
class DecodeSource {
public:
    virtual ~DecodeSource() = default;
    // Reads up to `count` bytes; fewer only at the end of the data (or on a read error).
    virtual size_t Read(void* destination, size_t count) = 0;

    bool ReadExactly(void* destination, size_t count) { return Read(destination, count) == count; }
    bool Skip(size_t count);
};

class MemorySource : public DecodeSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Read(void* destination, size_t count) override;

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// A file opened by data path (resolved with Core::ResolvePath), read through a fixed
// buffer inside the object.
class FileSource : public DecodeSource {
public:
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    size_t Read(void* destination, size_t count) override;

private:
    bool Refill();

    int fd_ = -1;
    size_t position_ = 0;
    size_t end_ = 0;
    uint8_t buffer_[16384];
};

// Writes the decoders' error record: "Can't load texture <path>. <reason>".
void ReportImageError(const std::string& path, const std::string& reason);

// Whether width × height pixels of `bytesPerPixel` bytes fit one decoding buffer.
bool FitsDecodeBuffer(uint64_t width, uint64_t height, uint64_t bytesPerPixel);

} // namespace Render
