/*
 * Turns a TGA stream into four-byte pixels in the first decoding buffer. DecodeTga reads the
 * header, steps over the data in front of the pixels, checks form and size, and then fills the
 * buffer from plain or run-length data. The source is read strictly forward, so each part must be
 * consumed in file order before the next. The helpers only report success or failure; DecodeTga
 * does the logging and shows the message boxes.
 */
#include "render/TgaDecoder.h"

#include "core/MessageBox.h"
#include "render/DecodeBuffers.h"
#include "render/DecodeSource.h"
#include "render/ImageDecoder.h"

#include <cstring>

namespace Render {

namespace {

struct TgaHeader {
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t colorMapOrigin = 0;
    uint16_t colorMapLength = 0;
    uint8_t colorMapEntrySize = 0;
    uint16_t xOrigin = 0;
    uint16_t yOrigin = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelDepth = 0;
    uint8_t descriptor = 0;
};

// Takes header fields one after another from a byte array. Building words from single bytes avoids
// any dependence on struct padding or the host's byte order. There is no bounds check: the caller
// must supply enough bytes for its calls.
class FieldReader {
public:
    explicit FieldReader(const uint8_t* bytes) : bytes_(bytes) {}
    uint8_t Byte() { return bytes_[at_++]; }
    uint16_t Word() {
        uint16_t low = Byte();
        // The low byte comes first: 0x20 followed by 0x03 gives 0x0320, which is 800.
        return static_cast<uint16_t>(low | (Byte() << 8));
    }

private:
    const uint8_t* bytes_;
    size_t at_ = 0;
};

bool ReadHeader(DecodeSource& source, TgaHeader& header) {
    uint8_t bytes[18];
    if (!source.ReadExactly(bytes, sizeof(bytes))) {
        return false;
    }
    FieldReader fields(bytes);
    // Each call moves the reader on, so these lines must stay in file order. Together they take
    // exactly the 18 bytes read above.
    header.idLength = fields.Byte();
    header.colorMapType = fields.Byte();
    header.imageType = fields.Byte();
    header.colorMapOrigin = fields.Word();
    header.colorMapLength = fields.Word();
    header.colorMapEntrySize = fields.Byte();
    header.xOrigin = fields.Word();
    header.yOrigin = fields.Word();
    header.width = fields.Word();
    header.height = fields.Word();
    header.pixelDepth = fields.Byte();
    header.descriptor = fields.Byte();
    return true;
}

// The two buffers must not overlap: the output grows faster than the input is read, so expanding
// in place would overwrite pixels not yet converted.
void ExpandToFourBytes(const uint8_t* from, uint8_t* to, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, from += 3, to += 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = 0xFF;
    }
}

bool ReadPlainPixels(DecodeSource& source, size_t pixels, int bytesPerPixel, uint8_t* out) {
    if (bytesPerPixel == 4) {
        return source.ReadExactly(out, pixels * 4);
    }
    // Three-byte pixels go through the second buffer because the output needs four bytes for each;
    // four-byte pixels are read straight into place.
    uint8_t* packed = Buffers().Second();
    if (!source.ReadExactly(packed, pixels * 3)) {
        return false;
    }
    ExpandToFourBytes(packed, out, pixels);
    return true;
}

// Keeps the two kinds of damage apart so that DecodeTga can log a different reason for each.
enum class RunLengthResult { Ok, Truncated, PacketTooLong };

RunLengthResult ReadRunLengthPixels(DecodeSource& source, size_t pixels, int bytesPerPixel, uint8_t* out) {
    size_t done = 0;
    // Room for the longest packet, 128 pixels, at three bytes each. Four-byte literals bypass it.
    uint8_t literal[128 * 3];
    while (done < pixels) {
        uint8_t packet = 0;
        if (!source.ReadExactly(&packet, 1)) {
            return RunLengthResult::Truncated;
        }
        // The low seven bits hold the count less one and the top bit marks a repeat: 0x83 means
        // one stored pixel repeated 4 times, 0x03 means 4 separate pixels follow.
        size_t count = (packet & 0x7F) + 1u;
        // Checked before anything is written, so a packet cannot run past the output. The loop
        // condition keeps done below pixels, so the subtraction cannot wrap. Packets may cross
        // from one row into the next.
        if (count > pixels - done) {
            return RunLengthResult::PacketTooLong;
        }
        uint8_t* target = out + done * 4;
        if (packet & 0x80) {
            // The preset alpha survives a three-byte read, which makes 24-bit pixels opaque; a
            // four-byte read replaces it.
            uint8_t pixel[4] = {0, 0, 0, 0xFF};
            if (!source.ReadExactly(pixel, bytesPerPixel)) {
                return RunLengthResult::Truncated;
            }
            for (size_t i = 0; i < count; ++i) {
                std::memcpy(target + i * 4, pixel, 4);
            }
        } else if (bytesPerPixel == 4) {
            if (!source.ReadExactly(target, count * 4)) {
                return RunLengthResult::Truncated;
            }
        } else {
            if (!source.ReadExactly(literal, count * 3)) {
                return RunLengthResult::Truncated;
            }
            ExpandToFourBytes(literal, target, count);
        }
        done += count;
    }
    return RunLengthResult::Ok;
}

const char kTruncated[] = "The file is truncated.";

// A form of TGA this decoder does not read: the message box and the log both name the file.
void ReportTgaForm(const std::string& path, const std::string& what) {
    ReportImageError(path, what + " The image is left empty.");
    Core::ShowMessageBox(what + "\n" + path, "TGA");
}

} // namespace

