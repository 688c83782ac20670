#include "platform/fallback_image.h"

namespace platform {

namespace {

// Generated from platform/fallback_image.png, the file Windows carries as a resource.
constexpr uint8_t kImage[] = {
#include "fallback_image_bytes.inc"
};

}  // namespace

ByteView FallbackImage() { return {kImage, sizeof kImage}; }

}  // namespace platform
