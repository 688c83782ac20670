#include "platform/posix/png_jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <png.h>

namespace platform {

namespace {

bool FitsLimits(uint32_t width, uint32_t height) {
    return width != 0 && height != 0 && width <= IImageDecoder::kMaxSide && height <= IImageDecoder::kMaxSide;
}

// Room for width x height pixels; false when memory runs out.
bool MakeRoom(DecodedImage& image, uint32_t width, uint32_t height) {
    try {
        image.pixels.resize(static_cast<size_t>(width) * height);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// libpng's simplified reader keeps its own error recovery, so a damaged
// file only makes a call fail.
bool DecodePng(const uint8_t* bytes, size_t size, DecodedImage& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes, size)) return false;
    if (!FitsLimits(png.width, png.height)) {
        png_image_free(&png);
        return false;
    }
    // BGRA bytes are 0xAARRGGBB pixels on a little-endian machine.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read as BGRA bytes");
    png.format = PNG_FORMAT_BGRA;
    if (!MakeRoom(image, png.width, png.height)) {
        png_image_free(&png);
        return false;
    }
    // On failure the reader frees itself.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return false;
    image.width = png.width;
    image.height = png.height;
    return true;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

// libjpeg's default handler ends the process; this one unwinds to the
// decoder, which then cleans up.
[[noreturn]] void LeaveJpeg(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }

// Warnings are how libjpeg reports data it had to make up.
void RefuseJpegWarnings(j_common_ptr info, int level) {
    if (level < 0) LeaveJpeg(info);
}

// Every scan of a progressive JPEG is a pass over the whole image: a small
// file of a few thousand scans takes seconds. Encoders write about ten.
void LimitScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > PngJpegDecoder::kMaxJpegScans) LeaveJpeg(info);
}

// No object with a destructor lives in this frame: the error path leaves it
// with longjmp.
bool DecodeJpeg(const uint8_t* bytes, size_t size, DecodedImage& image) {
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveJpeg;
    errors.manager.emit_message = RefuseJpegWarnings;
    // libjpeg calls its progress monitor as it reads each row and marker.
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof progress);
    progress.progress_monitor = LimitScans;
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!FitsLimits(info.image_width, info.image_height)) LeaveJpeg(reinterpret_cast<j_common_ptr>(&info));
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const uint32_t width = info.output_width;
    // Allocated by libjpeg, so freed with it on either path.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, width * 3, 1);
    if (!MakeRoom(image, width, info.output_height)) LeaveJpeg(reinterpret_cast<j_common_ptr>(&info));
    while (info.output_scanline < info.output_height) {
        uint32_t* pixel = &image.pixels[static_cast<size_t>(info.output_scanline) * width];
        jpeg_read_scanlines(&info, row, 1);
        for (const JSAMPLE* rgb = row[0]; rgb < row[0] + width * 3; rgb += 3)
            *pixel++ = 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
    }
    jpeg_finish_decompress(&info);
    image.width = info.output_width;
    image.height = info.output_height;
    jpeg_destroy_decompress(&info);
    return true;
}

bool StartsWith(const uint8_t* bytes, size_t size, const uint8_t* signature, size_t length) {
    return size >= length && std::memcmp(bytes, signature, length) == 0;
}

}  // namespace

bool PngJpegDecoder::Decode(const uint8_t* bytes, size_t size, DecodedImage& image) {
    static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
    image = DecodedImage{};
    bool decoded = false;
    if (bytes != nullptr && StartsWith(bytes, size, kPngSignature, sizeof kPngSignature))
        decoded = DecodePng(bytes, size, image);
    else if (bytes != nullptr && StartsWith(bytes, size, kJpegSignature, sizeof kJpegSignature))
        decoded = DecodeJpeg(bytes, size, image);
    if (!decoded) image = DecodedImage{};
    return decoded;
}

IImageDecoder& SystemImageDecoder() {
    static PngJpegDecoder decoder;
    return decoder;
}

}  // namespace platform
