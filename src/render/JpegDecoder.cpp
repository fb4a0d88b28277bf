/*
 * Decodes JPEG data through libjpeg, as a header, a single picture or a colour and transparency
 * pair. RunJpeg leaves the raw rows in the second decode buffer, and its callers then bring them
 * into the first, as BGRA where there are three components. Library errors come back into RunJpeg
 * by longjmp, and Run turns its status into an error record and a bool. The buffers are shared, so
 * the steps of a pair must keep their order.
 */
#include "render/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs size_t and FILE declared first.
#include "render/DecodeBuffers.h"
#include "render/DecodeSource.h"
#include "render/ImageDecoder.h"

#include <jerror.h>
#include <jpeglib.h>

namespace Render {

namespace {

// HeaderOnly stops before any pixel, Colour follows the file's component count, PairBase forces
// RGB, and PairAlpha forces greyscale and a given size.
enum class JpegMode { HeaderOnly, Colour, PairBase, PairAlpha };
enum class JpegStatus { Ok, LibraryError, TooLarge, SizeMismatch };

// Belongs to the caller of RunJpeg, so the message and sizes written before a longjmp are still
// valid after it.
struct JpegJob {
    DecodeSource* source = nullptr;
    JpegMode mode = JpegMode::HeaderOnly;
    int expectedWidth = 0; // the base picture's size, for the alpha file
    int expectedHeight = 0;
    int width = 0;
    int height = 0;
    int components = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

struct JpegErrors {
    // Must stay the first member: OnJpegError casts the library's manager pointer back to the
    // whole struct.
    jpeg_error_mgr manager;
    jmp_buf jump;
    JpegJob* job;
};

// Reads through the decode source; running out of data is an error rather than the
// library's grey filler, so a truncated file is rejected.
struct JpegInput {
    // Must stay first as well, for the same cast in FillInput.
    jpeg_source_mgr manager;
    DecodeSource* source;
    JOCTET buffer[4096];
};

// The library requires that this handler does not return. The text is formatted before the jump,
// while the error details are still at hand.
void OnJpegError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->job->message);
    std::longjmp(errors->jump, 1);
}

// Replaces the default handler, which prints the library's messages to stderr.
void OnJpegOutput(j_common_ptr) {}

void InitInput(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
    auto* input = reinterpret_cast<JpegInput*>(cinfo->src);
    size_t got = input->source->Read(input->buffer, sizeof(input->buffer));
    // A short read is passed on as it is; only a read of nothing counts as the end. ERREXIT ends
    // in OnJpegError and does not come back.
    if (got == 0) {
        ERREXIT(cinfo, JERR_INPUT_EOF);
    }
    input->manager.next_input_byte = input->buffer;
    input->manager.bytes_in_buffer = got;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0) {
        return;
    }
    jpeg_source_mgr* manager = cinfo->src;
    size_t remaining = static_cast<size_t>(count);
    // Skipping 5000 bytes with 1000 buffered leaves 4000; a refill of 4096 then covers them and 96
    // bytes remain. If the data ends first, FillInput jumps out of the loop.
    while (remaining > manager->bytes_in_buffer) {
        remaining -= manager->bytes_in_buffer;
        manager->bytes_in_buffer = 0;
        FillInput(cinfo);
    }
    manager->next_input_byte += remaining;
    manager->bytes_in_buffer -= remaining;
}

void TermInput(j_decompress_ptr) {}

bool FitsMode(const JpegJob& job, JDIMENSION width, JDIMENSION height, int components) {
    // The first test is for the raw rows, the second for the four-byte result. A 1000 x 1000 RGB
    // picture needs 3,000,000 bytes and then 4,000,000. The alpha picture only fills bytes of
    // pixels that already exist.
    if (!FitsDecodeBuffer(width, height, components)) {
        return false;
    }
    return job.mode == JpegMode::PairAlpha || FitsDecodeBuffer(width, height, 4);
}

