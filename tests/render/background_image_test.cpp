/*
 * Tests BackgroundImageLoader against a recording device and a fake decoder that maps file
 * contents to images. It checks the calls made for a texture, the texels produced when an image is
 * scaled to the square texture, and the null results and released objects on every failure. It
 * also checks the header of the built-in fallback PNG.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/console/background_image.h"
#include "platform/fallback_image.h"
#include "tests/support/fake_image_decoder.h"
#include "tests/support/recording_device.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/write_file.h"

namespace {

using platform::DecodedImage;

constexpr uint32_t kSide = BackgroundImageLoader::kTextureSize;
// The fallback bytes are the key under which the fixture's decoder finds a 1 × 1 opaque black
// image.
const uint8_t kFallbackFile[] = {'b', 'l', 'a', 'c', 'k'};

class BackgroundImage : public ::testing::Test {
protected:
    BackgroundImage() { decoder.Add("black", 1, 1, 0xFF000000); }

    // The texture made from the decoded image, unlocked.
    IGraphicsTexture* FromImage(const DecodedImage& image) {
        // The file always holds the key "image", so changing the decoder's entry changes what the
        // loader decodes from the same path.
        decoder.images["image"] = image;
        WriteFile("background_image_test.img", "image");
        return loader.CreateTextureFromFile("background_image_test.img");
    }

    uint32_t Texel(IGraphicsTexture* texture, uint32_t x, uint32_t y) const {
        const backends::MemoryTexture* memory = device.TextureBySerial(device.SerialOf(texture));
        uint32_t texel = 0;
        // Each texel is four bytes and rows are Pitch bytes apart, so texel (x, y) starts at y *
        // Pitch + x * 4.
        std::memcpy(&texel, memory->Texels() + y * memory->Pitch() + x * 4, sizeof texel);
        return texel;
    }

    RecordingDevice device;
    FakeImageDecoder decoder;
    BackgroundImageLoader loader{device, decoder, {kFallbackFile, sizeof kFallbackFile}};
};

TEST_F(BackgroundImage, IsAManaged128SquareTextureOfOneLevel) {
    IGraphicsTexture* texture = loader.CreateTextureFromFallback();
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ((std::vector<DeviceCall>{{"CreateTexture", {kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED}},
                                       {"LockRect", {1, 0, 0}},
                                       {"UnlockRect", {1, 0}}}),
              device.Take());
    EXPECT_EQ(0xFF000000u, Texel(texture, 0, 0));
    EXPECT_EQ(0xFF000000u, Texel(texture, kSide - 1, kSide - 1));
    texture->Release();
}

TEST_F(BackgroundImage, ScalesByAveragingThePixelsUnderEachTexel) {
    // A checkerboard of single pixels, twice the texture's size: every texel
    // covers two black and two white pixels.
    DecodedImage checkerboard{2 * kSide, 2 * kSide, {}};
    for (uint32_t y = 0; y < 2 * kSide; ++y)
        for (uint32_t x = 0; x < 2 * kSide; ++x) checkerboard.pixels.push_back((x + y) % 2 ? 0xFFFFFFFF : 0x00000000);
    IGraphicsTexture* texture = FromImage(checkerboard);
    ASSERT_NE(nullptr, texture);
    // Two 0x00 and two 0xFF values per channel average to 0x80, alpha included.
    EXPECT_EQ(0x80808080u, Texel(texture, 0, 0));
    EXPECT_EQ(0x80808080u, Texel(texture, 77, 101));
    texture->Release();

    // Four pixels grow into four quarters of the texture.
    texture = FromImage(DecodedImage{2, 2, {0xFF112233, 0x80445566, 0x00778899, 0xFFAABBCC}});
    ASSERT_NE(nullptr, texture);
    // Each of the four pixels fills a 64 × 64 quarter, so both corners of the top-left quarter
    // keep its colour.
    EXPECT_EQ(0xFF112233u, Texel(texture, 0, 0));
    EXPECT_EQ(0xFF112233u, Texel(texture, kSide / 2 - 1, kSide / 2 - 1));
    EXPECT_EQ(0x80445566u, Texel(texture, kSide / 2, 0));
    EXPECT_EQ(0x00778899u, Texel(texture, 0, kSide / 2));
    EXPECT_EQ(0xFFAABBCCu, Texel(texture, kSide - 1, kSide - 1));
    texture->Release();

    // A size that does not divide: texels cover one or two columns, and the
    // last column's colour still reaches the last texel.
    DecodedImage stripes{kSide + 1, 1, std::vector<uint32_t>(kSide + 1, 0xFF0000FF)};
    stripes.pixels.back() = 0xFFFF0000;
    texture = FromImage(stripes);
    ASSERT_NE(nullptr, texture);
    // The single row of 129 columns is repeated down every texel row. The last of the 128 texels
    // averages one blue and one red column into 0xFF800080.
    EXPECT_EQ(0xFF0000FFu, Texel(texture, 0, kSide - 1));
    EXPECT_EQ(0xFF800080u, Texel(texture, kSide - 1, 0));
    texture->Release();
}

TEST_F(BackgroundImage, FailuresGiveNoTextureAndLeakNothing) {
    WriteFile("background_image_test.bad", "not an image");
    EXPECT_EQ(nullptr, loader.CreateTextureFromFile("background_image_test.bad"));
    EXPECT_EQ(nullptr, loader.CreateTextureFromFile("no such file.png"));
    // Reading a device or a pipe may block or never end.
    ScratchFolder folder("background-image");
    // NoRegularFiles gives paths inside the scratch folder that are not regular files; each must
    // fail rather than be read.
    for (const std::string& path : NoRegularFiles(folder.path))
        EXPECT_EQ(nullptr, loader.CreateTextureFromFile(path.c_str())) << path;
    EXPECT_EQ(nullptr, loader.CreateTextureFromFile(nullptr));
    for (const char* failing : {"CreateTexture", "LockRect"}) {
        // Each named device call fails in turn. A texture made before a failing LockRect must be
        // released, which the live-object count below checks.
        device.failing = {failing};
        EXPECT_EQ(nullptr, loader.CreateTextureFromFallback()) << failing;
    }
    EXPECT_EQ(0u, device.LiveObjects());

    // An empty fallback gives no texture even when the device works.
    BackgroundImageLoader noFallback{device, decoder, {nullptr, 0}};
    device.failing.clear();
    EXPECT_EQ(nullptr, noFallback.CreateTextureFromFallback());
}

TEST(FallbackImage, IsA128SquareRgbPng) {
    const platform::ByteView image = platform::FallbackImage();
    // 33 bytes: the 8-byte signature plus the IHDR chunk's length, type, 13 data bytes and CRC.
    ASSERT_GE(image.size, 33u);
    ASSERT_NE(nullptr, image.data);
    // The signature, then the header chunk: width, height, 8 bits, colour type 2.
    const uint8_t start[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                             0,    0,   0,   128, 0,    0,    0,    128, 8, 2};
    EXPECT_EQ(0, std::memcmp(start, image.data, sizeof start));
}

}  // namespace
