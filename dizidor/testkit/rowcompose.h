// composeRow and composeCoverageRow: one row of pixels (or of coverage in a colour) laid over
// another, the inner loops of MemImage's composing (testkit/memimage.cpp) for rendered text and
// the kit's own pictures.
//
// Both rows are PixelRows layouts (three or four bytes a pixel, channels of whole bytes); a source
// without alpha is opaque, and a destination without alpha keeps a fourth byte as it is. Each pixel
// becomes blendPixel(destination, source); a clear source pixel changes nothing. Whole pixels are
// read and written at a time, and clear source pixels passed over four at a time.
#ifndef DIZIDOR_TESTKIT_ROWCOMPOSE_H
#define DIZIDOR_TESTKIT_ROWCOMPOSE_H

#include "gfx/color.h"
#include "gfx/pixelrows.h"

#include <cstdint>

// Composes nCount pixels from pFrom (layout from) over pTo (layout to).
void composeRow(const uint8_t* pFrom, uint8_t* pTo, int nCount, const PixelRows& from,
                const PixelRows& to);

// Composes the colour over nCount pixels of pTo (layout to) through nCount bytes of coverage
// from pCoverage, each the alpha of its pixel: the row composeRow gives for a source of that
// colour with that alpha. Zero coverage, most of a rendered text, is passed over eight at a time.
void composeCoverageRow(const uint8_t* pCoverage, uint8_t* pTo, int nCount, const Color& color,
                        const PixelRows& to);

#endif
