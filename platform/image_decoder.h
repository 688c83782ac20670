// Turns the bytes of an image file into pixels, for the console's background.
#ifndef QUORVEL_PLATFORM_IMAGE_DECODER_H
#define QUORVEL_PLATFORM_IMAGE_DECODER_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Rows top down, each pixel 0xAARRGGBB; opaque where the file has no alpha.
struct DecodedImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
};

class IImageDecoder {
public:
    // Images wider or higher than this are refused rather than held whole.
    static constexpr uint32_t kMaxSide = 4096;
    // Progressive JPEGs of more scans are refused: each scan is a pass over
    // the whole image. Encoders write about ten (libjpeg's progression 10
    // for colour); each one more costs about 1.5 ms at 4096 x 4096 with
    // libjpeg, so these add at most some 0.15 s.
    static constexpr int kMaxJpegScans = 100;

    // Decodes a whole PNG or JPEG file held in memory. False, with image
    // left empty, for any other format and for a damaged, truncated or
    // oversized image or one of too many scans; never reads outside the
    // bytes given.
    virtual bool Decode(const uint8_t* bytes, size_t size, DecodedImage& image) = 0;

protected:
    ~IImageDecoder() = default;
};

// The platform's decoder, one for the process: WIC on Windows, libpng and
// libjpeg elsewhere. It keeps no state between calls.
IImageDecoder& SystemImageDecoder();

}  // namespace platform

#endif
