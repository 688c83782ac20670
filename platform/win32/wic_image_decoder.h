// The Windows image decoder: WIC, as the system ships it.
#ifndef QUORVEL_PLATFORM_WIC_IMAGE_DECODER_H
#define QUORVEL_PLATFORM_WIC_IMAGE_DECODER_H

#include "platform/image_decoder.h"

namespace platform {

// PNG and JPEG only, like the decoder used elsewhere; the first frame.
// Initialises COM on the calling thread for the call when it is not yet.
class WicImageDecoder final : public IImageDecoder {
public:
    bool Decode(const uint8_t* bytes, size_t size, DecodedImage& image) override;
};

}  // namespace platform

#endif
