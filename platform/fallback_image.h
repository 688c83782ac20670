// The kernel's built-in background image, shown when the configured image
// cannot be loaded: a PNG of 128 × 128 black pixels. Windows keeps it as
// resource 104 (RT_RCDATA) of the module that holds this code; elsewhere it
// is compiled in.
#ifndef QUORVEL_PLATFORM_FALLBACK_IMAGE_H
#define QUORVEL_PLATFORM_FALLBACK_IMAGE_H

#include <cstddef>
#include <cstdint>

namespace platform {

struct ByteView {
    const uint8_t* data;
    size_t size;
};

constexpr uint32_t kFallbackImageResource = 104;

// The PNG file's bytes; empty when the resource is missing.
ByteView FallbackImage();

}  // namespace platform

#endif
