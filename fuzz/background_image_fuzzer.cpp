// Background images: the input decoded by the system decoder, then loaded
// as a texture file by the loader on a device that draws nothing; its JPEG
// scans counted as the Windows decoder counts them first.
#include "fuzz/fuzz_support.h"
#include "kernel/console/background_image.h"
#include "platform/fallback_image.h"
#include "backends/headless/null_graphics_device.h"
#include "platform/image_decoder.h"
#include "platform/jpeg_scans.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int scans = platform::CountJpegScans(data, size, platform::IImageDecoder::kMaxJpegScans);
    if (scans < 0 || scans > platform::IImageDecoder::kMaxJpegScans + 1) __builtin_trap();
    platform::IImageDecoder& decoder = platform::SystemImageDecoder();
    platform::DecodedImage image;
    if (decoder.Decode(data, size, image) && image.pixels.size() != size_t{image.width} * image.height) __builtin_trap();

    backends::NullGraphicsDevice device(1024, 768);
    BackgroundImageLoader loader(device, decoder, platform::FallbackImage());
    fuzz::WriteFile("image", data, size);
    if (IGraphicsTexture* texture = loader.CreateTextureFromFile("image")) texture->Release();
    fuzz::EmptyScratchDirectory();
    return 0;
}
