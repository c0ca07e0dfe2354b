// PixelRows: an image's stored pixels as rows of bytes, one byte per channel, for the pixel
// operations that go over whole pictures (imagepixels.cpp: recolouring, alpha masks, trimming).
//
// Pixel (x, y) of the stored area starts at pFirst + y * nPitch + x * nBytesPerPixel; its red,
// green and blue bytes are at the offsets given, its alpha byte at nAlpha (-1 for a picture
// without an alpha channel, which reads alpha 255 and keeps no alpha written to it). A back-end
// offers its pixels so (Image::getPixelRows) only while the image is locked and only when its
// format has exactly that layout; the operations fall back to getPixel / setPixel otherwise.
#ifndef DIZIDOR_GFX_PIXELROWS_H
#define DIZIDOR_GFX_PIXELROWS_H

#include "app/pixelformat.h"

#include <cstdint>

struct PixelRows
{
    uint8_t* pFirst;
    int32_t nPitch;
    int32_t nBytesPerPixel;
    int32_t nRed;
    int32_t nGreen;
    int32_t nBlue;
    int32_t nAlpha;

    uint8_t* row(int y) const { return pFirst + (intptr_t)y * nPitch; }
};

// The byte offsets of a format whose pixels are nBytesPerPixel bytes (3 or 4) in the machine's
// byte order and whose channels are whole bytes; false (pRows untouched) for any other layout.
// pFirst and nPitch are left to the caller.
bool layoutPixelRows(const PixelFormat& format, int nBytesPerPixel, PixelRows* pRows);

// Picks the red, green and blue of each of the nWidth x nHeight pixels anew from its channels
// nR, nG and nB (0 red, 1 green, 2 blue; each 0 .. 2); alpha stays. Image::remapChannels does
// this on an image's rows, and a pixel store that makes such pixels again does it the same way.
void remapRowChannels(const PixelRows& rows, int nWidth, int nHeight, int nR, int nG, int nB);

// Gives each of the nWidth x nHeight pixels the red, green and blue (r, g, b); alpha stays.
// Image::recolor does this on an image's rows.
void paintRowColor(const PixelRows& rows, int nWidth, int nHeight, uint8_t r, uint8_t g, uint8_t b);

#endif
