// The image decoder where there is no WIC: libpng for PNG, libjpeg for JPEG,
// told apart by their signatures.
#ifndef QUORVEL_PLATFORM_PNG_JPEG_DECODER_H
#define QUORVEL_PLATFORM_PNG_JPEG_DECODER_H

#include "platform/image_decoder.h"

namespace platform {

// A JPEG that libjpeg would have to patch up (truncated, corrupt entropy
// data) is refused, not shown half grey; so is a progressive JPEG of more
// than kMaxJpegScans scans, which would stall the game while it decodes.
class PngJpegDecoder final : public IImageDecoder {
public:
    // Encoders write about ten scans (libjpeg's progression writes 10 for
    // colour); each one more costs a pass over the image, about 1.5 ms at
    // 4096 x 4096, so these add at most some 0.15 s.
    static constexpr int kMaxJpegScans = 100;

    bool Decode(const uint8_t* bytes, size_t size, DecodedImage& image) override;
};

}  // namespace platform

#endif
