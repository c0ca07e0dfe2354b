#include "app/tgareader.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <cstring>

namespace
{

const size_t HEADER_SIZE = 18;
// Image descriptor bits: columns stored right to left, rows stored top-down.
const uint8_t RIGHT_TO_LEFT = 0x10;
const uint8_t TOP_DOWN = 0x20;

unsigned getLittleEndian16(const uint8_t* p)
{
    return (unsigned)p[0] | ((unsigned)p[1] << 8);
}

bool fail(RIR::String* psError, const RIR::String& sReason)
{
    if (psError)
        *psError = sReason;
    return false;
}

// One stored colour of 2, 3 or 4 bytes (b g r a order, 5-5-5 in 16 bits) as r g b a.
void readColour(const uint8_t* p, int nBytes, uint8_t* pRGBA)
{
    if (nBytes == 2)
    {
        const unsigned n = getLittleEndian16(p);
        const unsigned aChannels[3] = {(n >> 10) & 31, (n >> 5) & 31, n & 31};
        for (int i = 0; i < 3; ++i)
            pRGBA[i] = (uint8_t)((aChannels[i] << 3) | (aChannels[i] >> 2));
        pRGBA[3] = 255;
        return;
    }
    pRGBA[0] = p[2];
    pRGBA[1] = p[1];
    pRGBA[2] = p[0];
    pRGBA[3] = nBytes == 4 ? p[3] : 255;
}

// The fields of a TGA header and the layout they give.
struct TgaHeader
{
    size_t m_nIdLength;
    int m_nMapType;
    int m_nType;
    unsigned m_nMapFirst;
    unsigned m_nMapLength;
    int m_nMapDepth;
    int m_nWidth;
    int m_nHeight;
    uint8_t m_nDescriptor;
    int m_nKind; // 1 colour-mapped, 2 true colour, 3 grey
    bool m_bRunLength;
    int m_nPixelBytes; // stored bytes per pixel
    int m_nOutBytes;   // decoded bytes per pixel
};

// Reads the header of a picture of the kinds decodeTga takes. False, with the reason, for one
// cut short or of another kind. Its size is not bounded here.
bool readHeader(const uint8_t* pData, size_t nSize, TgaHeader* pHeader, RIR::String* psError)
{
    if (!pData || nSize < HEADER_SIZE)
        return fail(psError, "the TGA header is cut short");
    TgaHeader& h = *pHeader;
    h.m_nIdLength = pData[0];
    h.m_nMapType = pData[1];
    h.m_nType = pData[2];
    h.m_nMapFirst = getLittleEndian16(pData + 3);
    h.m_nMapLength = getLittleEndian16(pData + 5);
    h.m_nMapDepth = pData[7];
    h.m_nWidth = (int)getLittleEndian16(pData + 12);
    h.m_nHeight = (int)getLittleEndian16(pData + 14);
    const int nDepth = pData[16];
    h.m_nDescriptor = pData[17];

    h.m_nKind = h.m_nType & ~8;
    h.m_bRunLength = (h.m_nType & 8) != 0;
    if ((h.m_nKind != 1 && h.m_nKind != 2 && h.m_nKind != 3) || (h.m_nType & ~11) != 0 ||
        h.m_nMapType > 1)
        return fail(psError, RIR::String::format("unsupported TGA type %d", h.m_nType));
    if (h.m_nWidth == 0 || h.m_nHeight == 0)
        return fail(psError, "the TGA picture is empty");
    // The colour map: present (type 1) for colour-mapped pictures, skipped for the others.
    if (h.m_nMapType == 1 && h.m_nMapDepth != 15 && h.m_nMapDepth != 16 && h.m_nMapDepth != 24 &&
        h.m_nMapDepth != 32)
        return fail(psError,
                    RIR::String::format("unsupported TGA colour map depth %d", h.m_nMapDepth));

    if (h.m_nKind == 1 && h.m_nMapType == 1 && nDepth == 8)
    {
        h.m_nPixelBytes = 1;
        h.m_nOutBytes = h.m_nMapDepth == 32 ? 4 : 3;
    }
    else if (h.m_nKind == 2 && (nDepth == 15 || nDepth == 16 || nDepth == 24 || nDepth == 32))
    {
        h.m_nPixelBytes = (nDepth + 7) / 8;
        h.m_nOutBytes = nDepth == 32 ? 4 : 3;
    }
    else if (h.m_nKind == 3 && nDepth == 8)
    {
        h.m_nPixelBytes = 1;
        h.m_nOutBytes = 1;
    }
    else
        return fail(psError, RIR::String::format("unsupported TGA layout: type %d, %d bits",
                                                 h.m_nType, nDepth));
    return true;
}

} // namespace

