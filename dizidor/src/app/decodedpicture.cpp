/*
 * Checks a picture's claimed size against the reading bounds and turns decoded pixels into r g b a
 * bytes. isPictureSizeAllowed is meant to run on header values before any pixel memory is taken.
 * toRGBA reads m_abPixels by m_nBytesPerPixel, looks 1-byte pixels up in m_abPalette and makes
 * pixels matching the colour key transparent.
 */
#include "app/decodedpicture.h"

#include "rir2/calltrace.h"

#include <cstring>

bool isPictureSizeAllowed(uint64_t nWidth, uint64_t nHeight, RIR::String* psError)
{
    RIR_TRACE("isPictureSizeAllowed");
    // Each side is bounded before the product is taken, so it cannot overflow.
    if (nWidth <= PICTURE_MAX_SIDE && nHeight <= PICTURE_MAX_SIDE &&
        nWidth * nHeight <= PICTURE_MAX_PIXELS)
        return true;
    // Reached only on refusal; a null psError just gets the false answer.
    if (psError)
        *psError = RIR::String::format(
            "the picture is too large: %llu x %llu pixels, more than %u a side or %llu in all",
            (unsigned long long)nWidth, (unsigned long long)nHeight, (unsigned)PICTURE_MAX_SIDE,
            (unsigned long long)PICTURE_MAX_PIXELS);
    return false;
}

std::vector<uint8_t> DecodedPicture::toRGBA() const
{
    RIR_TRACE("DecodedPicture::toRGBA");
    // Widened to size_t before multiplying, so the product of two int32_t sides cannot overflow in
    // int.
    const size_t nPixels = (size_t)m_nWidth * (size_t)m_nHeight;
    // Zero-filled, so a palette miss below leaves r g b at 0, which is black.
    std::vector<uint8_t> abRGBA(nPixels * 4, 0);
    const size_t nPaletteSize = m_abPalette.size() / 3;
    for (size_t n = 0; n < nPixels; ++n)
    {
        uint8_t* q = &abRGBA[n * 4];
        if (m_nBytesPerPixel == 1)
        {
            // With a palette of 4 entries (12 bytes), index 5 fails the test below and stays
            // black, opaque unless 5 is the key index.
            const size_t nIndex = m_abPixels[n];
            // An index past the palette reads as black, as the decoders leave it.
            if (nIndex < nPaletteSize)
                std::memcpy(q, &m_abPalette[nIndex * 3], 3);
            q[3] = (m_bColorKey && (int)nIndex == m_nKeyIndex) ? 0 : 255;
        }
        else if (m_nBytesPerPixel == 3)
        {
            const uint8_t* p = &m_abPixels[n * 3];
            std::memcpy(q, p, 3);
            q[3] = (m_bColorKey && std::memcmp(p, m_aKey, 3) == 0) ? 0 : 255;
        }
        else
        {
            // r g b a pixels are copied as they are; the colour key plays no part here.
            std::memcpy(q, &m_abPixels[n * 4], 4);
        }
    }
    return abRGBA;
}
