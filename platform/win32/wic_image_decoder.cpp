/*
 * Decodes PNG or JPEG bytes into 32-bit BGRA pixels through the Windows Imaging Component. Decode
 * refuses empty, too large or too many-scan input, starts COM for the call, creates a factory and
 * passes it to DecodeWithFactory. That helper builds a memory stream, a decoder, the first frame
 * and a format converter in turn, each held in a ComReference so any early return releases what
 * was made. The image is reset at the start and again on failure, so a caller sees a whole image
 * or an empty one.
 */
#include "platform/win32/wic_image_decoder.h"

#include <windows.h>
#include <wincodec.h>

#include <new>

#include "platform/jpeg_scans.h"

namespace platform {

namespace {

// Holds one COM reference and gives it back.
template <typename Interface>
class ComReference {
public:
    ComReference() = default;
    // Releases only what a call actually filled in; a reference whose creating call failed stays
    // null and is skipped.
    ~ComReference() {
        if (pointer != nullptr) pointer->Release();
    }
    ComReference(const ComReference&) = delete;
    ComReference& operator=(const ComReference&) = delete;

    Interface* operator->() const { return pointer; }
    Interface* get() const { return pointer; }
    // Hands the empty slot to a COM Create or Get call to fill; each reference here gets it once.
    Interface** out() { return &pointer; }

private:
    Interface* pointer = nullptr;
};

// A container WIC can read but that is neither PNG nor JPEG is refused, and so is one whose format
// cannot be read.
bool IsPngOrJpeg(IWICBitmapDecoder* decoder) {
    GUID format{};
    if (FAILED(decoder->GetContainerFormat(&format))) return false;
    return IsEqualGUID(format, GUID_ContainerFormatPng) || IsEqualGUID(format, GUID_ContainerFormatJpeg);
}

bool DecodeWithFactory(IWICImagingFactory* factory, const uint8_t* bytes, size_t size, DecodedImage& image) {
    ComReference<IWICStream> stream;
    ComReference<IWICBitmapDecoder> decoder;
    ComReference<IWICBitmapFrameDecode> frame;
    ComReference<IWICFormatConverter> converter;
    // Each step runs only if the ones before succeeded. The DWORD cast cannot truncate because
    // Decode refuses sizes above MAXDWORD. The const_cast only meets the non-const parameter of
    // InitializeFromMemory.
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), static_cast<DWORD>(size))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        !IsPngOrJpeg(decoder.get()) || FAILED(decoder->GetFrame(0, frame.out())))
        return false;
    UINT width = 0, height = 0;
    // A zero or oversized side is refused here, before any pixel memory is asked for.
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 || width > IImageDecoder::kMaxSide ||
        height > IImageDecoder::kMaxSide)
        return false;
    // BGRA bytes are 0xAARRGGBB pixels on a little-endian machine.
    if (FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return false;
    try {
        // Width times height is computed in size_t. A failed allocation becomes a false return
        // rather than an exception.
        image.pixels.resize(static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Rows are packed at 4 bytes a pixel with no padding, so a 100 by 50 image has a stride of 400
    // and a 20000-byte buffer. The null rectangle asks CopyPixels for the whole frame.
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(image.pixels.data()))))
        return false;
    // The sizes are set only after the pixels are in.
    image.width = width;
    image.height = height;
    return true;
}

}  // namespace

bool WicImageDecoder::Decode(const uint8_t* bytes, size_t size, DecodedImage& image) {
    image = DecodedImage{};
    // The MAXDWORD bound keeps the size cast in DecodeWithFactory exact.
    if (bytes == nullptr || size == 0 || size > MAXDWORD) return false;
    // WIC tells no scan count and decodes every scan it is given: 704 scans
    // took 20 s under Wine.
    if (CountJpegScans(bytes, size, kMaxJpegScans) > kMaxJpegScans) return false;
    // The game's thread may have COM already, in either model; either will do.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool decoded = false;
    {
        // The factory lives in an inner block so it is released before CoUninitialize runs.
        ComReference<IWICImagingFactory> factory;
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(factory.out()))))
            decoded = DecodeWithFactory(factory.get(), bytes, size, image);
    }
    // S_FALSE counts as success and is balanced too; a failed call, such as a thread already in
    // the other model, is not.
    if (SUCCEEDED(com)) CoUninitialize();
    // Clears any pixels a failed step left behind.
    if (!decoded) image = DecodedImage{};
    return decoded;
}

IImageDecoder& SystemImageDecoder() {
    // A function-local static is built on the first call and shared by every caller.
    static WicImageDecoder decoder;
    return decoder;
}

}  // namespace platform
