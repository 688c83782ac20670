/*
 * Fills the kernel's supplied backends, with an empty game when none is named and graphics once a
 * device is given.
 */
#include "backends/headless/headless_kernel.h"

#include "platform/image_decoder.h"

namespace backends {

HeadlessKernel::HeadlessKernel(IPlayerFinder* game)
    : supplied{keyboard, clock, game != nullptr ? *game : noGame} {}

void HeadlessKernel::DrawOn(IGraphicsDevice& device, platform::IImageDecoder* images) {
    graphics.emplace(GraphicsBackend{device, glyphs, images != nullptr ? *images : platform::SystemImageDecoder()});
    // Emplacing reuses the optional's storage, so this pointer stays valid across later DrawOn
    // calls.
    supplied.graphics = &*graphics;
}

}  // namespace backends
