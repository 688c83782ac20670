#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fallback_image.h"
#include "platform/win32/wic_image_decoder.h"
#include "tests/support/write_file.h"

namespace {

TEST(WicImageDecoder, DecodesTheBuiltInImage) {
    const platform::ByteView png = platform::FallbackImage();
    platform::WicImageDecoder decoder;
    platform::DecodedImage image;
    ASSERT_TRUE(decoder.Decode(png.data, png.size, image));
    EXPECT_EQ(128u, image.width);
    EXPECT_EQ(128u, image.height);
    ASSERT_EQ(128u * 128u, image.pixels.size());
    for (const uint32_t pixel : image.pixels) ASSERT_EQ(0xFF000000u, pixel);
}

TEST(WicImageDecoder, RefusesWhatIsNotAWholePngOrJpeg) {
    const platform::ByteView png = platform::FallbackImage();
    const std::vector<uint8_t> truncated(png.data, png.data + png.size / 2);
    const std::vector<uint8_t> garbage(300, 0x5A);
    // A complete file, but a bitmap: WIC reads it, the console does not take it.
    const std::vector<uint8_t> bitmap = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1,
                                         0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0x11, 0x22, 0x33, 0};
    platform::WicImageDecoder decoder;
    for (const std::vector<uint8_t>* bytes : {&truncated, &garbage, &bitmap}) {
        platform::DecodedImage image;
        image.width = 7;
        EXPECT_FALSE(decoder.Decode(bytes->data(), bytes->size(), image)) << bytes->size();
        EXPECT_EQ(0u, image.width);
        EXPECT_TRUE(image.pixels.empty());
    }
    platform::DecodedImage image;
    EXPECT_FALSE(decoder.Decode(nullptr, 10, image));
    EXPECT_FALSE(decoder.Decode(png.data, 0, image));
}

// WIC decodes every scan it is given: the count is read from the file
// first. Both images were made by libjpeg's encoder, 64 x 64, one scan for
// each AC coefficient of each colour after the DC scan.
TEST(WicImageDecoder, RefusesAProgressiveJpegOfMoreScansThanTheLimit) {
    ASSERT_EQ(100, platform::IImageDecoder::kMaxJpegScans);
    const struct {
        const char* file;
        bool decodes;
    } cases[] = {{"progressive-100-scans.jpg", true}, {"progressive-101-scans.jpg", false}};
    platform::WicImageDecoder decoder;
    for (const auto& c : cases) {
        const std::string bytes = ReadFile(std::string(QUORVEL_TEST_IMAGES) + "/" + c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        platform::DecodedImage image;
        EXPECT_EQ(c.decodes, decoder.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image))
            << c.file;
        EXPECT_EQ(c.decodes ? 64u * 64 : 0u, image.pixels.size()) << c.file;
    }
}

}  // namespace
