/*
 * Builds the console renderer fixture and reads back what the renderer left on the recording
 * device. The constructor hands the image loader the built-in bytes and teaches the decoder two
 * images. The built-in bytes spell the name the first image is registered under, and the contents
 * written to sunset.img spell the second name. Both readers look up a layout object by its device
 * serial and copy out raw data.
 */
#include "tests/render/renderer_fixture.h"

#include <cstring>

#include "tests/support/write_file.h"

namespace {

const uint8_t kBuiltInImage[] = {'b', 'u', 'i', 'l', 't', '-', 'i', 'n'};

}  // namespace

RendererTest::RendererTest() : images(device, decoder, {kBuiltInImage, sizeof kBuiltInImage}) {
    decoder.Add("built-in", 1, 1, kBlack);
    decoder.Add("sunset", 2, 2, kSunset);
    WriteFile("sunset.img", "sunset");
}

uint32_t RendererTest::BackgroundColour() const {
    const backends::MemoryTexture* texture = device.TextureBySerial(device.SerialOf(renderer.Layout().backgroundTexture));
    uint32_t texel = 0;
    // With no texture the result stays 0. No expected colour can match it, since kSunset and
    // kBlack both carry full alpha.
    if (texture != nullptr) std::memcpy(&texel, texture->Texels(), sizeof texel);
    return texel;
}

std::vector<ScreenVertex> RendererTest::QuadVertices() const {
    const backends::MemoryVertexBuffer* quad = device.BufferBySerial(device.SerialOf(renderer.Layout().backgroundQuad));
    std::vector<ScreenVertex> vertices(4);
    // Only the first four vertices are copied. With no quad, all four stay value-initialised.
    if (quad != nullptr) std::memcpy(vertices.data(), quad->Bytes(), 4 * sizeof(ScreenVertex));
    return vertices;
}
