// DecodedPicture: the pixels of a picture file after decoding, before any back-end holds them.
//
// The picture readers (app/pngreader.h, app/tgareader.h) fill it; an image back-end turns it into
// its own pixel store. Rows run top-down and are packed (no padding). A pixel is one palette index
// (m_nBytesPerPixel 1), r g b (3) or r g b a (4). Grey pictures come as palette indices into a
// grey ramp, so that every 1-byte picture has its palette.
//
// Every reader (PNG, JPEG, TGA) refuses, as damaged and before any memory for its pixels is
// taken, a picture whose header claims more than PICTURE_MAX_SIDE pixels a side or
// PICTURE_MAX_PIXELS in all: a few hundred bytes can claim a picture of gigabytes.
#ifndef DIZIDOR_APP_DECODEDPICTURE_H
#define DIZIDOR_APP_DECODEDPICTURE_H

#include "rir2/rirstring.h"

#include <cstdint>
#include <vector>

// The largest pictures read. Ours are at most a screen (800 x 600); a side of 4096 leaves five
// screens of room and is the texture size OpenGL drivers commonly take, 4 M pixels (16 MiB as
// r g b a) are eight screens.
const uint32_t PICTURE_MAX_SIDE = 4096;
const uint64_t PICTURE_MAX_PIXELS = (uint64_t)1 << 22;

// Whether a picture of nWidth x nHeight pixels is within the bounds above. False, with the reason
// in *psError when given: "the picture is too large: 8196 x 58883 pixels, more than 4096 a side
// or 4194304 in all".
bool isPictureSizeAllowed(uint64_t nWidth, uint64_t nHeight, RIR::String* psError);

struct DecodedPicture
{
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nBytesPerPixel = 0;
    // r g b of every palette entry, for 1-byte pixels; empty otherwise.
    std::vector<uint8_t> m_abPalette;
    // A single transparent colour: the palette index m_nKeyIndex for 1-byte pixels, the colour
    // m_aKey (r g b) for 3-byte pixels.
    bool m_bColorKey = false;
    int32_t m_nKeyIndex = -1;
    uint8_t m_aKey[3] = {0, 0, 0};
    std::vector<uint8_t> m_abPixels;

    // The picture as r g b a bytes, palette looked up, the key colour transparent.
    std::vector<uint8_t> toRGBA() const;
};

#endif
