/*
 * Tests platform::PngJpegDecoder and platform::CountJpegScans on images built in memory with
 * libpng and libjpeg, so every expected size, pixel and scan count follows from how the bytes were
 * made. EncodePng writes given pixels, EncodeJpeg one flat colour, EncodeJpegWithScans a
 * progressive JPEG of a chosen scan count, and Decode runs a fresh decoder over a byte string.
 * Cases cover the built-in fallback image, alpha, the scan limit, damaged and oversized input, and
 * BackgroundImageLoader turning files into textures on a RecordingDevice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "kernel/console/background_image.h"
#include "platform/fallback_image.h"
#include "platform/jpeg_scans.h"
#include "platform/posix/png_jpeg_decoder.h"
#include "tests/support/recording_device.h"
#include "tests/support/write_file.h"

namespace {

using Bytes = std::string;
using platform::DecodedImage;

// A PNG of the pixels (0xAARRGGBB, rows top down), with or without alpha.
Bytes EncodePng(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels, bool alpha) {
    png_image png;
    // The simplified libpng API needs the png_image zeroed, with its version set, before use.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    // BGR(A) order matches taking 0xAARRGGBB from the low byte up. For example, 0x80405060 gives
    // the samples 0x60, 0x50, 0x40 and then alpha 0x80.
    png.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    std::vector<uint8_t> samples;
    for (const uint32_t pixel : pixels) {
        for (int shift : {0, 8, 16}) samples.push_back(static_cast<uint8_t>(pixel >> shift));
        if (alpha) samples.push_back(static_cast<uint8_t>(pixel >> 24));
    }
    png_alloc_size_t size = 0;
    // A null buffer only asks for the size needed. The second call writes into a string of that
    // size, and resize trims it to the length actually written.
    png_image_write_to_memory(&png, nullptr, &size, 0, samples.data(), 0, nullptr);
    Bytes bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&png, &bytes[0], &size, 0, samples.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

// A JPEG of one colour (0xRRGGBB) at the best quality; arrange, when given,
// changes the encoder's settings first.
Bytes EncodeJpeg(uint32_t width, uint32_t height, uint32_t colour,
                 const std::function<void(jpeg_compress_struct&)>& arrange = nullptr) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults resets the settings, so quality comes after it and arrange after both,
    // letting a case replace the scans or restart interval.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (arrange) arrange(info);
    jpeg_start_compress(&info, TRUE);
    // One row of R, G, B samples is built once and written height times, so the whole image is one
    // colour.
    std::vector<JSAMPLE> row;
    for (uint32_t x = 0; x < width; ++x)
        for (int shift : {16, 8, 0}) row.push_back(static_cast<JSAMPLE>(colour >> shift));
    while (info.next_scanline < height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated the output with malloc, so it is copied into the string and then
    // freed.
    Bytes bytes(reinterpret_cast<const char*>(memory), size);
    std::free(memory);
    return bytes;
}

// Each call makes its own decoder, so no case shares one with another.
bool Decode(const Bytes& bytes, DecodedImage& image) {
    platform::PngJpegDecoder decoder;
    return decoder.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
}

TEST(PngJpegDecoder, DecodesTheBuiltInImageToOpaqueBlack) {
    const platform::ByteView png = platform::FallbackImage();
    platform::PngJpegDecoder decoder;
    DecodedImage image;
    ASSERT_TRUE(decoder.Decode(png.data, png.size, image));
    EXPECT_EQ(128u, image.width);
    EXPECT_EQ(128u, image.height);
    // All 16384 pixels of the 128 x 128 fallback must come back opaque black.
    EXPECT_EQ(std::vector<uint32_t>(128 * 128, 0xFF000000), image.pixels);
}

TEST(PngJpegDecoder, DecodesPngPixelsWithTheirAlpha) {
    // Alpha values of 0xFF, 0x80, 0x00 and 0x01 check that partly and fully transparent pixels
    // come back with their colour channels exactly as given.
    const std::vector<uint32_t> pixels = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0x01D0E0F0, 0xFF000000};
    DecodedImage image;
    ASSERT_TRUE(Decode(EncodePng(3, 2, pixels, true), image));
    EXPECT_EQ(3u, image.width);
    EXPECT_EQ(2u, image.height);
    EXPECT_EQ(pixels, image.pixels);

    ASSERT_TRUE(Decode(EncodePng(2, 1, {0x00123456, 0x00ABCDEF}, false), image));
    // Without alpha the decoder must supply 0xFF, so 0x00123456 returns as 0xFF123456.
    EXPECT_EQ((std::vector<uint32_t>{0xFF123456, 0xFFABCDEF}), image.pixels);
}

TEST(PngJpegDecoder, DecodesJpegAsOpaquePixels) {
    DecodedImage image;
    ASSERT_TRUE(Decode(EncodeJpeg(16, 8, 0x336699), image));
    EXPECT_EQ(16u, image.width);
    EXPECT_EQ(8u, image.height);
    ASSERT_EQ(16u * 8, image.pixels.size());
    for (const uint32_t pixel : image.pixels) {
        // JPEG loses detail even at quality 100, so each colour channel may be off by 2 from 0x33,
        // 0x66 and 0x99. Alpha must be exactly 0xFF.
        EXPECT_EQ(0xFFu, pixel >> 24);
        EXPECT_NEAR(0x33, pixel >> 16 & 0xFF, 2);
        EXPECT_NEAR(0x66, pixel >> 8 & 0xFF, 2);
        EXPECT_NEAR(0x99, pixel & 0xFF, 2);
    }
}

// A progressive colour JPEG of scanCount scans: all of DC in the first, then
// one AC coefficient of one component in each (at most 190 scans in all).
Bytes EncodeJpegWithScans(int scanCount) {
    // Scan 0 codes the DC coefficient of all three components together. Its Ss and Se stay zero
    // because the vector value-initialises it.
    std::vector<jpeg_scan_info> scans(1);
    scans[0].comps_in_scan = 3;
    for (int component = 0; component < 3; ++component) scans[0].component_index[component] = component;
    // One scan follows for each AC coefficient from 1 to 63 of each component, which makes 1 + 63
    // * 3 = 190 scans in all.
    for (int coefficient = 1; coefficient < 64; ++coefficient) {
        for (int component = 0; component < 3; ++component) {
            jpeg_scan_info scan{};
            scan.comps_in_scan = 1;
            scan.component_index[0] = component;
            scan.Ss = scan.Se = coefficient;
            scans.push_back(scan);
        }
    }
    EXPECT_LE(static_cast<size_t>(scanCount), scans.size());
    // Keeping the first scanCount scans means the DC scan always leads. For example, 2 gives DC
    // plus coefficient 1 of component 0.
    scans.resize(static_cast<size_t>(scanCount));
    // scans outlives the call, so scan_info still points at live data when compression starts.
    return EncodeJpeg(64, 64, 0x336699, [&](jpeg_compress_struct& info) {
        info.scan_info = scans.data();
        info.num_scans = scanCount;
    });
}

TEST(PngJpegDecoder, DecodesProgressiveJpegsUpToTheScanLimit) {
    // With the limit at L, L scans must decode and L + 1 must be refused. 190 is the most
    // EncodeJpegWithScans can build.
    const int limit = platform::PngJpegDecoder::kMaxJpegScans;
    const struct {
        const char* name;
        Bytes bytes;
        bool decodes;
    } cases[] = {
        {"libjpeg's own progression", EncodeJpeg(64, 64, 0x336699, [](jpeg_compress_struct& info) {
             jpeg_simple_progression(&info);
         }), true},
        {"two scans", EncodeJpegWithScans(2), true},
        {"as many scans as the limit", EncodeJpegWithScans(limit), true},
        {"one scan more", EncodeJpegWithScans(limit + 1), false},
        {"190 scans", EncodeJpegWithScans(190), false},
    };
    for (const auto& c : cases) {
        DecodedImage image;
        const bool decoded = Decode(c.bytes, image);
        EXPECT_EQ(c.decodes, decoded) << c.name;
        // A refused image must leave no pixels behind.
        if (!decoded) {
            EXPECT_TRUE(image.pixels.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(64u * 64, image.pixels.size()) << c.name;
        // Index 64 * 32 + 32 = 2080 is row 32, column 32, near the centre. Its green channel must
        // be close to 0x66.
        EXPECT_NEAR(0x66, image.pixels[64 * 32 + 32] >> 8 & 0xFF, 2) << c.name;
    }
}

// The count the WIC decoder goes by, read from the markers alone, is the
// encoder's own; a cut file counts what it holds, and nothing else is read.
TEST(JpegScans, TheMarkersTellAsManyScansAsTheEncoderWrote) {
    const struct {
        const char* name;
        Bytes bytes;
        int scans;
    } cases[] = {
        {"baseline", EncodeJpeg(64, 64, 0x336699), 1},
        {"libjpeg's own progression", EncodeJpeg(64, 64, 0x336699, [](jpeg_compress_struct& info) {
             jpeg_simple_progression(&info);
         }), 10},
        {"restart markers on every row", EncodeJpeg(64, 64, 0x336699, [](jpeg_compress_struct& info) {
             jpeg_simple_progression(&info);
             info.restart_in_rows = 1;
         }), 10},
        {"100 scans", EncodeJpegWithScans(100), 100},
        {"190 scans", EncodeJpegWithScans(190), 190},
    };
    for (const auto& c : cases) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(c.scans, platform::CountJpegScans(bytes, c.bytes.size(), 1000)) << c.name;
        // With a limit of 10 the count stops at 11, so 100 or 190 scans report 11 while 1 or 10
        // report their own count. The result passes the limit exactly when the file does.
        EXPECT_EQ(std::min(c.scans, 11), platform::CountJpegScans(bytes, c.bytes.size(), 10)) << c.name;
        // Every 97th prefix, starting from an empty one, may never count more scans than the whole
        // file holds.
        for (size_t cut = 0; cut < c.bytes.size(); cut += 97) {
            const std::vector<uint8_t> head(bytes, bytes + cut);
            EXPECT_GE(c.scans, platform::CountJpegScans(head.data(), head.size(), 1000)) << c.name << " cut at " << cut;
        }
    }
    const Bytes png = EncodePng(8, 8, std::vector<uint32_t>(64, 0xFF336699), false);
    // A PNG carries no JPEG markers and counts 0, as does a null pointer with a non-zero size.
    EXPECT_EQ(0, platform::CountJpegScans(reinterpret_cast<const uint8_t*>(png.data()), png.size(), 1000));
    EXPECT_EQ(0, platform::CountJpegScans(nullptr, 10, 1000));
}

TEST(PngJpegDecoder, RefusesDamagedTruncatedAndOversizedImages) {
    const Bytes png = EncodePng(64, 64, std::vector<uint32_t>(64 * 64, 0xFF336699), false);
    Bytes corruptPng = png;
    corruptPng[png.find("IDAT") + 6] ^= 0x5A;  // the chunk's checksum no longer matches
    const Bytes jpeg = EncodeJpeg(64, 64, 0x336699);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", ""},
        {"another format", "GIF89a\x01\x00\x01\x00"},
        {"PNG signature only", png.substr(0, 8)},
        {"corrupt PNG", corruptPng},
        {"truncated PNG", png.substr(0, png.size() / 2)},
        {"PNG wider than the limit", EncodePng(5000, 1, std::vector<uint32_t>(5000, 0), false)},
        {"JPEG header only", jpeg.substr(0, 20)},
        {"truncated JPEG", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG higher than the limit", EncodeJpeg(8, 5000, 0)},
    };
    for (const auto& c : cases) {
        // The image starts as 1 x 1 with one pixel, so these checks show that a failed decode
        // clears an image that already held data.
        DecodedImage image{1, 1, {0}};
        EXPECT_FALSE(Decode(c.bytes, image)) << c.name;
        EXPECT_EQ(0u, image.width) << c.name;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
}

TEST(PngJpegDecoder, LoadsBackgroundFilesAndFallsBackCleanly) {
    RecordingDevice device;
    platform::PngJpegDecoder decoder;
    // The loader uses the decoder for files and the built-in image for the fallback, creating its
    // textures on the recording device.
    BackgroundImageLoader loader(device, decoder, platform::FallbackImage());
    WriteFile("decoder_test.jpg", EncodeJpeg(300, 200, 0x336699));
    const Bytes png = EncodePng(4, 4, std::vector<uint32_t>(16, 0xFF336699), false);
    // Dropping the last 20 bytes cuts off the PNG's closing bytes, so this file cannot decode.
    WriteFile("decoder_test_truncated.png", png.substr(0, png.size() - 20));

    IGraphicsTexture* texture = loader.CreateTextureFromFile("decoder_test.jpg");
    ASSERT_NE(nullptr, texture);
    uint32_t texel = 0;
    // The texture is looked up on the recording device by its serial. The green channel of its
    // first texel must be near 0x66.
    std::memcpy(&texel, device.TextureBySerial(device.SerialOf(texture))->Texels(), sizeof texel);
    EXPECT_NEAR(0x66, texel >> 8 & 0xFF, 2);
    texture->Release();

    // A file that fails to decode yields no texture, yet the fallback must still give an opaque
    // black texel.
    EXPECT_EQ(nullptr, loader.CreateTextureFromFile("decoder_test_truncated.png"));
    texture = loader.CreateTextureFromFallback();
    ASSERT_NE(nullptr, texture);
    std::memcpy(&texel, device.TextureBySerial(device.SerialOf(texture))->Texels(), sizeof texel);
    EXPECT_EQ(0xFF000000u, texel);
    texture->Release();
}

}  // namespace
