#include "backends/headless/headless_kernel.h"

#include "platform/image_decoder.h"

HeadlessKernel::HeadlessKernel(IHostGame* game)
    : platform{keyboard, clock, game != nullptr ? *game : noGame} {}

void HeadlessKernel::DrawOn(IGraphicsDevice& device, platform::IImageDecoder* images) {
    graphics.emplace(GraphicsBackend{device, glyphs, images != nullptr ? *images : platform::SystemImageDecoder()});
    platform.graphics = &*graphics;
}
