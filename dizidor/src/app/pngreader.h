// PngReader: reads PNG pictures with libspng and decodes their pixels, a row at a time, straight
// into rows the caller gives, in one of three layouts.
//
// open reads the header and the chunks before the pixel data (palette, transparency). It refuses,
// before any memory for pixels exists: a picture past the bounds of app/decodedpicture.h
// (PICTURE_MAX_SIDE a side, PICTURE_MAX_PIXELS in all); one whose bytes could not hold its
// pixels even at deflate's tightest (1032 to 1); a damaged chunk (every chunk's CRC is checked,
// ancillary chunks too); and a metadata chunk (text, colour profile, ...) that libspng would keep
// beyond PNG_MAX_CHUNK_BYTES, or beyond PNG_MAX_CHUNK_CACHE_BYTES all together. decode reads the
// pixel data and the chunks after it up to the end chunk, refusing damaged or cut data there.
// Nothing is ever returned in part. Bytes after the end chunk are not looked at.
//
// The layout the picture holds (getStoredBytesPerPixel), which DecodedPicture keeps:
// - 8-bit palette pictures keep their palette (1 byte per pixel, an index; indices past the
//   palette read as black) when their transparency makes exactly one entry transparent and the
//   others opaque (that entry is the colour key) or when they have none; 1-, 2- and 4-bit palette
//   pictures become r g b;
// - grey pictures of up to 8 bits become palette indices into a grey ramp (1-, 2- and 4-bit levels
//   spread over 0..255), 16-bit grey becomes r g b (the high byte);
// - RGB pictures stay r g b, an 8-bit one's transparent colour given as the colour key; RGBA stays
//   r g b a; 16-bit channels keep their high byte;
// - any other transparency (a palette with partial alpha, a 1-, 2- or 4-bit palette with any, a
//   transparent grey level, a 16-bit transparent colour) and grey with alpha become r g b a, the
//   transparent grey level or colour compared at the picture's own depth.
//
// decode writes that layout (nBytesPerPixel = getStoredBytesPerPixel()), or r g b (3, for a
// picture stored with 1 or 3 bytes: palette and grey looked up, a colour key left as a colour),
// or r g b a (4, for any picture: palette looked up, alpha 255 where the picture has none and 0
// for its colour key), so that a picture lands in its final pixel format without a copy between.
//
// Usage:
//     PngReader reader;
//     RIR::String sError;
//     if (!reader.open(pBytes, nSize, &sError)) ... sError says why
//     std::vector<uint8_t> ab((size_t)reader.getWidth() * reader.getHeight() * 4);
//     if (!reader.decode(ab.data(), reader.getWidth() * 4, 4, &sError)) ...
//
// The bytes given to open must stay until the last decode is done. One thread at a time per
// reader.
#ifndef DIZIDOR_APP_PNGREADER_H
#define DIZIDOR_APP_PNGREADER_H

#include "app/decodedpicture.h"

#include "rir2/rirstring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The metadata libspng keeps while reading (text, colour profiles, Exif): one chunk, inflated,
// and all of a picture's together. Ours have none; what picture tools add (comments, a colour
// profile of a few KiB) fits many times over.
const size_t PNG_MAX_CHUNK_BYTES = (size_t)64 << 10;
const size_t PNG_MAX_CHUNK_CACHE_BYTES = (size_t)256 << 10;

struct spng_ctx;

class PngReader
{
public:
    PngReader();
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Reads the header and the chunks before the pixel data (see above). False, with the reason
    // in *psError when given, for a picture refused there.
    bool open(const uint8_t* pData, size_t nSize, RIR::String* psError);

    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    // 1, 3 or 4: the layout the picture holds (see above).
    int getStoredBytesPerPixel() const { return m_nStoredBytes; }
    // r g b of every palette entry for a 1-byte layout (256 grey steps for a grey picture);
    // empty otherwise.
    const std::vector<uint8_t>& getPalette() const { return m_abPalette; }
    // The colour key of the stored layout: a palette index, or an r g b colour.
    bool hasColorKey() const { return m_bColorKey; }
    int getKeyIndex() const { return m_nKeyIndex; }
    const uint8_t* getKeyColor() const { return m_aKey; }

    // Decodes the pixels of an opened picture into getHeight() rows from pFirstRow, nPitch
    // bytes apart, in the layout of nBytesPerPixel (see above); nothing is written beyond each
    // row's getWidth() pixels. May be called again, for the same or another layout. False, with
    // the reason, for damaged pixel data, a damaged chunk after it, or a layout this picture
    // cannot be given; the rows are then unspecified.
    bool decode(uint8_t* pFirstRow, ptrdiff_t nPitch, int nBytesPerPixel, RIR::String* psError);

private:
    // A new libspng context over the picture's bytes, with the limits and checks above, that has
    // read the chunks before the pixel data and checked the size; false with the reason.
    bool startReading(RIR::String* psError);
    void closeContext();
    // The stored layout, the palette table and the key from the chunks read.
    // pAlpha: the alpha of the first nAlphaEntries palette entries; pKey: the transparent r g b.
    void chooseLayout(const uint8_t* pPaletteRGB, int nPaletteEntries, const uint8_t* pAlpha,
                      int nAlphaEntries, const uint16_t* pKey);

    const uint8_t* m_pData;
    size_t m_nSize;
    spng_ctx* m_pContext;
    bool m_bContextUsed; // its pixels were decoded (or tried): a further decode needs a new one
    int32_t m_nWidth;
    int32_t m_nHeight;
    int32_t m_nDepth;
    int32_t m_nColourType;
    bool m_bTransparency;

    int32_t m_nStoredBytes;
    std::vector<uint8_t> m_abPalette;
    bool m_bColorKey;
    int32_t m_nKeyIndex;
    uint8_t m_aKey[3];
};

// Decodes the PNG bytes into *pResult in the stored layout. False, with the reason in *psError
// when given, as PngReader refuses; *pResult is then unspecified.
bool decodePng(const uint8_t* pData, size_t nSize, DecodedPicture* pResult, RIR::String* psError);

#endif