// Everything that may longjmp lives here, with no object that needs destruction. The
// scanlines land in the second buffer, the top one as the last row.
JpegStatus RunJpeg(JpegJob& job) {
    jpeg_decompress_struct cinfo;
    // With everything zero, jpeg_destroy_decompress finds nothing to free if creation itself
    // fails.
    std::memset(&cinfo, 0, sizeof(cinfo));
    JpegErrors errors;
    errors.job = &job;
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.output_message = OnJpegOutput;
    JpegInput input;
    input.source = job.source;
    // Set before the first library call that can fail; an earlier error would jump to an unset
    // buffer.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return JpegStatus::LibraryError;
    }

    jpeg_create_decompress(&cinfo);
    input.manager.init_source = InitInput;
    input.manager.fill_input_buffer = FillInput;
    input.manager.skip_input_data = SkipInput;
    input.manager.resync_to_restart = jpeg_resync_to_restart;
    input.manager.term_source = TermInput;
    input.manager.next_input_byte = nullptr;
    // An empty buffer makes the library call FillInput for its first byte.
    input.manager.bytes_in_buffer = 0;
    // Assigned after jpeg_create_decompress, because that call clears the struct except for the
    // error manager and client data.
    cinfo.src = &input.manager;

    jpeg_read_header(&cinfo, TRUE);
    job.width = static_cast<int>(cinfo.image_width);
    job.height = static_cast<int>(cinfo.image_height);
    job.components = cinfo.num_components;
    // These are the values stored in the file, before any colour conversion.
    if (job.mode == JpegMode::HeaderOnly) {
        jpeg_destroy_decompress(&cinfo);
        return JpegStatus::Ok;
    }

    // Greyscale files are expanded to RGB, so one- and three-component pictures both reach the
    // callers with three bytes per pixel. Other counts in Colour mode keep the library's default
    // output.
    if (job.mode == JpegMode::PairAlpha) {
        cinfo.out_color_space = JCS_GRAYSCALE;
    } else if (job.mode == JpegMode::PairBase || cinfo.num_components == 3 || cinfo.num_components == 1) {
        cinfo.out_color_space = JCS_RGB;
    }
    // Gives the output size without starting to decode, so the checks below come before any row is
    // written.
    jpeg_calc_output_dimensions(&cinfo);
    JDIMENSION width = cinfo.output_width;
    JDIMENSION height = cinfo.output_height;
    int components = cinfo.out_color_components;
    if (job.mode == JpegMode::PairAlpha &&
        (width != JDIMENSION(job.expectedWidth) || height != JDIMENSION(job.expectedHeight))) {
        jpeg_destroy_decompress(&cinfo);
        return JpegStatus::SizeMismatch;
    }
    if (!FitsMode(job, width, height, components)) {
        jpeg_destroy_decompress(&cinfo);
        return JpegStatus::TooLarge;
    }

    jpeg_start_decompress(&cinfo);
    uint8_t* rows = Buffers().Second();
    size_t stride = size_t(width) * components;
    while (cinfo.output_scanline < height) {
        // Turns the picture upside down: with a height of 4, scanline 0 goes to row 3 and scanline
        // 3 to row 0. Rows follow each other without padding.
        JSAMPROW row = rows + size_t(height - 1 - cinfo.output_scanline) * stride;
        // Zero rows would mean a source that suspends; this one delivers data or jumps, so it is
        // treated as an error.
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            ERREXIT(&cinfo, JERR_INPUT_EOF);
        }
    }
    // The end marker is not waited for: every row is in, and a file cut after the
    // last scan still gives the whole picture.
    jpeg_destroy_decompress(&cinfo);
    // Replaces the header's values with those of the rows actually written, which the callers use
    // for their loops.
    job.width = static_cast<int>(width);
    job.height = static_cast<int>(height);
    job.components = components;
    return JpegStatus::Ok;
}

