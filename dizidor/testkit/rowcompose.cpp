#include "testkit/rowcompose.h"

#include "gfx/pixelblend.h"

#include <cstring>

namespace
{

// Where a layout's channels lie in a pixel read as a number in the machine's byte order.
struct Shifts
{
    int r;
    int g;
    int b;
    int a; // -1 without alpha
    // The bits no channel holds (an unused fourth byte), kept as they are.
    uint32_t nKeep;
};

int shiftOf(int nByte)
{
    return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 8 * nByte : 8 * (3 - nByte);
}

Shifts shiftsOf(const PixelRows& rows)
{
    Shifts s;
    s.r = shiftOf(rows.nRed);
    s.g = shiftOf(rows.nGreen);
    s.b = shiftOf(rows.nBlue);
    s.a = rows.nAlpha >= 0 ? shiftOf(rows.nAlpha) : -1;
    s.nKeep = ~((0xFFu << s.r) | (0xFFu << s.g) | (0xFFu << s.b) | (s.a >= 0 ? 0xFFu << s.a : 0));
    return s;
}

// The helpers of the loop run several times a pixel: always inlined. A pixel of three bytes is
// read into the first three bytes of a number, so its channels lie where shiftOf puts them.
template <int BYTES> inline __attribute__((always_inline)) uint32_t loadPixel(const uint8_t* p)
{
    uint32_t n = 0;
    std::memcpy(&n, p, BYTES);
    return n;
}

template <int BYTES> inline __attribute__((always_inline)) void storePixel(uint8_t* p, uint32_t n)
{
    std::memcpy(p, &n, BYTES);
}

inline __attribute__((always_inline)) uint8_t channel(uint32_t nPixel, int nShift)
{
    return (uint8_t)(nPixel >> nShift);
}

// The pixel n of the destination given the colour c, its unused bits kept.
inline __attribute__((always_inline)) uint32_t withColor(uint32_t n, const Shifts& to, uint8_t r,
                                                         uint8_t g, uint8_t b, uint8_t a)
{
    return (n & to.nKeep) | ((uint32_t)r << to.r) | ((uint32_t)g << to.g) | ((uint32_t)b << to.b) |
           (to.a >= 0 ? (uint32_t)a << to.a : 0);
}

// The layouts come by value: copies of their own, which the pixel writes cannot change, so that
// they are not read again after every pixel.
// The loop runs for every pixel of every picture a test draws, so AddressSanitizer's check of
// each pixel's load and store is left out of it: the caller (MemImage::composeRows) has checked
// both rectangles against their pictures' stores.
template <int FROM_BYTES, int TO_BYTES>
__attribute__((no_sanitize("address"))) void
composeLayouts(const uint8_t* pFrom, uint8_t* pTo, int nCount, const Shifts from, const Shifts to)
{
    // A source without alpha is opaque: every pixel is copied.
    const bool bFromAlpha = from.a >= 0;
    const uint32_t nAlphaBits = bFromAlpha ? 0xFFu << from.a : 0;
    // Every byte a channel of one layout on both sides: an opaque source pixel, or one over a
    // clear destination, is copied as it is.
    const bool bSameLayout = FROM_BYTES == TO_BYTES && (bFromAlpha || FROM_BYTES == 3) &&
                             from.r == to.r && from.g == to.g && from.b == to.b && from.a == to.a;
    int i = 0;
    while (i < nCount)
    {
        // A rendered text is mostly clear pixels, which change nothing: four at a time.
        if (bFromAlpha && i + 4 <= nCount)
        {
            const uint32_t nAny = loadPixel<FROM_BYTES>(pFrom) |
                                  loadPixel<FROM_BYTES>(pFrom + FROM_BYTES) |
                                  loadPixel<FROM_BYTES>(pFrom + 2 * FROM_BYTES) |
                                  loadPixel<FROM_BYTES>(pFrom + 3 * FROM_BYTES);
            if ((nAny & nAlphaBits) == 0)
            {
                i += 4;
                pFrom += 4 * FROM_BYTES;
                pTo += 4 * TO_BYTES;
                continue;
            }
        }
        // Then the next four (or the rest) one by one.
        const int nEnd = nCount - i < 4 ? nCount : i + 4;
        for (; i < nEnd; ++i, pFrom += FROM_BYTES, pTo += TO_BYTES)
        {
            const uint32_t nSrc = loadPixel<FROM_BYTES>(pFrom);
            const uint8_t nAlpha = bFromAlpha ? channel(nSrc, from.a) : (uint8_t)255;
            if (nAlpha == 0)
                continue;
            const uint32_t nDest = loadPixel<TO_BYTES>(pTo);
            const uint8_t nDestAlpha = to.a >= 0 ? channel(nDest, to.a) : (uint8_t)255;
            // An opaque source, or a clear destination, leaves the source's own pixel: the blend
            // gives exactly that, without the arithmetic.
            if (nAlpha == 255 || nDestAlpha == 0)
            {
                storePixel<TO_BYTES>(pTo, bSameLayout ? nSrc
                                                      : withColor(nDest, to, channel(nSrc, from.r),
                                                                  channel(nSrc, from.g),
                                                                  channel(nSrc, from.b), nAlpha));
                continue;
            }
            uint8_t aMixed[4];
            blendChannels(channel(nDest, to.r), channel(nDest, to.g), channel(nDest, to.b),
                          nDestAlpha, channel(nSrc, from.r), channel(nSrc, from.g),
                          channel(nSrc, from.b), nAlpha, aMixed);
            storePixel<TO_BYTES>(pTo,
                                 withColor(nDest, to, aMixed[0], aMixed[1], aMixed[2], aMixed[3]));
        }
    }
}

// composeLayouts for a source of one colour whose alpha is a byte of coverage a pixel; the same
// checks are left out for the same reason (the caller, MemImage::composeCoverage, has checked the
// rectangles).
template <int TO_BYTES>
__attribute__((no_sanitize("address"))) void
composeCoverageLayout(const uint8_t* pCoverage, uint8_t* pTo, int nCount, const Color color,
                      const Shifts to)
{
    int i = 0;
    while (i < nCount)
    {
        if (i + 8 <= nCount)
        {
            uint64_t nEight = 0;
            std::memcpy(&nEight, pCoverage, sizeof(nEight));
            if (nEight == 0)
            {
                i += 8;
                pCoverage += 8;
                pTo += 8 * TO_BYTES;
                continue;
            }
        }
        const int nEnd = nCount - i < 8 ? nCount : i + 8;
        for (; i < nEnd; ++i, ++pCoverage, pTo += TO_BYTES)
        {
            const uint8_t nAlpha = *pCoverage;
            if (nAlpha == 0)
                continue;
            const uint32_t nDest = loadPixel<TO_BYTES>(pTo);
            const uint8_t nDestAlpha = to.a >= 0 ? channel(nDest, to.a) : (uint8_t)255;
            if (nAlpha == 255 || nDestAlpha == 0)
            {
                storePixel<TO_BYTES>(pTo, withColor(nDest, to, color.r, color.g, color.b, nAlpha));
                continue;
            }
            uint8_t aMixed[4];
            blendChannels(channel(nDest, to.r), channel(nDest, to.g), channel(nDest, to.b),
                          nDestAlpha, color.r, color.g, color.b, nAlpha, aMixed);
            storePixel<TO_BYTES>(pTo,
                                 withColor(nDest, to, aMixed[0], aMixed[1], aMixed[2], aMixed[3]));
        }
    }
}

} // namespace

void composeCoverageRow(const uint8_t* pCoverage, uint8_t* pTo, int nCount, const Color& color,
                        const PixelRows& to)
{
    const Shifts toShifts = shiftsOf(to);
    if (to.nBytesPerPixel == 4)
        composeCoverageLayout<4>(pCoverage, pTo, nCount, color, toShifts);
    else
        composeCoverageLayout<3>(pCoverage, pTo, nCount, color, toShifts);
}

void composeRow(const uint8_t* pFrom, uint8_t* pTo, int nCount, const PixelRows& from,
                const PixelRows& to)
{
    const Shifts fromShifts = shiftsOf(from);
    const Shifts toShifts = shiftsOf(to);
    if (from.nBytesPerPixel == 4)
    {
        if (to.nBytesPerPixel == 4)
            composeLayouts<4, 4>(pFrom, pTo, nCount, fromShifts, toShifts);
        else
            composeLayouts<4, 3>(pFrom, pTo, nCount, fromShifts, toShifts);
    }
    else if (to.nBytesPerPixel == 4)
        composeLayouts<3, 4>(pFrom, pTo, nCount, fromShifts, toShifts);
    else
        composeLayouts<3, 3>(pFrom, pTo, nCount, fromShifts, toShifts);
}
