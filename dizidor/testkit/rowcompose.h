// composeRow: one row of pixels laid over another, the inner loop of MemImage's composing
// (testkit/memimage.cpp) for rendered text and the kit's own pictures.
//
// Both rows are PixelRows layouts (three or four bytes a pixel, channels of whole bytes); a source
// without alpha is opaque, and a destination without alpha keeps a fourth byte as it is. Each pixel
// becomes blendPixel(destination, source); a clear source pixel changes nothing. Whole pixels are
// read and written at a time, and clear source pixels passed over four at a time.
#ifndef DIZIDOR_TESTKIT_ROWCOMPOSE_H
#define DIZIDOR_TESTKIT_ROWCOMPOSE_H

#include "gfx/pixelrows.h"

#include <cstdint>

// Composes nCount pixels from pFrom (layout from) over pTo (layout to).
void composeRow(const uint8_t* pFrom, uint8_t* pTo, int nCount, const PixelRows& from,
                const PixelRows& to);

#endif
