/*
 * Reads PNG data through libpng and turns every accepted pixel format into four bytes per pixel.
 * Both public functions go through Run, which fills a PngJob, lets RunPng do the libpng work and
 * has ReportStatus log a failure. The job is the only link to the libpng callbacks: they find the
 * source in it and leave the error text there. A header-only request takes the same path but stops
 * once the size is known, before the decode buffer is touched.
 */
#include "render/PngDecoder.h"

#include "core/Log.h"
#include "core/Services.h"
#include "render/DecodeBuffers.h"
#include "render/DecodeSource.h"
#include "render/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace Render {

namespace {

constexpr double kScreenGamma = 2.2;
constexpr double kDefaultFileGamma = 0.45455;

enum class PngStatus { Ok, NotPng, NoReadStruct, NoInfoStruct, LibraryError, TooLarge };

// Plain data shared by RunPng and the callbacks. It outlives the libpng structures, so the message
// can still be reported after they are destroyed.
struct PngJob {
    DecodeSource* source = nullptr;
    bool decode = false;
    uint32_t width = 0;
    uint32_t height = 0;
    char message[200] = {};
};

// Must not return, because libpng does not expect to go on after an error; the jump lands at the
// setjmp in RunPng. The text is cut to 199 characters plus the terminator.
void OnPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof(job->message), "%s", message ? message : "");
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng takes no byte count back, so a short read has to be raised as an error here.
void OnPngRead(png_structp png, png_bytep data, size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (job->source->Read(data, length) != length) {
        png_error(png, "file truncated");
    }
}

// Whatever the source format, the result is 8-bit blue, green, red, alpha. Must run after
// png_read_info, which supplies the values tested here, and before png_read_update_info.
void SetTransformations(png_structp png, png_infop info) {
    int bitDepth = png_get_bit_depth(png, info);
    int colorType = png_get_color_type(png, info);
    bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (hasTransparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Only images with neither an alpha channel nor a tRNS chunk get the constant FF; adding it to
    // the others would make a fifth byte.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_bgr(png);

    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma)) {
        png_set_gamma(png, kScreenGamma, fileGamma);
    } else {
        // 2.2 * 0.45455 is about 1, so an image without a gAMA chunk keeps its sample values
        // practically unchanged.
        png_set_gamma(png, kScreenGamma, kDefaultFileGamma);
    }
}

// Everything that may longjmp lives here, with no object that needs destruction.
PngStatus RunPng(PngJob& job) {
    png_byte signature[8];
    if (!job.source->ReadExactly(signature, sizeof(signature)) ||
        png_sig_cmp(signature, 0, sizeof(signature)) != 0) {
        return PngStatus::NotPng;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    if (!png) {
        return PngStatus::NoReadStruct;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngStatus::NoInfoStruct;
    }
    // Errors raised from here on come back to this point. png and info are not changed after
    // setjmp, so their values are still defined after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngStatus::LibraryError;
    }

    png_set_read_fn(png, &job, OnPngRead);
    // The eight signature bytes are already consumed; without this call libpng would look for them
    // again and reject the data.
    png_set_sig_bytes(png, sizeof(signature));
    png_read_info(png, info);
    job.width = png_get_image_width(png, info);
    job.height = png_get_image_height(png, info);
    if (!job.decode) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngStatus::Ok;
    }
    // Checked before any row is read, since the rows go straight into the shared buffer.
    if (!FitsDecodeBuffer(job.width, job.height, 4)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngStatus::TooLarge;
    }

    SetTransformations(png, info);
    // Gives 7 passes for an interlaced image and 1 otherwise. It has to precede
    // png_read_update_info, which fixes the output row layout.
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    size_t stride = size_t(job.width) * 4;
    // The row addresses below rely on exactly four bytes per pixel: a width of 100 must give 400.
    if (png_get_rowbytes(png, info) != stride) {
        png_error(png, "unexpected row size after conversion");
    }
    // Rows are read one by one straight into place, so no table of row pointers is needed;
    // interlaced passes combine into the same rows.
    uint8_t* pixels = Buffers().First();
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t y = 0; y < job.height; ++y) {
            // Turns the picture bottom row first: with a height of 3, y = 0 is written to row 2
            // and y = 2 to row 0.
            png_read_row(png, pixels + size_t(job.height - 1 - y) * stride, nullptr);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return PngStatus::Ok;
}

bool ReportStatus(PngStatus status, const PngJob& job, const std::string& path) {
    switch (status) {
    case PngStatus::Ok:
        return true;
    case PngStatus::NotPng:
        // The file did open: say what is wrong with it.
        ReportImageError(path, "The file is not a PNG image (it does not start with the PNG signature).");
        break;
    case PngStatus::NoReadStruct:
        Core::log().WriteError("Can't load texture " + path +
                               ". Error while allocating memory for reading data.");
        break;
    case PngStatus::NoInfoStruct:
        Core::log().WriteError("Can't load texture " + path + ". Error while reading texture info.");
        break;
    case PngStatus::LibraryError:
        ReportImageError(path, std::string("The PNG data is damaged (") + job.message + ").");
        break;
    case PngStatus::TooLarge:
        ReportImageError(path, "The image is too large for the decoding buffer.");
        break;
    }
    return false;
}

bool Run(DecodeSource& source, const std::string& path, ImageInfo& info, bool decode) {
    // Cleared first, so a failure leaves an empty image.
    info.width = info.height = 0;
    PngJob job;
    job.source = &source;
    job.decode = decode;
    if (!ReportStatus(RunPng(job), job, path)) {
        return false;
    }
    info.width = static_cast<int>(job.width);
    info.height = static_cast<int>(job.height);
    // Also holds for a header-only read, since decoding expands even grey or opaque images to this
    // layout.
    info.bytesPerPixel = 4;
    info.hasAlpha = true;
    return true;
}

} // namespace

bool DecodePng(DecodeSource& source, const std::string& path, ImageInfo& info) {
    return Run(source, path, info, true);
}

bool ReadPngInfo(DecodeSource& source, const std::string& path, ImageInfo& info) {
    return Run(source, path, info, false);
}

} // namespace Render
