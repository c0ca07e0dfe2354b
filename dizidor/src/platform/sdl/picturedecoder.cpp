#include "platform/sdl/picturedecoder.h"

#include "app/jpegcheck.h"
#include "app/pngreader.h"
#include "app/tgareader.h"

#include "rir2/calltrace.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// A PNG picture's first four bytes. Such data always goes to our reader, which refuses a damaged
// signature.
bool looksLikePng(const uint8_t* pData, size_t nSize)
{
    return nSize >= 4 && pData[0] == 0x89 && pData[1] == 'P' && pData[2] == 'N' && pData[3] == 'G';
}

bool fail(RIR::String* psError, const RIR::String& sReason)
{
    if (psError)
        *psError = sReason;
    return false;
}

// The format of the decoders' pixels of nBytes bytes (1, 3 or 4): r g b [a] in memory; no masks
// for palette indices.
PixelFormat decodedFormat(int nBytes)
{
    if (nBytes <= 1)
        return PixelFormat(8, 0, 0, 0, 0);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    return PixelFormat((uint32_t)nBytes * 8, nBytes == 4 ? 0xFF000000u : 0, 0x000000FFu,
                       0x0000FF00u, 0x00FF0000u);
#else
    const int nShift = nBytes == 4 ? 0 : 8;
    return PixelFormat((uint32_t)nBytes * 8, nBytes == 4 ? 0x000000FFu : 0, 0xFF000000u >> nShift,
                       0x00FF0000u >> nShift, 0x0000FF00u >> nShift);
#endif
}

// A new zero-filled software surface for decoded pixels of nBytes bytes; with SDL_SRCALPHA for
// one in the driver's alpha format (bDisplayAlpha), as a conversion to it makes.
SDL_Surface* createDecodedSurface(int nWidth, int nHeight, int nBytes, bool bDisplayAlpha,
                                  RIR::String* psError)
{
    const PixelFormat format = decodedFormat(nBytes);
    const Uint32 nFlags = SDL_SWSURFACE | (bDisplayAlpha ? (Uint32)SDL_SRCALPHA : 0u);
    SDL_Surface* pSurface = SDL_CreateRGBSurface(
        nFlags, nWidth, nHeight, (int)format.m_nBitsPerPixel, format.m_nRedMask,
        format.m_nGreenMask, format.m_nBlueMask, format.m_nAlphaMask);
    if (!pSurface)
        fail(psError, SDL_GetError());
    return pSurface;
}

// The palette of a 1-byte surface (indices past it read as black) and the colour key.
void applyPaletteAndKey(SDL_Surface* pSurface, const std::vector<uint8_t>& abPalette,
                        bool bColorKey, int nKeyIndex, const uint8_t* pKey)
{
    if (pSurface->format->BytesPerPixel == 1 && pSurface->format->palette)
    {
        SDL_Color aColours[256];
        const int nColours = (int)std::min<size_t>(abPalette.size() / 3, 256);
        for (int i = 0; i < nColours; ++i)
        {
            aColours[i].r = abPalette[(size_t)i * 3];
            aColours[i].g = abPalette[(size_t)i * 3 + 1];
            aColours[i].b = abPalette[(size_t)i * 3 + 2];
            aColours[i].unused = 0;
        }
        for (int i = nColours; i < 256; ++i)
            aColours[i] = SDL_Color{0, 0, 0, 0};
        SDL_SetColors(pSurface, aColours, 0, 256);
    }
    if (bColorKey)
    {
        const Uint32 nKey = pSurface->format->BytesPerPixel == 1
                                ? (Uint32)nKeyIndex
                                : SDL_MapRGB(pSurface->format, pKey[0], pKey[1], pKey[2]);
        SDL_SetColorKey(pSurface, SDL_SRCCOLORKEY, nKey);
    }
}

// How an opened PNG picture is decoded for pTarget: into the target format when it has one the
// reader writes (*pbDisplayAlpha: the alpha one), else as stored (nBytes of the stored layout).
void choosePngLayout(const PngReader& reader, const PictureTarget* pTarget, int* pnBytes,
                     bool* pbDisplayAlpha)
{
    *pnBytes = reader.getStoredBytesPerPixel();
    *pbDisplayAlpha = false;
    if (pTarget && !reader.hasColorKey())
    {
        const bool bAlpha = *pnBytes == 4 || pTarget->m_bMask;
        const PixelFormat& wanted = bAlpha ? pTarget->m_alphaFormat : pTarget->m_opaqueFormat;
        if (wanted == decodedFormat(bAlpha ? 4 : 3))
        {
            *pnBytes = bAlpha ? 4 : 3;
            *pbDisplayAlpha = bAlpha;
        }
    }
}

// The palette, key and image-wide alpha of a surface made for an opened PNG picture in the
// layout of nBytes.
void finishPngSurface(SDL_Surface* pSurface, const PngReader& reader, int nBytes,
                      bool bDisplayAlpha)
{
    if (nBytes == reader.getStoredBytesPerPixel())
        applyPaletteAndKey(pSurface, reader.getPalette(), reader.hasColorKey(),
                           reader.getKeyIndex(), reader.getKeyColor());
    // SDL's conversion of a surface with an alpha channel into the alpha format leaves the
    // image-wide alpha at 0 (blending stays on; SDL draws such surfaces by their channel): the
    // surface made here holds the same.
    if (bDisplayAlpha && reader.getStoredBytesPerPixel() == 4)
        SDL_SetAlpha(pSurface, SDL_SRCALPHA, 0);
}

