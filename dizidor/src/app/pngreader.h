// PngReader: reads PNG pictures, checking everything a damaged or cut file could get wrong, and
// decodes their pixels straight into rows the caller gives, in one of three layouts.
//
// open walks the whole file first: the signature, every chunk's length and check (CRC, ancillary
// chunks too), the header, the palette and transparency, the order of the chunks (the pixel data
// in one run, after the palette), up to the end chunk. A picture that is cut short or has a
// damaged chunk is refused there; damaged compressed data, or data that inflates to less or more
// than the picture needs, is refused by decode. Nothing is ever returned in part. Bytes after the
// end chunk are not looked at.
//
// The layout the picture holds (getStoredBytesPerPixel), which DecodedPicture keeps:
// - palette pictures keep their palette (1 byte per pixel, an index; indices past the palette
//   read as black); a palette whose transparency makes exactly one entry transparent and the
//   others opaque gives that entry as colour key, any other transparency expands the picture to
//   r g b a;
// - grey pictures become palette indices into a grey ramp; grey with transparency or alpha
//   becomes r g b a;
// - RGB pictures stay r g b, a transparent colour given as the colour key; RGBA stays r g b a;
// - 16-bit channels are cut to 8 bits (a transparent grey is compared at 16 bits first), 1-, 2-
//   and 4-bit pixels widened to bytes (grey scaled to 0..255), interlaced pictures put together.
//
// decode writes that layout (nBytesPerPixel = getStoredBytesPerPixel()), or r g b (3, for a
// picture stored with 1 or 3 bytes: palette and grey looked up, a colour key left as a colour),
// or r g b a (4, for any picture: palette looked up, alpha 255 where the picture has none and 0
// for its colour key), so that a picture lands in its final pixel format without a copy between.
// The compressed pixel data is inflated whole with libdeflate, the rows are unfiltered in place.
//
// Usage:
//     PngReader reader;
//     RIR::String sError;
//     if (!reader.open(pBytes, nSize, &sError)) ... sError says why
//     std::vector<uint8_t> ab((size_t)reader.getWidth() * reader.getHeight() * 4);
//     if (!reader.decode(ab.data(), reader.getWidth() * 4, 4, &sError)) ...
//
// The bytes given to open must stay until decode is done. One thread at a time per reader.
#ifndef DIZIDOR_APP_PNGREADER_H
#define DIZIDOR_APP_PNGREADER_H

#include "app/decodedpicture.h"

#include "rir2/rirstring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Pictures wider or higher than this, or of more pixels than MAX_PNG_PIXELS, are refused.
const int MAX_PNG_SIDE = 16384;
const int64_t MAX_PNG_PIXELS = (int64_t)1 << 25;

// The eight bytes every PNG file starts with.
bool hasPngSignature(const uint8_t* pData, size_t nSize);

class PngReader
{
public:
    PngReader();
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Checks the picture (see above) and reads its header, palette and transparency. False,
    // with the reason in *psError when given, for anything that is not a complete, undamaged PNG
    // picture within the size limits.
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
    // bytes apart, in the layout of nBytesPerPixel (see above). False, with the reason, for
    // damaged pixel data or a layout this picture cannot be given; the rows are then
    // unspecified.
    bool decode(uint8_t* pFirstRow, ptrdiff_t nPitch, int nBytesPerPixel, RIR::String* psError);

private:
    // The IHDR colour types.
    enum
    {
        COLOUR_GREY = 0,
        COLOUR_RGB = 2,
        COLOUR_PALETTE = 3,
        COLOUR_GREY_ALPHA = 4,
        COLOUR_RGBA = 6
    };

    bool fail(RIR::String* psError, const char* pszReason);
    // Reads one chunk of the walk in open; false (with the reason) when it is refused.
    bool readHeader(const uint8_t* pChunk, uint32_t nLength, RIR::String* psError);
    void readPalette(const uint8_t* pChunk, uint32_t nLength);
    void readTransparency(const uint8_t* pChunk, uint32_t nLength);
    // The stored layout, the palette table and the key from the chunks read.
    void chooseLayout();
    // The compressed pixel data in one piece (the IDAT chunks joined when there are several).
    const uint8_t* joinPixelData(size_t* pnSize);
    // Bits per pixel of the file's rows, and the bytes of a row nWidth pixels wide.
    int bitsPerPixel() const;
    size_t rowBytes(int nWidth) const;
    // Unfilters the nRows rows of nRowBytes each (each after its filter byte) at pRows in place.
    bool unfilter(uint8_t* pRows, int nRows, size_t nRowBytes, RIR::String* psError);
    // Writes one unfiltered row of nWidth pixels, pixel i going to pOut + i * nStep pixels, in
    // the layout of nBytesPerPixel.
    void convertRow(const uint8_t* pRow, int nWidth, uint8_t* pOut, int nStep,
                    int nBytesPerPixel);

    const uint8_t* m_pData;
    size_t m_nSize;
    int32_t m_nWidth;
    int32_t m_nHeight;
    int32_t m_nDepth;
    int32_t m_nColourType;
    bool m_bInterlaced;
    // The palette as read (r g b a per entry, alpha from the transparency), its entry count.
    uint8_t m_aPaletteRGBA[256 * 4];
    int32_t m_nPaletteEntries;
    int32_t m_nTransparentEntries; // palette entries the transparency gives an alpha
    bool m_bTransparency;
    uint16_t m_anTransparent[3]; // the transparent grey or r g b of a grey or RGB picture
    // Where the pixel data lies: the data of each IDAT chunk, in order.
    std::vector<std::pair<size_t, size_t>> m_lPixelChunks;

    int32_t m_nStoredBytes;
    bool m_bExpandPalette;
    std::vector<uint8_t> m_abPalette;
    bool m_bColorKey;
    int32_t m_nKeyIndex;
    uint8_t m_aKey[3];
};

// Decodes the PNG bytes into *pResult in the stored layout. False, with the reason in *psError
// when given, as PngReader refuses; *pResult is then unspecified.
bool decodePng(const uint8_t* pData, size_t nSize, DecodedPicture* pResult, RIR::String* psError);

#endif
