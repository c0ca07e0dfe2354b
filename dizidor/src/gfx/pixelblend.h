// blendPixel and blendChannels: the "source over destination" mix of one pixel, shared by every
// image back-end so that composing looks the same whichever back-end stores the pixels.
#ifndef DIZIDOR_GFX_PIXELBLEND_H
#define DIZIDOR_GFX_PIXELBLEND_H

#include "gfx/color.h"

#include <algorithm>
#include <cstdint>

// The channels of the source pixel (sr, sg, sb, sa) laid over those of the destination pixel
// (dr, dg, db, da), sa above 0, into pOut as r, g, b, a. The destination's share shrinks so that
// the two alphas add up to at most 255; the colours mix in proportion to them. Loops over raw
// pixels call this without making colours of them. Always inlined: it runs once a pixel.
inline __attribute__((always_inline)) void blendChannels(int dr, int dg, int db, int da, int sr,
                                                         int sg, int sb, int sa, uint8_t pOut[4])
{
    const int nDa = std::min(da, 255 - sa);
    const int nSum = nDa + sa;
    pOut[0] = (uint8_t)((dr * nDa + sr * sa) / nSum);
    pOut[1] = (uint8_t)((dg * nDa + sg * sa) / nSum);
    pOut[2] = (uint8_t)((db * nDa + sb * sa) / nSum);
    pOut[3] = (uint8_t)std::min(nSum, 255);
}

// The source pixel laid over the destination pixel, as blendChannels mixes them. A fully
// transparent source leaves the destination as it is.
inline __attribute__((always_inline)) Color blendPixel(const Color& dest, const Color& src)
{
    if (src.a == 0)
        return dest;
    uint8_t aMixed[4];
    blendChannels(dest.r, dest.g, dest.b, dest.a, src.r, src.g, src.b, src.a, aMixed);
    return Color(aMixed[0], aMixed[1], aMixed[2], aMixed[3]);
}

#endif
