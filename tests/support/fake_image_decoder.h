// An image decoder that knows a few images by the exact bytes of their
// "files" and fails for anything else.
#ifndef QUORVEL_TESTS_FAKE_IMAGE_DECODER_H
#define QUORVEL_TESTS_FAKE_IMAGE_DECODER_H

#include <map>
#include <string>

#include "platform/image_decoder.h"

class FakeImageDecoder final : public platform::IImageDecoder {
public:
    bool Decode(const uint8_t* bytes, size_t size, platform::DecodedImage& image) override {
        const auto found = images.find(std::string(reinterpret_cast<const char*>(bytes), size));
        image = found != images.end() ? found->second : platform::DecodedImage{};
        return found != images.end();
    }

    // A width × height image of one colour, decoded from the bytes `file`.
    void Add(const std::string& file, uint32_t width, uint32_t height, uint32_t colour) {
        images[file] = platform::DecodedImage{width, height, std::vector<uint32_t>(size_t{width} * height, colour)};
    }

    std::map<std::string, platform::DecodedImage> images;
};

#endif