bool DecodeTga(DecodeSource& source, const std::string& path, ImageInfo& info) {
    // Cleared first and set again only at the end, so every early return leaves an empty image.
    info.width = info.height = 0;
    TgaHeader header;
    // The identification field sits between the header and the colour map, so its length must be
    // skipped even though its content is not needed.
    if (!ReadHeader(source, header) || !source.Skip(header.idLength)) {
        ReportImageError(path, kTruncated);
        return false;
    }

    bool decodePixels = false;
    switch (header.imageType) {
    case 1:
    case 9:
        if (header.colorMapType != 1 || header.colorMapEntrySize != 24) {
            ReportTgaForm(path, "Only 24bit paletted images are supported.");
            return false;
        }
        if (!source.ReadExactly(Buffers().Second(), header.colorMapLength * 3u)) {
            ReportImageError(path, kTruncated);
            return false;
        }
        break;
    case 2:
    case 10:
        decodePixels = true;
        // A colour map in a true-colour file is not used, but its bytes precede the pixels.
        if (header.colorMapType == 1 &&
            !source.Skip(header.colorMapLength * ((header.colorMapEntrySize + 7u) / 8))) {
            ReportImageError(path, kTruncated);
            return false;
        }
        break;
    case 3:
    case 11:
        break;
    default:
        ReportTgaForm(path, "Unsupported image type.");
        return false;
    }
    if (header.pixelDepth != 24 && header.pixelDepth != 32) {
        ReportTgaForm(path, "Unsupported image depth.");
        return false;
    }
    if (header.width == 0 || header.height == 0) {
        ReportImageError(path, "The image has no pixels.");
        return false;
    }
    // Must come before the first write to the buffer. Four bytes per pixel are counted even for
    // 24-bit files, because the output is always expanded.
    if (!FitsDecodeBuffer(header.width, header.height, 4)) {
        ReportImageError(path, "The image is too large for the decoding buffer.");
        return false;
    }

    // Widened before multiplying: two 16-bit sizes can give up to 65535 * 65535, more than a
    // 32-bit int holds.
    size_t pixels = size_t(header.width) * header.height;
    uint8_t* out = Buffers().First();
    int bytesPerPixel = header.pixelDepth / 8;
    if (!decodePixels) {
        // Colour-mapped and grey pictures keep their size but are not decoded: transparent.
        std::memset(out, 0, pixels * 4);
    } else if (header.imageType == 2) {
        if (!ReadPlainPixels(source, pixels, bytesPerPixel, out)) {
            ReportImageError(path, kTruncated);
            return false;
        }
    } else {
        // Only type 10 gets here, as decodePixels is set for types 2 and 10 alone.
        RunLengthResult result = ReadRunLengthPixels(source, pixels, bytesPerPixel, out);
        if (result == RunLengthResult::Truncated) {
            ReportImageError(path, kTruncated);
            return false;
        }
        if (result == RunLengthResult::PacketTooLong) {
            ReportImageError(path, "A run-length packet runs past the end of the image.");
            return false;
        }
    }

    info.width = header.width;
    info.height = header.height;
    info.bytesPerPixel = 4;
    info.hasAlpha = true;
    return true;
}

// Checks neither type, depth nor size, so success here does not promise that DecodeTga will accept
// the same file.
bool ReadTgaInfo(DecodeSource& source, const std::string& path, ImageInfo& info) {
    info.width = info.height = 0;
    TgaHeader header;
    if (!ReadHeader(source, header)) {
        ReportImageError(path, kTruncated);
        return false;
    }
    info.width = header.width;
    info.height = header.height;
    info.bytesPerPixel = 4;
    info.hasAlpha = true;
    return true;
}

} // namespace Render
