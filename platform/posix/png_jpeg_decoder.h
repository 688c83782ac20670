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
    bool Decode(const uint8_t* bytes, size_t size, DecodedImage& image) override;
};

}  // namespace platform

#endif
