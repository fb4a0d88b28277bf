/*
 * Supplies image decoders with bytes from memory or from a file through one Read interface, and
 * holds the shared size check and error report for images. Read answers how many bytes it
 * delivered; fewer than asked means the end of the data or a read error. FileSource keeps a small
 * buffer, so that many short reads do not each cost a system call.
 */
#include "render/DecodeSource.h"

#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"
#include "render/DecodeBuffers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Render {

// Discards by reading, which works for any source: 600 bytes go in steps of 256, 256 and 88. If
// the data ends early, what was there has been consumed.
bool DecodeSource::Skip(size_t count) {
    uint8_t scratch[256];
    while (count > 0) {
        size_t step = std::min(count, sizeof(scratch));
        if (!ReadExactly(scratch, step)) {
            return false;
        }
        count -= step;
    }
    return true;
}

size_t MemorySource::Read(void* destination, size_t count) {
    size_t available = size_ - position_;
    // The position never passes the size, so the subtraction above cannot wrap around.
    size_t taken = std::min(count, available);
    if (taken > 0) {
        std::memcpy(destination, data_ + position_, taken);
        position_ += taken;
    }
    return taken;
}

// A failed open is not reported here; the descriptor stays negative and each Read then delivers 0
// bytes.
FileSource::FileSource(const std::string& path) {
    std::string resolved = Core::ResolvePath(path);
    fd_ = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // A folder opens like a file on this system but is no image: treat it as missing.
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileSource::~FileSource() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Called only when the buffer is used up, since it discards the content. Both marks are reset
// first, so a failed read leaves it empty.
bool FileSource::Refill() {
    position_ = 0;
    end_ = 0;
    for (;;) {
        ssize_t got = ::read(fd_, buffer_, sizeof(buffer_));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        end_ = static_cast<size_t>(got);
        return true;
    }
}

size_t FileSource::Read(void* destination, size_t count) {
    if (fd_ < 0) {
        return 0;
    }
    auto* out = static_cast<uint8_t*>(destination);
    size_t done = 0;
    while (done < count) {
        // The file is touched only once the buffer is empty, which keeps the bytes in order when a
        // large read goes directly to the destination.
        if (position_ == end_) {
            // Large reads bypass the buffer.
            if (count - done >= sizeof(buffer_)) {
                ssize_t got = ::read(fd_, out + done, count - done);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0) {
                    break;
                }
                done += static_cast<size_t>(got);
                continue;
            }
            if (!Refill()) {
                break;
            }
        }
        size_t step = std::min(count - done, end_ - position_);
        std::memcpy(out + done, buffer_ + position_, step);
        position_ += step;
        done += step;
    }
    return done;
}

void ReportImageError(const std::string& path, const std::string& reason) {
    Core::log().WriteError("Image load error", "Can't load texture " + path + ". " + reason);
}

// A picture of 1024 x 1024 at 4 bytes takes exactly 4194304 bytes and still fits. At the limits
// the product is 2^48, well within 64 bits. A factor of zero passes.
bool FitsDecodeBuffer(uint64_t width, uint64_t height, uint64_t bytesPerPixel) {
    // Each factor is checked first so that the product cannot overflow.
    return width <= DecodeBuffers::kSize && height <= DecodeBuffers::kSize && bytesPerPixel <= 16 &&
           width * height * bytesPerPixel <= DecodeBuffers::kSize;
}

} // namespace Render
