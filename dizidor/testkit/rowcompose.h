// composeRow4: one row of four-byte pixels laid over another, the inner loop of MemImage's
// composing (testkit/memimage.cpp) for rendered text and the kit's own pictures.
//
// Both rows are PixelRows layouts of four bytes a pixel; the source has an alpha byte, the
// destination may have none (its fourth byte is then left as it is). Each pixel becomes
// blendPixel(destination, source); a clear source pixel changes nothing.
#ifndef DIZIDOR_TESTKIT_ROWCOMPOSE_H
#define DIZIDOR_TESTKIT_ROWCOMPOSE_H

#include "gfx/pixelrows.h"

#include <cstdint>

// Composes nCount pixels from pFrom (layout from) over pTo (layout to). Both layouts must have
// four bytes a pixel and from an alpha byte.
void composeRow4(const uint8_t* pFrom, uint8_t* pTo, int nCount, const PixelRows& from,
                 const PixelRows& to);

#endif
