/*
 * Undoes PNG row filtering. unfilterPngRow takes one filtered row, its filter type, the already
 * unfiltered row above (null for a first row) and the bytes per pixel, and writes the rebuilt
 * bytes to pOut. With SSE2, four-byte pixels and a row length that is a multiple of four, it uses
 * routines that carry one pixel in a register. Otherwise it uses bytewise scalar loops. Every
 * routine reads its left neighbours back from pOut, so bytes are written in order, and all sums
 * wrap modulo 256.
 */
#include "app/pngfilters.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// With p = a + b - c, pa is |p - a| = |b - c|, pb is |a - c| and pc is |a + b - 2c|; ties go to a,
// then b. Example: a=10, b=20, c=15 gives pa=5, pb=5, pc=0, so c (15) is chosen.
inline int paethPredictor(int a, int b, int c)
{
    const int pa = b > c ? b - c : c - b;
    const int pb = a > c ? a - c : c - a;
    const int nSum = a + b - 2 * c;
    const int pc = nSum < 0 ? -nSum : nSum;
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

void unfilterSub(const uint8_t* pIn, uint8_t* pOut, size_t nBytes, size_t nBpp)
{
    // The first pixel has no left neighbour and copies through; the i < nBytes bound covers rows
    // shorter than one pixel.
    for (size_t i = 0; i < nBpp && i < nBytes; ++i)
        pOut[i] = pIn[i];
    for (size_t i = nBpp; i < nBytes; ++i)
        pOut[i] = (uint8_t)(pIn[i] + pOut[i - nBpp]);
}

void unfilterUp(const uint8_t* pIn, const uint8_t* pPrior, uint8_t* pOut, size_t nBytes)
{
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= nBytes; i += 16)
        _mm_storeu_si128((__m128i*)(pOut + i),
                         _mm_add_epi8(_mm_loadu_si128((const __m128i*)(pIn + i)),
                                      _mm_loadu_si128((const __m128i*)(pPrior + i))));
#endif
    for (; i < nBytes; ++i)
        pOut[i] = (uint8_t)(pIn[i] + pPrior[i]);
}

void unfilterAverage(const uint8_t* pIn, const uint8_t* pPrior, uint8_t* pOut, size_t nBytes,
                     size_t nBpp)
{
    for (size_t i = 0; i < nBytes; ++i)
    {
        // Sums stay in int (at most 510), so the halving sees the full sum before the result wraps
        // to a byte.
        const int a = i >= nBpp ? pOut[i - nBpp] : 0;
        const int b = pPrior ? pPrior[i] : 0;
        pOut[i] = (uint8_t)(pIn[i] + ((a + b) >> 1));
    }
}

void unfilterPaeth(const uint8_t* pIn, const uint8_t* pPrior, uint8_t* pOut, size_t nBytes,
                   size_t nBpp)
{
    // For the first pixel, left and above-left are zero, so the predictor yields the byte above.
    // For filter 4, unfilterPngRow has already turned a null pPrior into Sub.
    for (size_t i = 0; i < nBpp && i < nBytes; ++i)
        pOut[i] = (uint8_t)(pIn[i] + pPrior[i]);
    for (size_t i = nBpp; i < nBytes; ++i)
        pOut[i] = (uint8_t)(pIn[i] + paethPredictor(pOut[i - nBpp], pPrior[i], pPrior[i - nBpp]));
}

#if defined(__SSE2__)

// Four-byte pixels, one at a time in the low lanes of a register; unaligned through memcpy.
inline __m128i loadPixel(const uint8_t* p)
{
    int32_t n;
    std::memcpy(&n, p, 4);
    return _mm_cvtsi32_si128(n);
}

inline void storePixel(uint8_t* p, __m128i v)
{
    const int32_t n = _mm_cvtsi128_si32(v);
    std::memcpy(p, &n, 4);
}

void unfilterSub4(const uint8_t* pIn, uint8_t* pOut, size_t nBytes)
{
    __m128i a = _mm_setzero_si128();
    // Each output pixel is the running bytewise sum of the input pixels so far; any bytes past the
    // last whole pixel are left unwritten, which is why the caller demands nBytes % 4 == 0.
    for (size_t i = 0; i + 4 <= nBytes; i += 4)
    {
        a = _mm_add_epi8(a, loadPixel(pIn + i));
        storePixel(pOut + i, a);
    }
}

