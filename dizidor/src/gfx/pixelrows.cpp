#include "gfx/pixelrows.h"

#include <cstring>

namespace
{

// The byte of a pixel of nBytes bytes that holds the mask's channel, for a mask of one whole
// byte; -1 otherwise.
int byteOfMask(uint32_t nMask, int nBytes)
{
    for (int nByte = 0; nByte < nBytes; ++nByte)
    {
        if (nMask == (0xFFu << (8 * nByte)))
        {
            // Pixels are read as numbers in the machine's byte order.
            return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? nByte : nBytes - 1 - nByte;
        }
    }
    return -1;
}

} // namespace

bool layoutPixelRows(const PixelFormat& format, int nBytesPerPixel, PixelRows* pRows)
{
    if ((nBytesPerPixel != 3 && nBytesPerPixel != 4) ||
        format.m_nBitsPerPixel != (uint32_t)(8 * nBytesPerPixel))
        return false;
    const int nRed = byteOfMask(format.m_nRedMask, nBytesPerPixel);
    const int nGreen = byteOfMask(format.m_nGreenMask, nBytesPerPixel);
    const int nBlue = byteOfMask(format.m_nBlueMask, nBytesPerPixel);
    const int nAlpha = format.m_nAlphaMask ? byteOfMask(format.m_nAlphaMask, nBytesPerPixel) : -1;
    if (nRed < 0 || nGreen < 0 || nBlue < 0 || (format.m_nAlphaMask && nAlpha < 0) ||
        nRed == nGreen || nRed == nBlue || nGreen == nBlue || nAlpha == nRed ||
        nAlpha == nGreen || nAlpha == nBlue)
        return false;
    pRows->nBytesPerPixel = nBytesPerPixel;
    pRows->nRed = nRed;
    pRows->nGreen = nGreen;
    pRows->nBlue = nBlue;
    pRows->nAlpha = nAlpha;
    return true;
}

void remapRowChannels(const PixelRows& rows, int nWidth, int nHeight, int nR, int nG, int nB)
{
    const int anOffset[3] = {rows.nRed, rows.nGreen, rows.nBlue};
    const int nFromR = anOffset[nR];
    const int nFromG = anOffset[nG];
    const int nFromB = anOffset[nB];
    const int nStep = rows.nBytesPerPixel;
    for (int y = 0; y < nHeight; ++y)
    {
        uint8_t* p = rows.row(y);
        for (int x = 0; x < nWidth; ++x, p += nStep)
        {
            const uint8_t r = p[nFromR];
            const uint8_t g = p[nFromG];
            const uint8_t b = p[nFromB];
            p[rows.nRed] = r;
            p[rows.nGreen] = g;
            p[rows.nBlue] = b;
        }
    }
}

void paintRowColor(const PixelRows& rows, int nWidth, int nHeight, uint8_t r, uint8_t g, uint8_t b)
{
    if (rows.nBytesPerPixel == 4)
    {
        // Four bytes a pixel: one read and one write each, through the colour's bytes and a mask
        // of the bytes that stay (alpha, or the unused byte), as numbers in the machine's order.
        uint8_t abColor[4] = {};
        uint8_t abKeep[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        abColor[rows.nRed] = r;
        abColor[rows.nGreen] = g;
        abColor[rows.nBlue] = b;
        abKeep[rows.nRed] = abKeep[rows.nGreen] = abKeep[rows.nBlue] = 0;
        uint32_t nColor = 0;
        uint32_t nKeep = 0;
        std::memcpy(&nColor, abColor, sizeof(nColor));
        std::memcpy(&nKeep, abKeep, sizeof(nKeep));
        for (int y = 0; y < nHeight; ++y)
        {
            uint8_t* p = rows.row(y);
            for (int x = 0; x < nWidth; ++x, p += 4)
            {
                uint32_t nPixel = 0;
                std::memcpy(&nPixel, p, sizeof(nPixel));
                nPixel = (nPixel & nKeep) | nColor;
                std::memcpy(p, &nPixel, sizeof(nPixel));
            }
        }
        return;
    }
    for (int y = 0; y < nHeight; ++y)
    {
        uint8_t* p = rows.row(y);
        for (int x = 0; x < nWidth; ++x, p += rows.nBytesPerPixel)
        {
            p[rows.nRed] = r;
            p[rows.nGreen] = g;
            p[rows.nBlue] = b;
        }
    }
}
