// decodeTga: reads a TGA picture.
//
// Takes uncompressed and run-length-encoded pictures of the three kinds (colour-mapped with an
// 8-bit index into a 15-, 16-, 24- or 32-bit colour map; true colour of 15, 16, 24 or 32 bits;
// 8-bit grey) and honours the origin bits of the image descriptor: rows stored bottom-up (the
// format's default) or top-down, columns left to right or right to left. Data that ends before
// the last pixel, a run that goes past the last pixel, or an index outside the colour map is an
// error: a picture is never returned in part. A picture past the bounds of app/decodedpicture.h
// is refused at its header, before any memory for its pixels is taken. The result
// (app/decodedpicture.h) is r g b a for 32-bit pictures and colour maps, grey ramp indices for
// grey pictures, r g b otherwise.
//
// TGA has no signature. hasTgaHeader tells a TGA picture by its header instead: a type, a colour
// map and depths that go together in a picture of the kinds above, and a size above 0. The
// signatures of the other formats (PNG, JPEG, GIF, BMP, ...) put a letter, 0x89 or 0xFF where a
// TGA has its colour-map type, 0 or 1; any other data that passes is read as a TGA, within the
// bounds, or refused.
//
// Usage:
//     DecodedPicture picture;
//     if (!decodeTga(pBytes, nSize, &picture, &sError)) ... sError says why
#ifndef DIZIDOR_APP_TGAREADER_H
#define DIZIDOR_APP_TGAREADER_H

#include "app/decodedpicture.h"

#include "rir2/rirstring.h"

#include <cstddef>
#include <cstdint>

// Whether the bytes start with a header of a TGA picture of the kinds decodeTga reads, whatever
// the size it claims.
bool hasTgaHeader(const uint8_t* pData, size_t nSize);

// Decodes the TGA bytes into *pResult. False, with the reason in *psError when given, for
// anything that is not a complete picture of the kinds above; *pResult is then unspecified.
bool decodeTga(const uint8_t* pData, size_t nSize, DecodedPicture* pResult, RIR::String* psError);

#endif