// A PNG picture decoded straight into its surface: into the target format when it has one the
// reader writes, else as stored.
SDL_Surface* decodePngSurface(const uint8_t* pData, size_t nSize, const PictureTarget* pTarget,
                              RIR::String* psError)
{
    RIR_TRACE("decodePngSurface");
    PngReader reader;
    if (!reader.open(pData, nSize, psError))
        return nullptr;
    int nBytes = 0;
    bool bDisplayAlpha = false;
    choosePngLayout(reader, pTarget, &nBytes, &bDisplayAlpha);
    SDL_Surface* pSurface =
        createDecodedSurface(reader.getWidth(), reader.getHeight(), nBytes, bDisplayAlpha, psError);
    if (!pSurface)
        return nullptr;
    RIR_TRACE_LINE();
    if (!reader.decode((uint8_t*)pSurface->pixels, pSurface->pitch, nBytes, psError))
    {
        SDL_FreeSurface(pSurface);
        return nullptr;
    }
    finishPngSurface(pSurface, reader, nBytes, bDisplayAlpha);
    return pSurface;
}

} // namespace

SDL_Surface* surfaceFromPicture(const DecodedPicture& picture, RIR::String* psError)
{
    RIR_TRACE("surfaceFromPicture");
    const int nBytes = picture.m_nBytesPerPixel;
    SDL_Surface* pSurface =
        createDecodedSurface(picture.m_nWidth, picture.m_nHeight, nBytes, false, psError);
    if (!pSurface)
        return nullptr;
    const size_t nRowBytes = (size_t)picture.m_nWidth * (size_t)nBytes;
    for (int y = 0; y < picture.m_nHeight; ++y)
        std::memcpy((Uint8*)pSurface->pixels + (size_t)y * pSurface->pitch,
                    picture.m_abPixels.data() + (size_t)y * nRowBytes, nRowBytes);
    applyPaletteAndKey(pSurface, picture.m_abPalette, picture.m_bColorKey, picture.m_nKeyIndex,
                       picture.m_aKey);
    return pSurface;
}

SDL_Surface* modelOfDecodedPicture(const uint8_t* pData, size_t nSize, const PictureTarget& target,
                                   int* pnWidth, int* pnHeight)
{
    RIR_TRACE("modelOfDecodedPicture");
    if (!looksLikePng(pData, nSize))
        return nullptr;
    PngReader reader;
    if (!reader.open(pData, nSize, nullptr))
        return nullptr;
    int nBytes = 0;
    bool bDisplayAlpha = false;
    choosePngLayout(reader, &target, &nBytes, &bDisplayAlpha);
    // Only a picture that lands in a target format as it is decoded: anything else is converted
    // after decoding, which needs the pixels.
    if (reader.hasColorKey() || nBytes == 1)
        return nullptr;
    const bool bAlpha = nBytes == 4;
    if (decodedFormat(nBytes) != (bAlpha ? target.m_alphaFormat : target.m_opaqueFormat))
        return nullptr;
    SDL_Surface* pModel = createDecodedSurface(1, 1, nBytes, bDisplayAlpha, nullptr);
    if (!pModel)
        return nullptr;
    finishPngSurface(pModel, reader, nBytes, bDisplayAlpha);
    *pnWidth = reader.getWidth();
    *pnHeight = reader.getHeight();
    return pModel;
}

SDL_Surface* decodePicture(const uint8_t* pData, size_t nSize, bool bTga, RIR::String* psError,
                           const PictureTarget* pTarget)
{
    RIR_TRACE("decodePicture");
    // The bytes tell the format: PNG and JPEG by their signatures, TGA by its header, whose
    // colour-map type (0 or 1) stands where those signatures have 'P' and 0xD8. Data named as
    // TGA that is none of them goes to the TGA reader, which says what is wrong with it.
    if (looksLikePng(pData, nSize))
        return decodePngSurface(pData, nSize, pTarget, psError);
    if (hasTgaHeader(pData, nSize) || (bTga && !hasJpegSignature(pData, nSize)))
    {
        DecodedPicture picture;
        RIR_TRACE_LINE();
        return decodeTga(pData, nSize, &picture, psError) ? surfaceFromPicture(picture, psError)
                                                          : nullptr;
    }
    // Any other format (GIF, BMP, ...) is refused before a decoder sees it: SDL_image would
    // decode it whole, whatever size it claims.
    if (!hasJpegSignature(pData, nSize))
    {
        fail(psError, "not a JPG, PNG or TGA picture");
        return nullptr;
    }
    if (!isDecodableJpeg(pData, nSize, psError))
        return nullptr;

    SDL_RWops* pRW = SDL_RWFromConstMem(pData, (int)nSize);
    if (!pRW)
    {
        fail(psError, SDL_GetError());
        return nullptr;
    }
    RIR_TRACE_LINE();
    // SDL_image's JPEG reader only: the bytes were checked as a JPEG.
    SDL_Surface* pLoaded = IMG_LoadJPG_RW(pRW);
    SDL_FreeRW(pRW);
    if (!pLoaded)
        fail(psError, SDL_GetError());
    return pLoaded;
}
