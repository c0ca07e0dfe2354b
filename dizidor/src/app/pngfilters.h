// unfilterPngRow: undoes the filter of one row of a PNG picture's pixel data.
//
// Each row of a PNG picture is stored after a filter byte: 0 none, 1 the byte a pixel to the
// left is added, 2 the byte above, 3 the average of the two, 4 the Paeth predictor of left, above
// and above-left. The four-byte pixels of RGBA pictures go through SSE2 where the machine has it;
// every other case byte by byte, with the same result.
#ifndef DIZIDOR_APP_PNGFILTERS_H
#define DIZIDOR_APP_PNGFILTERS_H

#include <cstddef>
#include <cstdint>

// Unfilters the nBytes filtered bytes at pIn into pOut (which may be pIn itself): nFilter is the
// row's filter (0 to 4; the caller refuses other values), pPrior the unfiltered row above, null
// for the first row of a picture or of an interlaced pass (zeros above), nBpp the bytes of one
// whole pixel, at least 1.
void unfilterPngRow(int nFilter, const uint8_t* pIn, const uint8_t* pPrior, uint8_t* pOut,
                    size_t nBytes, size_t nBpp);

#endif