// The strings for the error record are built here and not in RunJpeg, where a longjmp could pass
// over their destructors.
bool Run(JpegJob& job, const std::string& path) {
    switch (RunJpeg(job)) {
    case JpegStatus::Ok:
        return true;
    case JpegStatus::LibraryError:
        ReportImageError(path, std::string("The JPEG data is damaged (") + job.message + ").");
        break;
    case JpegStatus::TooLarge:
        ReportImageError(path, "The image is too large for the decoding buffer.");
        break;
    case JpegStatus::SizeMismatch:
        ReportImageError(path, "The transparency picture is not the size of the colour picture.");
        break;
    }
    return false;
}

void ConvertToBgra(size_t pixels, uint8_t alpha) {
    const uint8_t* from = Buffers().Second();
    uint8_t* to = Buffers().First();
    for (size_t i = 0; i < pixels; ++i, from += 3, to += 4) {
        // Swaps red and blue: the bytes 10, 20, 30 become 30, 20, 10 and then alpha.
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = alpha;
    }
}

} // namespace

bool DecodeJpeg(DecodeSource& source, const std::string& path, ImageInfo& info) {
    info.width = info.height = 0;
    JpegJob job;
    job.source = &source;
    job.mode = JpegMode::Colour;
    if (!Run(job, path)) {
        return false;
    }
    size_t pixels = size_t(job.width) * job.height;
    if (job.components == 3) {
        ConvertToBgra(pixels, 0xFF);
        info.bytesPerPixel = 4;
    } else {
        // Other component counts are copied unchanged, so the result has as many bytes per pixel
        // as the decoder gave.
        std::memcpy(Buffers().First(), Buffers().Second(), pixels * job.components);
        info.bytesPerPixel = job.components;
    }
    // Written only after success, so a failed decode leaves 0 x 0.
    info.width = job.width;
    info.height = job.height;
    return true;
}

bool DecodeJpegPair(DecodeSource& base, const std::string& basePath, DecodeSource& alpha,
                    const std::string& alphaPath, ImageInfo& info) {
    info.width = info.height = 0;
    JpegJob colour;
    colour.source = &base;
    colour.mode = JpegMode::PairBase;
    if (!Run(colour, basePath)) {
        return false;
    }
    size_t pixels = size_t(colour.width) * colour.height;
    // Must happen before the alpha run, which overwrites the second buffer. The alpha of 0 only
    // holds the place until the loop below.
    ConvertToBgra(pixels, 0);

    JpegJob mask;
    mask.source = &alpha;
    mask.mode = JpegMode::PairAlpha;
    // The loop below reads one mask byte per colour pixel, so a mask of another size has to be
    // refused.
    mask.expectedWidth = colour.width;
    mask.expectedHeight = colour.height;
    if (!Run(mask, alphaPath)) {
        return false;
    }
    const uint8_t* from = Buffers().Second();
    // Starts at the alpha byte of the first pixel and steps by whole pixels. Both pictures were
    // stored bottom row first, so equal indexes mean the same pixel.
    uint8_t* to = Buffers().First() + 3;
    for (size_t i = 0; i < pixels; ++i, to += 4) {
        *to = from[i];
    }
    info.width = colour.width;
    info.height = colour.height;
    info.bytesPerPixel = 4;
    info.hasAlpha = true;
    return true;
}

bool ReadJpegInfo(DecodeSource& source, const std::string& path, ImageInfo& info) {
    info.width = info.height = 0;
    JpegJob job;
    job.source = &source;
    // Reading the header uses up bytes of the source, which cannot go back, so decoding the
    // picture needs a newly opened one.
    job.mode = JpegMode::HeaderOnly;
    if (!Run(job, path)) {
        return false;
    }
    info.width = job.width;
    info.height = job.height;
    // The file's own count: a three-component picture reports 3 here but 4 after DecodeJpeg.
    info.bytesPerPixel = job.components;
    info.hasAlpha = false;
    return true;
}

} // namespace Render
