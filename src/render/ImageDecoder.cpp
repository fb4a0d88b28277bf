#include "render/ImageDecoder.h"

#include "app/Services.h"
#include "app/Settings.h"
#include "platform/FileSystem.h"
#include "render/DecodeBuffers.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace Render {

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

bool DecodeJpeg(const std::string& path, ImageInfo& info) {
    std::FILE* file = std::fopen(Platform::ResolvePath(path).c_str(), "rb");
    if (!file) {
        return false;
    }
    jpeg_decompress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    size_t w = cinfo.output_width, h = cinfo.output_height;
    if (w * h * 4 > DecodeBuffers::kSize) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        return false;
    }
    uint8_t* rgb = Buffers().Second();
    while (cinfo.output_scanline < h) {
        JSAMPROW row = rgb + (h - 1 - cinfo.output_scanline) * w * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    uint8_t* out = Buffers().First();
    for (size_t i = 0; i < w * h; ++i) {
        out[i * 4 + 0] = rgb[i * 3 + 2];
        out[i * 4 + 1] = rgb[i * 3 + 1];
        out[i * 4 + 2] = rgb[i * 3 + 0];
        out[i * 4 + 3] = 0xFF;
    }
    info.width = int(w);
    info.height = int(h);
    info.bytesPerPixel = 4;
    return true;
}

std::string JpegPath(const std::string& path) {
    std::string ext = path.size() >= 3 ? path.substr(path.size() - 3) : "";
    if (Core::settings().parentFolderJpegPairs && path.rfind("..\\", 0) == 0 &&
        (ext == "jpg" || ext == "JPG")) {
        return path.substr(0, path.size() - 4) + "_base.jpg";
    }
    return path;
}

} // namespace

bool LoadImage(const std::string& path, ImageInfo& info) {
    info = ImageInfo();
    return DecodeJpeg(JpegPath(path), info);
}

bool ReadImageInfo(const std::string& path, ImageInfo& info) {
    return LoadImage(path, info);
}

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n && p < 4096) {
        p <<= 1;
    }
    return p;
}

bool PadToPowerOfTwo(ImageInfo& info) {
    int w = NextPowerOfTwo(info.width), h = NextPowerOfTwo(info.height);
    size_t bpp = size_t(info.bytesPerPixel);
    if (size_t(w) * size_t(h) * 4 > DecodeBuffers::kSize) {
        return false;
    }
    uint8_t* first = Buffers().First();
    uint8_t* second = Buffers().Second();
    size_t rowBytes = size_t(info.width) * bpp;
    std::memcpy(second, first, rowBytes * size_t(info.height));
    std::memset(first, 0, size_t(w) * size_t(h) * bpp);
    for (int y = 0; y < info.height; ++y) {
        std::memcpy(first + size_t(y) * size_t(w) * bpp, second + size_t(y) * rowBytes, rowBytes);
    }
    info.width = w;
    info.height = h;
    return true;
}

} // namespace Render
