/*
 * Turns an image file, or the built-in image bytes, into the console's 128 × 128 background
 * texture. The file is read whole under a size cap, then decoded by the given decoder. Each texel
 * is the rounded average of the pixels it covers. Every step returns null on failure. A texture
 * whose lock fails is released before null is returned.
 */
#include "kernel/console/background_image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "kernel/console/d3d8_values.h"
#include "platform/regular_file.h"

namespace {

using platform::DecodedImage;

// Appends to bytes; false when memory runs out.
bool Append(std::vector<uint8_t>& bytes, const uint8_t* chunk, size_t size) {
    // insert may throw bad_alloc, which becomes false so the reader can stop.
    try {
        bytes.insert(bytes.end(), chunk, chunk + size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The whole file; empty when it is no regular file, cannot be read, is too
// long, or memory runs out.
std::vector<uint8_t> ReadWholeFile(const char* path) {
    std::vector<uint8_t> bytes;
    std::FILE* file = platform::OpenRegularFile(path, "rb", BackgroundImageLoader::kMaxFileSize);
    if (file == nullptr) return bytes;
    uint8_t chunk[4096];
    size_t got = 0;
    bool failed = false;
    // The size is checked before appending, so bytes never grows past kMaxFileSize.
    while (!failed && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        failed = bytes.size() + got > BackgroundImageLoader::kMaxFileSize || !Append(bytes, chunk, got);
    // ferror tells a read error from end of file. Partial data is dropped either way.
    if (failed || std::ferror(file)) bytes = std::vector<uint8_t>();
    std::fclose(file);
    return bytes;
}

// First and one-past-last pixel of texel t of `side` laid over `length`
// pixels: each texel covers at least one.
void TexelSpan(uint32_t t, uint32_t side, uint32_t length, uint32_t& first, uint32_t& last) {
    // For example, width 300: texel 0 gets pixels 0 to 2 and texel 1 gets 2 to 4. For width 64,
    // texels 0 and 1 both get pixel 0 alone. uint64_t keeps t times length from overflowing.
    first = static_cast<uint32_t>(uint64_t{t} * length / side);
    last = std::max(first + 1, static_cast<uint32_t>(uint64_t{t + 1} * length / side));
}

// The average, channel by channel, of the pixels texel (tx, ty) covers.
uint32_t AverageUnderTexel(const DecodedImage& image, uint32_t tx, uint32_t ty, uint32_t side) {
    uint32_t x0, x1, y0, y1;
    TexelSpan(tx, side, image.width, x0, x1);
    TexelSpan(ty, side, image.height, y0, y1);
    uint64_t sums[4] = {};
    for (uint32_t y = y0; y < y1; ++y) {
        for (uint32_t x = x0; x < x1; ++x) {
            const uint32_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
            // Each byte is summed on its own, whatever the channel order.
            for (int channel = 0; channel < 4; ++channel) sums[channel] += pixel >> (8 * channel) & 0xFF;
        }
    }
    // Never zero: TexelSpan makes last larger than first.
    const uint64_t count = uint64_t{x1 - x0} * (y1 - y0);
    uint32_t texel = 0;
    for (int channel = 0; channel < 4; ++channel)
        texel |= static_cast<uint32_t>((sums[channel] + count / 2) / count) << (8 * channel);
    return texel;
}

}  // namespace

IGraphicsTexture* BackgroundImageLoader::CreateTextureFromFile(const char* path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return CreateTextureFromImage(bytes.data(), bytes.size());
}

IGraphicsTexture* BackgroundImageLoader::CreateTextureFromFallback() {
    return CreateTextureFromImage(fallbackImage.data, fallbackImage.size);
}

IGraphicsTexture* BackgroundImageLoader::CreateTextureFromImage(const uint8_t* bytes, size_t size) {
    platform::DecodedImage image;
    // The size test also covers an empty vector, whatever its data() returns.
    if (bytes == nullptr || size == 0 || !decoder.Decode(bytes, size, image)) return nullptr;
    return CreateTextureFromPixels(image);
}

IGraphicsTexture* BackgroundImageLoader::CreateTextureFromPixels(const DecodedImage& image) {
    // Whatever the decoder, the pixels must be all there: they are read by position.
    const auto kMaxSide = platform::IImageDecoder::kMaxSide;
    // The product is taken in 64 bits so it cannot wrap, and every index AverageUnderTexel reads
    // falls inside pixels.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
        image.pixels.size() != uint64_t{image.width} * image.height)
        return nullptr;
    IGraphicsTexture* texture = nullptr;
    // A negative result means failure.
    if (device.CreateTexture(kTextureSize, kTextureSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture) < 0)
        return nullptr;
    LockedRect locked{};
    if (texture->LockRect(0, &locked, 0) < 0) {
        texture->Release();
        return nullptr;
    }
    auto* row = static_cast<uint8_t*>(locked.pBits);
    // Rows advance by the driver's Pitch, which may exceed 128 × 4 bytes.
    for (uint32_t ty = 0; ty < kTextureSize; ++ty, row += locked.Pitch) {
        for (uint32_t tx = 0; tx < kTextureSize; ++tx) {
            const uint32_t texel = AverageUnderTexel(image, tx, ty, kTextureSize);
            // memcpy writes the texel without assuming the row is aligned.
            std::memcpy(row + tx * sizeof texel, &texel, sizeof texel);
        }
    }
    texture->UnlockRect(0);
    return texture;
}
