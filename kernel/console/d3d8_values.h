// The Direct3D 8 names and values the console's drawing uses, with the
// numbers of the real d3d8types.h, so the portable code reads like Direct3D 8
// and the Windows adapter passes every value straight through.
//
// Only the values used here are defined. A file that includes the real
// d3d8.h (the Windows adapter) must not include this one: the names collide.
#ifndef QUORVEL_D3D8_VALUES_H
#define QUORVEL_D3D8_VALUES_H

#if defined(DIRECT3D_VERSION)
#error "d3d8_values.h stands in for d3d8.h: include one or the other"
#endif

#include <cstdint>

// Results, in the Direct3D convention: negative is a failure.
constexpr int32_t D3D_OK = 0;
constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);
constexpr int32_t D3DERR_INVALIDCALL = static_cast<int32_t>(0x8876086Cu);

enum D3DRENDERSTATETYPE : uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_EDGEANTIALIAS = 40,
    D3DRS_STENCILENABLE = 52,
    D3DRS_CLIPPING = 136,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_VERTEXBLEND = 151,
    D3DRS_CLIPPLANEENABLE = 152,
    D3DRS_INDEXEDVERTEXBLENDENABLE = 167,
};

enum D3DTEXTURESTAGESTATETYPE : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
};

// Values of the states above.
enum : uint32_t {
    D3DZB_FALSE = 0,
    D3DZB_TRUE = 1,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DFILL_SOLID = 3,
    D3DCULL_CCW = 3,
    D3DVBF_DISABLE = 0,
    D3DMCS_COLOR1 = 1,
    D3DTOP_DISABLE = 1,
    D3DTOP_MODULATE = 4,
    D3DTA_DIFFUSE = 0x00000000,
    D3DTA_TEXTURE = 0x00000002,
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTTFF_DISABLE = 0,
};

enum D3DFORMAT : uint32_t {
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_INDEX16 = 101,
};

enum D3DPOOL : uint32_t {
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
};

enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLEFAN = 6,
};

enum : uint32_t {
    D3DUSAGE_WRITEONLY = 0x0008,
    D3DUSAGE_DYNAMIC = 0x0200,
    D3DLOCK_NOOVERWRITE = 0x1000,
    D3DLOCK_DISCARD = 0x2000,
    D3DFVF_XYZRHW = 0x0004,
    D3DFVF_DIFFUSE = 0x0040,
    D3DFVF_TEX1 = 0x0100,
};

#endif