void unfilterAverage4(const uint8_t* pIn, const uint8_t* pPrior, uint8_t* pOut, size_t nBytes)
{
    // _mm_avg_epu8 rounds up; for a=3, b=4 it gives 4, and subtracting the low bit of 3 xor 4 (1)
    // gives 3 = 7 >> 1.
    const __m128i ones = _mm_set1_epi8(1);
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i + 4 <= nBytes; i += 4)
    {
        const __m128i b = loadPixel(pPrior + i);
        // The rounded-up average less the bit it rounded: (a + b) >> 1.
        const __m128i avg =
            _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), ones));
        a = _mm_add_epi8(avg, loadPixel(pIn + i));
        storePixel(pOut + i, a);
    }
}

inline __m128i absolute16(__m128i v)
{
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

inline __m128i select16(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

void unfilterPaeth4(const uint8_t* pIn, const uint8_t* pPrior, uint8_t* pOut, size_t nBytes)
{
    // Left, above and above-left in 16-bit lanes, where the predictor's sums fit.
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;
    __m128i c = zero;
    for (size_t i = 0; i + 4 <= nBytes; i += 4)
    {
        // Bytes are widened to 16-bit lanes so differences from -255 to 255 and their sum (up to
        // ±510) do not wrap.
        const __m128i b = _mm_unpacklo_epi8(loadPixel(pPrior + i), zero);
        const __m128i nDiffA = _mm_sub_epi16(b, c); // p - a
        const __m128i nDiffB = _mm_sub_epi16(a, c); // p - b
        const __m128i pa = absolute16(nDiffA);
        const __m128i pb = absolute16(nDiffB);
        const __m128i pc = absolute16(_mm_add_epi16(nDiffA, nDiffB)); // p - c
        const __m128i nSmallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        // Equality with the smallest distance, tested a first and then b, keeps the scalar tie
        // order.
        const __m128i nPredicted =
            select16(_mm_cmpeq_epi16(pa, nSmallest), a,
                     select16(_mm_cmpeq_epi16(pb, nSmallest), b, c));
        // The predictor is already 0..255, so packing does not saturate; the byte add then wraps
        // like the scalar code.
        const __m128i d = _mm_add_epi8(_mm_packus_epi16(nPredicted, nPredicted), loadPixel(pIn + i));
        storePixel(pOut + i, d);
        // The decoded pixel becomes the next left neighbour and this pixel's above becomes the
        // next above-left.
        a = _mm_unpacklo_epi8(d, zero);
        c = b;
    }
}

#endif

} // namespace

void unfilterPngRow(int nFilter, const uint8_t* pIn, const uint8_t* pPrior, uint8_t* pOut,
                    size_t nBytes, size_t nBpp)
{
    // A first row has zeros above: "up" is no filter, Paeth predicts the byte to the left.
    if (!pPrior && nFilter == 2)
        nFilter = 0;
    if (!pPrior && nFilter == 4)
        nFilter = 1;
#if defined(__SSE2__)
    // The four-byte routines handle whole pixels only, so the row length must divide by four.
    const bool bFour = nBpp == 4 && nBytes % 4 == 0;
#else
    const bool bFour = false;
#endif
    switch (nFilter)
    {
    case 0:
        // An in-place call needs no copy.
        if (pOut != pIn)
            std::memcpy(pOut, pIn, nBytes);
        break;
    case 1:
#if defined(__SSE2__)
        if (bFour)
        {
            unfilterSub4(pIn, pOut, nBytes);
            break;
        }
#endif
        unfilterSub(pIn, pOut, nBytes, nBpp);
        break;
    case 2:
        unfilterUp(pIn, pPrior, pOut, nBytes);
        break;
    case 3:
#if defined(__SSE2__)
        // A first row with Average falls to the scalar routine, which treats the missing row above
        // as zeros.
        if (bFour && pPrior)
        {
            unfilterAverage4(pIn, pPrior, pOut, nBytes);
            break;
        }
#endif
        unfilterAverage(pIn, pPrior, pOut, nBytes, nBpp);
        break;
    default:
#if defined(__SSE2__)
        if (bFour)
        {
            unfilterPaeth4(pIn, pPrior, pOut, nBytes);
            break;
        }
#endif
        unfilterPaeth(pIn, pPrior, pOut, nBytes, nBpp);
        break;
    }
    (void)bFour;
}
