// Makes the console's background texture from an image: a managed,
// 128 × 128, one-level D3DFMT_A8R8G8B8 texture holding the image scaled to
// that size, as Direct3D's utility library would from a file or a resource.
//
// Images are decoded through the platform's decoder (PNG, and JPEG where it
// has one) and scaled by averaging the pixels each texel covers. Reading the
// file and scaling allocate; this runs at layout time, not per frame.
#ifndef QUORVEL_BACKGROUND_IMAGE_H
#define QUORVEL_BACKGROUND_IMAGE_H

#include <cstddef>
#include <cstdint>

#include "kernel/console/graphics_device.h"
#include "platform/fallback_image.h"
#include "platform/image_decoder.h"

class BackgroundImageLoader {
public:
    static constexpr uint32_t kTextureSize = 128;
    // Files longer than this are not read: no usable image is that big.
    static constexpr size_t kMaxFileSize = size_t{64} << 20;

    // fallbackImage holds the bytes of the kernel's built-in image. Every
    // argument must outlive the loader.
    BackgroundImageLoader(IGraphicsDevice& device, platform::IImageDecoder& decoder, platform::ByteView fallbackImage)
        : device(device), decoder(decoder), fallbackImage(fallbackImage) {}

    // The texture of the image file at path; null when the file cannot be
    // read or decoded or the texture cannot be made.
    IGraphicsTexture* CreateTextureFromFile(const char* path);
    // The texture of the built-in image; null when it cannot be made.
    IGraphicsTexture* CreateTextureFromFallback();

private:
    IGraphicsTexture* CreateTextureFromImage(const uint8_t* bytes, size_t size);
    IGraphicsTexture* CreateTextureFromPixels(const platform::DecodedImage& image);

    IGraphicsDevice& device;
    platform::IImageDecoder& decoder;
    platform::ByteView fallbackImage;
};

#endif