bool hasTgaHeader(const uint8_t* pData, size_t nSize)
{
    TgaHeader header;
    return readHeader(pData, nSize, &header, nullptr);
}

bool decodeTga(const uint8_t* pData, size_t nSize, DecodedPicture* pResult, RIR::String* psError)
{
    RIR_TRACE("decodeTga");
    RIR_ASSERT(pResult);
    TgaHeader h;
    if (!readHeader(pData, nSize, &h, psError))
        return false;
    if (!isPictureSizeAllowed((uint64_t)h.m_nWidth, (uint64_t)h.m_nHeight, psError))
        return false;

    size_t nAt = HEADER_SIZE + h.m_nIdLength;
    const int nMapBytes = (h.m_nMapDepth + 7) / 8;
    const uint8_t* pMap = nullptr;
    if (h.m_nMapType == 1)
    {
        pMap = pData + nAt;
        nAt += (size_t)h.m_nMapLength * (size_t)nMapBytes;
    }
    if (nAt > nSize)
        return fail(psError, "the TGA data ends early");

    // Data too short for the pixels it announces is refused before room is made for them: a
    // stored pixel takes its bytes, a run-length packet (a count byte and at least one pixel)
    // stands for at most 128 pixels.
    const size_t nPixels = (size_t)h.m_nWidth * (size_t)h.m_nHeight;
    const size_t nLeast = h.m_bRunLength ? (nPixels + 127) / 128 * (1 + (size_t)h.m_nPixelBytes)
                                         : nPixels * (size_t)h.m_nPixelBytes;
    if (nSize - nAt < nLeast)
        return fail(psError, "the TGA data ends early");

    pResult->m_nWidth = h.m_nWidth;
    pResult->m_nHeight = h.m_nHeight;
    pResult->m_nBytesPerPixel = h.m_nOutBytes;
    pResult->m_bColorKey = false;
    pResult->m_nKeyIndex = -1;
    pResult->m_abPalette.clear();
    if (h.m_nOutBytes == 1)
        for (int i = 0; i < 256; ++i)
            pResult->m_abPalette.insert(pResult->m_abPalette.end(), 3, (uint8_t)i);
    pResult->m_abPixels.assign(nPixels * (size_t)h.m_nOutBytes, 0);

    const bool bTopDown = (h.m_nDescriptor & TOP_DOWN) != 0;
    const bool bRightToLeft = (h.m_nDescriptor & RIGHT_TO_LEFT) != 0;
    size_t nPixel = 0;
    while (nPixel < nPixels)
    {
        // A run-length packet: one stored pixel repeated, or a number of stored pixels.
        size_t nCount = nPixels - nPixel;
        bool bRepeat = false;
        if (h.m_bRunLength)
        {
            if (nAt >= nSize)
                return fail(psError, "the TGA data ends early");
            const uint8_t nPacket = pData[nAt++];
            nCount = (size_t)(nPacket & 0x7F) + 1;
            bRepeat = (nPacket & 0x80) != 0;
            if (nCount > nPixels - nPixel)
                return fail(psError, "a TGA run goes past the last pixel");
        }
        const size_t nStored = bRepeat ? 1 : nCount;
        if ((nSize - nAt) / (size_t)h.m_nPixelBytes < nStored)
            return fail(psError, "the TGA data ends early");
        for (size_t i = 0; i < nCount; ++i, ++nPixel)
        {
            const uint8_t* pIn = pData + nAt + (bRepeat ? 0 : i * (size_t)h.m_nPixelBytes);
            const size_t nRow = nPixel / (size_t)h.m_nWidth;
            const size_t nColumn = nPixel % (size_t)h.m_nWidth;
            const size_t y = bTopDown ? nRow : (size_t)h.m_nHeight - 1 - nRow;
            const size_t x = bRightToLeft ? (size_t)h.m_nWidth - 1 - nColumn : nColumn;
            uint8_t* pOut =
                &pResult->m_abPixels[(y * (size_t)h.m_nWidth + x) * (size_t)h.m_nOutBytes];
            uint8_t aRGBA[4];
            if (h.m_nKind == 3)
            {
                pOut[0] = pIn[0];
                continue;
            }
            if (h.m_nKind == 1)
            {
                if (pIn[0] < h.m_nMapFirst || pIn[0] - h.m_nMapFirst >= h.m_nMapLength)
                    return fail(psError, "a TGA colour index is outside the colour map");
                readColour(pMap + (size_t)(pIn[0] - h.m_nMapFirst) * (size_t)nMapBytes, nMapBytes,
                           aRGBA);
            }
            else
                readColour(pIn, h.m_nPixelBytes, aRGBA);
            std::memcpy(pOut, aRGBA, (size_t)h.m_nOutBytes);
        }
        nAt += nStored * (size_t)h.m_nPixelBytes;
    }
    return true;
}
