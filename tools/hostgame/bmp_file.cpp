#include "tools/hostgame/bmp_file.h"

#include <cstdio>

namespace {

void Put(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

// Rows bottom up, each blue, green, red and padded to 4 bytes, as BMP has them.
bool WriteBmpFile(const ScreenImage& image, const std::string& path) {
    const uint32_t rowSize = (image.width * 3 + 3) & ~3u;
    const uint32_t headerSize = 14 + 40;
    std::vector<uint8_t> bytes;
    bytes.push_back('B');
    bytes.push_back('M');
    Put(bytes, headerSize + rowSize * image.height, 4);
    Put(bytes, 0, 4);
    Put(bytes, headerSize, 4);
    Put(bytes, 40, 4);
    Put(bytes, image.width, 4);
    Put(bytes, image.height, 4);
    Put(bytes, 1, 2);   // planes
    Put(bytes, 24, 2);  // bits per pixel
    for (int i = 0; i < 6; ++i) Put(bytes, 0, 4);  // no compression, sizes and palette left to defaults
    for (uint32_t y = image.height; y-- > 0;) {
        for (uint32_t x = 0; x < image.width; ++x) Put(bytes, image.pixels[size_t{y} * image.width + x], 3);
        for (uint32_t pad = image.width * 3; pad < rowSize; ++pad) bytes.push_back(0);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
