/*
 * Rasterises single characters into a memory bitmap that the caller reads back as 32-bit pixels.
 * CreateCanvas builds a Canvas: a memory device context with a top-down DIB section selected into
 * it. SelectFont then puts a white-on-black font into that context, and after that
 * MeasureCharacter and DrawCharacter work on it and CanvasPixels returns the flushed bits. Canvas
 * keeps what the context held before each selection, so its destructor can select those objects
 * back before deleting; DeleteCanvas runs that destructor.
 */
#include "backends/win32/gdi_glyph_rasteriser.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <new>

namespace backends {

// The GDI objects, each with what the context held before it: a context
// deletes cleanly only with its own objects selected back.
struct GdiGlyphRasteriser::Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ dcBitmap = nullptr;
    HFONT font = nullptr;
    HGDIOBJ dcFont = nullptr;
    uint32_t* pixels = nullptr;

    ~Canvas() {
        DeleteFont();
        if (dcBitmap != nullptr) SelectObject(dc, dcBitmap);
        if (bitmap != nullptr) DeleteObject(bitmap);
        if (dc != nullptr) DeleteDC(dc);
    }

    void DeleteFont() {
        if (font == nullptr) return;
        SelectObject(dc, dcFont);
        DeleteObject(font);
        font = nullptr;
    }
};

namespace {

BITMAPINFO TopDownInfo(uint32_t width, uint32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    // A negative height makes the DIB top-down: row 0 comes first in memory, so pixel (x, y) is
    // pixels[y * width + x].
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

bool GdiGlyphRasteriser::CreateCanvas(uint32_t width, uint32_t height) {
    DeleteCanvas();
    // Zero sizes fail before the division. The test keeps width × height × 4 bytes within INT_MAX:
    // for a height of 1024, the widest canvas is 536870911 / 1024 = 524287 pixels.
    if (width == 0 || height == 0 || width > INT_MAX / 4 / height) return false;
    canvas = new (std::nothrow) Canvas;
    if (canvas == nullptr) return false;
    const BITMAPINFO info = TopDownInfo(width, height);
    void* bits = nullptr;
    canvas->dc = CreateCompatibleDC(nullptr);
    if (canvas->dc != nullptr) canvas->bitmap = CreateDIBSection(canvas->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // DeleteCanvas runs the Canvas destructor, which frees whatever part of the DC and the bitmap
    // was made.
    if (canvas->bitmap == nullptr || bits == nullptr) {
        DeleteCanvas();
        return false;
    }
    canvas->pixels = static_cast<uint32_t*>(bits);
    std::memset(canvas->pixels, 0, size_t{width} * height * sizeof *canvas->pixels);
    canvas->dcBitmap = SelectObject(canvas->dc, canvas->bitmap);
    SetMapMode(canvas->dc, MM_TEXT);
    return true;
}

int32_t GdiGlyphRasteriser::PixelsPerInchY() { return canvas != nullptr ? GetDeviceCaps(canvas->dc, LOGPIXELSY) : 0; }

bool GdiGlyphRasteriser::SelectFont(const GlyphFont& font) {
    if (canvas == nullptr) return false;
    canvas->DeleteFont();
    // font.height goes to GDI unchanged, so a negative value asks for that character height and a
    // positive one for that cell height.
    canvas->font = CreateFontA(font.height, 0, 0, 0, font.weight, font.italic, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH,
                               font.faceName);
    if (canvas->font == nullptr) return false;
    canvas->dcFont = SelectObject(canvas->dc, canvas->font);
    SetTextColor(canvas->dc, RGB(255, 255, 255));
    SetBkColor(canvas->dc, RGB(0, 0, 0));
    SetTextAlign(canvas->dc, TA_LEFT | TA_TOP);
    return true;
}

GlyphExtent GdiGlyphRasteriser::MeasureCharacter(char character) {
    SIZE size{};
    if (canvas == nullptr || canvas->font == nullptr || !GetTextExtentPoint32A(canvas->dc, &character, 1, &size))
        return {0, 0};
    return {size.cx, size.cy};
}

void GdiGlyphRasteriser::DrawCharacter(int32_t x, int32_t y, char character) {
    // The bitmap's bounds clip whatever would land outside it.
    if (canvas != nullptr && canvas->font != nullptr)
        ExtTextOutA(canvas->dc, x, y, ETO_OPAQUE, nullptr, &character, 1, nullptr);
}

const uint32_t* GdiGlyphRasteriser::CanvasPixels() const {
    // GDI may batch drawing calls: the bits are current only after a flush.
    GdiFlush();
    return canvas != nullptr ? canvas->pixels : nullptr;
}

// Deleting a null pointer does nothing, so this can run from CreateCanvas, from callers and from
// the destructor in any order.
void GdiGlyphRasteriser::DeleteCanvas() {
    delete canvas;
    canvas = nullptr;
}

}  // namespace backends
