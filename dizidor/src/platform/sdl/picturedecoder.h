// decodePicture: the bytes of a picture resource as a new SDL surface.
//
// Only JPEG, PNG and TGA pictures are decoded, told apart by their bytes whatever their name:
// PNG pictures (by their signature) are read with libspng (app/pngreader.h) and TGA pictures
// (which have no signature: by a header of a kind the reader takes) with the engine's own reader
// (app/tgareader.h); both refuse damaged or cut data. JPEG pictures (by their signature) are
// checked to be complete and of few enough scans (app/jpegcheck.h) before SDL_image's JPEG reader
// decodes them, since it returns the part of a cut picture it had. Anything else (GIF, BMP, ...)
// is refused before any decoder sees it. All three refuse a picture past the bounds of
// app/decodedpicture.h before any surface is made for it.
//
// Surfaces: 1-byte pixels give an 8-bit palette surface; r g b a 32 bits with alpha mask
// 0xFF000000 and red in the lowest byte; r g b 24 bits, red in the lowest byte. A single
// transparent colour becomes the surface's colour key.
//
// A picture that its loader will convert to the video driver's formats (PictureTarget) is
// decoded straight into the format it is to have, when the PNG reader writes that format: a
// picture with alpha, or one a mask will give alpha, into the alpha format, another into the
// opaque format. Such a surface holds exactly what converting the decoded surface would give, so
// the loader's conversion finds nothing left to do. Colour-keyed pictures are never converted.
#ifndef DIZIDOR_PLATFORM_SDL_PICTUREDECODER_H
#define DIZIDOR_PLATFORM_SDL_PICTUREDECODER_H

#include "app/decodedpicture.h"
#include "app/pixelformat.h"

#include "rir2/rirstring.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

// The formats a converted picture is to have.
struct PictureTarget
{
    PixelFormat m_alphaFormat;
    PixelFormat m_opaqueFormat;
    // A mask will give the picture alpha: the alpha format whatever the picture holds.
    bool m_bMask;
};

// A new surface (the caller frees it) for the picture bytes, decoded as the format they show;
// null, with the reason in *psError, when the bytes are not a complete picture of those formats
// or SDL cannot hold it. The reason for another format is "not a JPG, PNG or TGA picture", or
// with bTga (the name says TGA) the TGA reader's. With a target, a PNG picture that is not
// colour-keyed lands in its target format where the reader writes it (see above); anything else
// comes as decoded.
SDL_Surface* decodePicture(const uint8_t* pData, size_t nSize, bool bTga, RIR::String* psError,
                           const PictureTarget* pTarget = nullptr);

// For a PNG picture that decodePicture with target would decode straight into one of target's
// formats (no colour key, no conversion after): a new 1 x 1 surface (the caller frees it) in the
// format, flags and image-wide alpha of the one decodePicture would make, and the picture's size
// in *pnWidth, *pnHeight, read from the picture's chunks without inflating its pixels. Null for
// any other picture, and for one PngReader::open refuses.
SDL_Surface* modelOfDecodedPicture(const uint8_t* pData, size_t nSize, const PictureTarget& target,
                                   int* pnWidth, int* pnHeight);

// A new surface holding a decoded picture; null, with SDL's reason in *psError, when SDL cannot
// make it.
SDL_Surface* surfaceFromPicture(const DecodedPicture& picture, RIR::String* psError);

#endif
