#include "app/pngreader.h"

#include "app/pngfilters.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <libdeflate.h>

#include <cstring>
#include <new>
#include <utility>

namespace
{

const uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

constexpr uint32_t chunkType(const char (&acType)[5])
{
    return ((uint32_t)(uint8_t)acType[0] << 24) | ((uint32_t)(uint8_t)acType[1] << 16) |
           ((uint32_t)(uint8_t)acType[2] << 8) | (uint32_t)(uint8_t)acType[3];
}

const uint32_t CHUNK_IHDR = chunkType("IHDR");
const uint32_t CHUNK_PLTE = chunkType("PLTE");
const uint32_t CHUNK_TRNS = chunkType("tRNS");
const uint32_t CHUNK_IDAT = chunkType("IDAT");
const uint32_t CHUNK_IEND = chunkType("IEND");

// Scratch memory kept between pictures (one thread decodes many small ones in a row) unless it
// grew larger than this.
const size_t KEPT_SCRATCH_BYTES = (size_t)1 << 20;

// The interlaced passes: first column and row, and the steps between them.
const int ADAM7_X0[7] = {0, 4, 0, 2, 0, 1, 0};
const int ADAM7_Y0[7] = {0, 0, 4, 0, 2, 0, 1};
const int ADAM7_DX[7] = {8, 8, 4, 4, 2, 2, 1};
const int ADAM7_DY[7] = {8, 8, 8, 4, 4, 2, 2};

inline uint32_t readBigEndian32(const uint8_t* p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}

inline bool isChunkLetter(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The inflater and the buffers of one thread's decoding.
struct DecodeScratch
{
    libdeflate_decompressor* pInflater = nullptr;
    std::vector<uint8_t> abJoined; // the compressed data of several IDAT chunks
    std::vector<uint8_t> abRows;   // the inflated rows, each after its filter byte

    DecodeScratch() = default;
    DecodeScratch(const DecodeScratch&) = delete;
    DecodeScratch& operator=(const DecodeScratch&) = delete;
    ~DecodeScratch()
    {
        if (pInflater)
            libdeflate_free_decompressor(pInflater);
    }

    // Gives back what a large picture made the buffers grow to.
    void trim()
    {
        if (abJoined.capacity() > KEPT_SCRATCH_BYTES)
            std::vector<uint8_t>().swap(abJoined);
        if (abRows.capacity() > KEPT_SCRATCH_BYTES)
            std::vector<uint8_t>().swap(abRows);
    }
};

DecodeScratch& decodeScratch()
{
    thread_local DecodeScratch s_scratch;
    return s_scratch;
}

// Trims the scratch buffers on every way out of a decode.
struct ScratchTrim
{
    ~ScratchTrim() { decodeScratch().trim(); }
};

// Sample i of a row of nDepth-bit samples, as stored (not scaled).
inline unsigned rawSample(const uint8_t* pRow, int i, int nDepth)
{
    switch (nDepth)
    {
    case 8:
        return pRow[i];
    case 16:
        return ((unsigned)pRow[2 * i] << 8) | pRow[2 * i + 1];
    default:
    {
        const int nBit = i * nDepth;
        const int nShift = 8 - nDepth - (nBit & 7);
        return (pRow[nBit >> 3] >> nShift) & ((1u << nDepth) - 1);
    }
    }
}

// A grey sample widened or cut to 8 bits: 1-, 2- and 4-bit levels spread over 0..255, 16-bit
// samples keep their high byte.
inline uint8_t greyLevel(unsigned nRaw, int nDepth)
{
    switch (nDepth)
    {
    case 1:
        return (uint8_t)(nRaw * 255);
    case 2:
        return (uint8_t)(nRaw * 85);
    case 4:
        return (uint8_t)(nRaw * 17);
    case 16:
        return (uint8_t)(nRaw >> 8);
    default:
        return (uint8_t)nRaw;
    }
}

} // namespace

bool hasPngSignature(const uint8_t* pData, size_t nSize)
{
    return pData && nSize >= sizeof(PNG_SIGNATURE) &&
           std::memcmp(pData, PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) == 0;
}

PngReader::PngReader()
    : m_pData(nullptr), m_nSize(0), m_nWidth(0), m_nHeight(0), m_nDepth(0), m_nColourType(0),
      m_bInterlaced(false), m_aPaletteRGBA(), m_nPaletteEntries(0), m_nTransparentEntries(0),
      m_bTransparency(false),
      m_anTransparent(), m_nStoredBytes(0), m_bExpandPalette(false), m_bColorKey(false),
      m_nKeyIndex(-1), m_aKey()
{
}

PngReader::~PngReader() {}

bool PngReader::fail(RIR::String* psError, const char* pszReason)
{
    if (psError)
        *psError = pszReason;
    return false;
}

// ---- the chunks --------------------------------------------------------------------------------

bool PngReader::open(const uint8_t* pData, size_t nSize, RIR::String* psError)
{
    RIR_TRACE("PngReader::open");
    m_pData = pData;
    m_nSize = nSize;
    m_nWidth = m_nHeight = 0;
    m_nPaletteEntries = 0;
    m_nTransparentEntries = 0;
    m_bTransparency = false;
    m_nStoredBytes = 0;
    m_lPixelChunks.clear();
    for (int i = 0; i < 256; ++i)
    {
        // Entries past the palette read as opaque black.
        m_aPaletteRGBA[i * 4] = m_aPaletteRGBA[i * 4 + 1] = m_aPaletteRGBA[i * 4 + 2] = 0;
        m_aPaletteRGBA[i * 4 + 3] = 255;
    }
    if (!hasPngSignature(pData, nSize))
        return fail(psError, "not a PNG picture");

    bool bHeader = false;
    bool bPalette = false;
    bool bPixels = false;
    bool bPixelsEnded = false;
    bool bTransparencyRead = false;
    size_t nAt = sizeof(PNG_SIGNATURE);
    for (;;)
    {
        if (nSize - nAt < 8)
            return fail(psError, "the picture data ends early");
        const uint32_t nLength = readBigEndian32(pData + nAt);
        const uint8_t* pType = pData + nAt + 4;
        if (nLength > 0x7FFFFFFFu)
            return fail(psError, "a chunk is longer than a PNG chunk can be");
        if (!isChunkLetter(pType[0]) || !isChunkLetter(pType[1]) || !isChunkLetter(pType[2]) ||
            !isChunkLetter(pType[3]))
            return fail(psError, "a chunk has an invalid type");
        if ((size_t)nLength + 4 > nSize - nAt - 8)
            return fail(psError, "the picture data ends early");
        const uint8_t* pChunk = pType + 4;
        if (libdeflate_crc32(0, pType, (size_t)nLength + 4) != readBigEndian32(pChunk + nLength))
        {
            const RIR::String sReason = RIR::String((const char*)pType, 4) + ": CRC error";
            return fail(psError, sReason.c_str());
        }
        const uint32_t nType = readBigEndian32(pType);
        if (!bHeader && nType != CHUNK_IHDR)
            return fail(psError, "the picture does not start with its header");

        if (nType == CHUNK_IDAT)
        {
            if (bPixelsEnded)
                return fail(psError, "the pixel data is not in one run of chunks");
            if (m_nColourType == COLOUR_PALETTE && !bPalette)
                return fail(psError, "the palette is missing");
            if (nLength > 0)
                m_lPixelChunks.emplace_back((size_t)(pChunk - pData), (size_t)nLength);
            bPixels = true;
        }
        else
        {
            bPixelsEnded = bPixels;
            if (nType == CHUNK_IHDR)
            {
                if (bHeader)
                    return fail(psError, "the picture has two headers");
                if (!readHeader(pChunk, nLength, psError))
                    return false;
                bHeader = true;
            }
            else if (nType == CHUNK_PLTE)
            {
                if (bPixels || bPalette)
                    return fail(psError, "the palette is out of place");
                if (m_nColourType == COLOUR_PALETTE &&
                    (nLength == 0 || nLength % 3 != 0 || nLength > 3 * 256))
                    return fail(psError, "the palette is damaged");
                // Grey pictures have no use for one, RGB pictures only a suggestion.
                if (m_nColourType == COLOUR_PALETTE)
                    readPalette(pChunk, nLength);
                bPalette = true;
            }
            else if (nType == CHUNK_TRNS)
            {
                // Out of place, repeated or not fitting the picture: ignored, as readers do.
                if (!bPixels && !bTransparencyRead &&
                    (m_nColourType != COLOUR_PALETTE || bPalette))
                    readTransparency(pChunk, nLength);
                bTransparencyRead = true;
            }
            else if (nType == CHUNK_IEND)
            {
                if (!bPixels)
                    return fail(psError, "the picture has no pixel data");
                break;
            }
            else if ((pType[0] & 0x20) == 0)
                return fail(psError, "the picture has a critical chunk this reader does not know");
        }
        nAt += (size_t)nLength + 12;
    }
    chooseLayout();
    return true;
}

bool PngReader::readHeader(const uint8_t* pChunk, uint32_t nLength, RIR::String* psError)
{
    if (nLength != 13)
        return fail(psError, "the picture header is damaged");
    const uint32_t nWidth = readBigEndian32(pChunk);
    const uint32_t nHeight = readBigEndian32(pChunk + 4);
    const int nDepth = pChunk[8];
    const int nColour = pChunk[9];
    if (nWidth == 0 || nHeight == 0 || pChunk[10] != 0 || pChunk[11] != 0 || pChunk[12] > 1)
        return fail(psError, "the picture header is damaged");
    bool bDepthFits = false;
    switch (nColour)
    {
    case COLOUR_GREY:
        bDepthFits = nDepth == 1 || nDepth == 2 || nDepth == 4 || nDepth == 8 || nDepth == 16;
        break;
    case COLOUR_PALETTE:
        bDepthFits = nDepth == 1 || nDepth == 2 || nDepth == 4 || nDepth == 8;
        break;
    case COLOUR_RGB:
    case COLOUR_GREY_ALPHA:
    case COLOUR_RGBA:
        bDepthFits = nDepth == 8 || nDepth == 16;
        break;
    default:
        break;
    }
    if (!bDepthFits)
        return fail(psError, "the picture header is damaged");
    if (nWidth > (uint32_t)MAX_PNG_SIDE || nHeight > (uint32_t)MAX_PNG_SIDE ||
        (int64_t)nWidth * (int64_t)nHeight > MAX_PNG_PIXELS)
        return fail(psError, "the picture is too large");
    m_nWidth = (int32_t)nWidth;
    m_nHeight = (int32_t)nHeight;
    m_nDepth = nDepth;
    m_nColourType = nColour;
    m_bInterlaced = pChunk[12] == 1;
    return true;
}

void PngReader::readPalette(const uint8_t* pChunk, uint32_t nLength)
{
    m_nPaletteEntries = (int32_t)(nLength / 3);
    for (int i = 0; i < m_nPaletteEntries; ++i)
        std::memcpy(&m_aPaletteRGBA[i * 4], pChunk + i * 3, 3);
}

void PngReader::readTransparency(const uint8_t* pChunk, uint32_t nLength)
{
    switch (m_nColourType)
    {
    case COLOUR_PALETTE:
        if (nLength == 0 || nLength > (uint32_t)m_nPaletteEntries)
            return;
        for (uint32_t i = 0; i < nLength; ++i)
            m_aPaletteRGBA[i * 4 + 3] = pChunk[i];
        m_nTransparentEntries = (int32_t)nLength;
        break;
    case COLOUR_GREY:
        if (nLength != 2)
            return;
        m_anTransparent[0] = (uint16_t)((pChunk[0] << 8) | pChunk[1]);
        break;
    case COLOUR_RGB:
        if (nLength != 6)
            return;
        for (int i = 0; i < 3; ++i)
            m_anTransparent[i] = (uint16_t)((pChunk[2 * i] << 8) | pChunk[2 * i + 1]);
        break;
    default:
        return; // a picture with an alpha channel has no use for one
    }
    m_bTransparency = true;
}

void PngReader::chooseLayout()
{
    m_abPalette.clear();
    m_bColorKey = false;
    m_nKeyIndex = -1;
    m_bExpandPalette = false;
    switch (m_nColourType)
    {
    case COLOUR_PALETTE:
    {
        int nKey = -1;
        for (int i = 0; m_bTransparency && i < m_nTransparentEntries && !m_bExpandPalette; ++i)
        {
            const uint8_t nAlpha = m_aPaletteRGBA[i * 4 + 3];
            if (nAlpha == 0 && nKey < 0)
                nKey = i;
            else if (nAlpha != 255)
                m_bExpandPalette = true;
        }
        if (m_bExpandPalette)
        {
            m_nStoredBytes = 4;
            break;
        }
        m_nStoredBytes = 1;
        m_abPalette.resize((size_t)m_nPaletteEntries * 3);
        for (int i = 0; i < m_nPaletteEntries; ++i)
            std::memcpy(&m_abPalette[(size_t)i * 3], &m_aPaletteRGBA[i * 4], 3);
        if (nKey >= 0)
        {
            m_bColorKey = true;
            m_nKeyIndex = nKey;
        }
        break;
    }
    case COLOUR_GREY:
        if (m_bTransparency)
        {
            m_nStoredBytes = 4;
            break;
        }
        m_nStoredBytes = 1;
        m_abPalette.resize(256 * 3);
        for (int i = 0; i < 256; ++i)
            m_abPalette[(size_t)i * 3] = m_abPalette[(size_t)i * 3 + 1] =
                m_abPalette[(size_t)i * 3 + 2] = (uint8_t)i;
        break;
    case COLOUR_RGB:
        m_nStoredBytes = 3;
        if (m_bTransparency)
        {
            const int nShift = m_nDepth > 8 ? m_nDepth - 8 : 0;
            m_bColorKey = true;
            for (int i = 0; i < 3; ++i)
                m_aKey[i] = (uint8_t)(m_anTransparent[i] >> nShift);
        }
        break;
    default: // grey with alpha, RGBA
        m_nStoredBytes = 4;
        break;
    }
}

// ---- the pixels --------------------------------------------------------------------------------

int PngReader::bitsPerPixel() const
{
    switch (m_nColourType)
    {
    case COLOUR_RGB:
        return 3 * m_nDepth;
    case COLOUR_GREY_ALPHA:
        return 2 * m_nDepth;
    case COLOUR_RGBA:
        return 4 * m_nDepth;
    default:
        return m_nDepth;
    }
}

size_t PngReader::rowBytes(int nWidth) const
{
    return ((size_t)nWidth * (size_t)bitsPerPixel() + 7) / 8;
}

const uint8_t* PngReader::joinPixelData(size_t* pnSize)
{
    if (m_lPixelChunks.size() == 1)
    {
        *pnSize = m_lPixelChunks[0].second;
        return m_pData + m_lPixelChunks[0].first;
    }
    std::vector<uint8_t>& abJoined = decodeScratch().abJoined;
    abJoined.clear();
    for (const std::pair<size_t, size_t>& chunk : m_lPixelChunks)
        abJoined.insert(abJoined.end(), m_pData + chunk.first,
                        m_pData + chunk.first + chunk.second);
    *pnSize = abJoined.size();
    return abJoined.data();
}

bool PngReader::unfilter(uint8_t* pRows, int nRows, size_t nRowBytes, RIR::String* psError)
{
    const size_t nBpp = (size_t)(bitsPerPixel() >= 8 ? bitsPerPixel() / 8 : 1);
    const uint8_t* pPrior = nullptr;
    for (int y = 0; y < nRows; ++y)
    {
        uint8_t* pRow = pRows + (size_t)y * (nRowBytes + 1);
        if (pRow[0] > 4)
            return fail(psError, "bad adaptive filter value");
        unfilterPngRow(pRow[0], pRow + 1, pPrior, pRow + 1, nRowBytes, nBpp);
        pPrior = pRow + 1;
    }
    return true;
}

void PngReader::convertRow(const uint8_t* pRow, int nWidth, uint8_t* pOut, int nStep,
                           int nBytesPerPixel)
{
    const int nDepth = m_nDepth;
    const size_t nOutStep = (size_t)nStep * (size_t)nBytesPerPixel;
    switch (m_nColourType)
    {
    case COLOUR_PALETTE:
        for (int i = 0; i < nWidth; ++i, pOut += nOutStep)
        {
            const unsigned nIndex = rawSample(pRow, i, nDepth);
            if (nBytesPerPixel == 1)
                pOut[0] = (uint8_t)nIndex;
            else
            {
                const uint8_t* pEntry = &m_aPaletteRGBA[nIndex * 4];
                pOut[0] = pEntry[0];
                pOut[1] = pEntry[1];
                pOut[2] = pEntry[2];
                if (nBytesPerPixel == 4)
                    pOut[3] = m_bExpandPalette                             ? pEntry[3]
                              : (m_bColorKey && (int)nIndex == m_nKeyIndex) ? 0
                                                                            : 255;
            }
        }
        break;
    case COLOUR_GREY:
        for (int i = 0; i < nWidth; ++i, pOut += nOutStep)
        {
            const unsigned nRaw = rawSample(pRow, i, nDepth);
            const uint8_t nGrey = greyLevel(nRaw, nDepth);
            pOut[0] = nGrey;
            if (nBytesPerPixel == 1)
                continue;
            pOut[1] = pOut[2] = nGrey;
            if (nBytesPerPixel == 4)
                pOut[3] = (m_bTransparency && nRaw == m_anTransparent[0]) ? 0 : 255;
        }
        break;
    case COLOUR_GREY_ALPHA:
    {
        const int nSample = nDepth / 8; // 1 or 2 bytes, the high one first
        for (int i = 0; i < nWidth; ++i, pOut += nOutStep)
        {
            const uint8_t* p = pRow + (size_t)i * 2 * nSample;
            pOut[0] = pOut[1] = pOut[2] = p[0];
            pOut[3] = p[nSample];
        }
        break;
    }
    case COLOUR_RGB:
    {
        const int nSample = nDepth / 8;
        for (int i = 0; i < nWidth; ++i, pOut += nOutStep)
        {
            const uint8_t* p = pRow + (size_t)i * 3 * nSample;
            pOut[0] = p[0];
            pOut[1] = p[nSample];
            pOut[2] = p[2 * nSample];
            if (nBytesPerPixel == 4)
                pOut[3] = (m_bColorKey && std::memcmp(pOut, m_aKey, 3) == 0) ? 0 : 255;
        }
        break;
    }
    default: // RGBA
    {
        const int nSample = nDepth / 8;
        if (nSample == 1 && nStep == 1)
        {
            std::memcpy(pOut, pRow, (size_t)nWidth * 4);
            break;
        }
        for (int i = 0; i < nWidth; ++i, pOut += nOutStep)
        {
            const uint8_t* p = pRow + (size_t)i * 4 * nSample;
            pOut[0] = p[0];
            pOut[1] = p[nSample];
            pOut[2] = p[2 * nSample];
            pOut[3] = p[3 * nSample];
        }
        break;
    }
    }
}

bool PngReader::decode(uint8_t* pFirstRow, ptrdiff_t nPitch, int nBytesPerPixel,
                       RIR::String* psError)
{
    RIR_TRACE("PngReader::decode");
    if (m_nStoredBytes == 0)
        return fail(psError, "no picture is open");
    const bool bLayoutFits = nBytesPerPixel == m_nStoredBytes || nBytesPerPixel == 4 ||
                             (nBytesPerPixel == 3 && m_nStoredBytes != 4);
    if (!bLayoutFits)
        return fail(psError, "the picture cannot be given that layout");

    DecodeScratch& scratch = decodeScratch();
    const ScratchTrim trim;
    if (!scratch.pInflater)
    {
        scratch.pInflater = libdeflate_alloc_decompressor();
        if (!scratch.pInflater)
            return fail(psError, "out of memory");
    }

    // Every row of every pass after its filter byte.
    size_t nInflated = 0;
    if (!m_bInterlaced)
        nInflated = (size_t)m_nHeight * (rowBytes(m_nWidth) + 1);
    else
        for (int nPass = 0; nPass < 7; ++nPass)
        {
            const int nPassW = (m_nWidth - ADAM7_X0[nPass] + ADAM7_DX[nPass] - 1) / ADAM7_DX[nPass];
            const int nPassH =
                (m_nHeight - ADAM7_Y0[nPass] + ADAM7_DY[nPass] - 1) / ADAM7_DY[nPass];
            if (nPassW > 0 && nPassH > 0)
                nInflated += (size_t)nPassH * (rowBytes(nPassW) + 1);
        }
    try
    {
        scratch.abRows.resize(nInflated);
    }
    catch (const std::bad_alloc&)
    {
        return fail(psError, "out of memory");
    }
    size_t nCompressed = 0;
    const uint8_t* pCompressed = nullptr;
    try
    {
        pCompressed = joinPixelData(&nCompressed);
    }
    catch (const std::bad_alloc&)
    {
        return fail(psError, "out of memory");
    }
    RIR_TRACE_LINE();
    switch (libdeflate_zlib_decompress(scratch.pInflater, pCompressed, nCompressed,
                                       scratch.abRows.data(), nInflated, nullptr))
    {
    case LIBDEFLATE_SUCCESS:
        break;
    case LIBDEFLATE_SHORT_OUTPUT:
        return fail(psError, "not enough image data");
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        return fail(psError, "too much image data");
    default:
        return fail(psError, "the compressed pixel data is damaged");
    }

    uint8_t* pRows = scratch.abRows.data();
    if (m_bInterlaced)
    {
        for (int nPass = 0; nPass < 7; ++nPass)
        {
            const int nPassW = (m_nWidth - ADAM7_X0[nPass] + ADAM7_DX[nPass] - 1) / ADAM7_DX[nPass];
            const int nPassH =
                (m_nHeight - ADAM7_Y0[nPass] + ADAM7_DY[nPass] - 1) / ADAM7_DY[nPass];
            if (nPassW <= 0 || nPassH <= 0)
                continue;
            const size_t nRowBytes = rowBytes(nPassW);
            if (!unfilter(pRows, nPassH, nRowBytes, psError))
                return false;
            for (int j = 0; j < nPassH; ++j)
            {
                const int y = ADAM7_Y0[nPass] + j * ADAM7_DY[nPass];
                convertRow(pRows + (size_t)j * (nRowBytes + 1) + 1, nPassW,
                           pFirstRow + (ptrdiff_t)y * nPitch +
                               (ptrdiff_t)ADAM7_X0[nPass] * nBytesPerPixel,
                           ADAM7_DX[nPass], nBytesPerPixel);
            }
            pRows += (size_t)nPassH * (nRowBytes + 1);
        }
        return true;
    }

    const size_t nRowBytes = rowBytes(m_nWidth);
    // When the rows are wanted as the file holds them, they are unfiltered straight into place.
    const bool bAsHeld = m_nDepth == 8 && (size_t)nBytesPerPixel * (size_t)m_nWidth == nRowBytes &&
                         (m_nColourType == COLOUR_RGBA || m_nColourType == COLOUR_RGB ||
                          (m_nColourType == COLOUR_PALETTE && nBytesPerPixel == 1) ||
                          (m_nColourType == COLOUR_GREY && nBytesPerPixel == 1));
    if (bAsHeld)
    {
        const size_t nBpp = (size_t)nBytesPerPixel;
        const uint8_t* pPrior = nullptr;
        for (int y = 0; y < m_nHeight; ++y)
        {
            const uint8_t* pIn = pRows + (size_t)y * (nRowBytes + 1);
            uint8_t* pOut = pFirstRow + (ptrdiff_t)y * nPitch;
            if (pIn[0] > 4)
                return fail(psError, "bad adaptive filter value");
            unfilterPngRow(pIn[0], pIn + 1, pPrior, pOut, nRowBytes, nBpp);
            pPrior = pOut;
        }
        return true;
    }
    if (!unfilter(pRows, m_nHeight, nRowBytes, psError))
        return false;
    for (int y = 0; y < m_nHeight; ++y)
        convertRow(pRows + (size_t)y * (nRowBytes + 1) + 1, m_nWidth,
                   pFirstRow + (ptrdiff_t)y * nPitch, 1, nBytesPerPixel);
    return true;
}

bool decodePng(const uint8_t* pData, size_t nSize, DecodedPicture* pResult, RIR::String* psError)
{
    RIR_TRACE("decodePng");
    RIR_ASSERT(pResult);
    PngReader reader;
    if (!reader.open(pData, nSize, psError))
        return false;
    pResult->m_nWidth = reader.getWidth();
    pResult->m_nHeight = reader.getHeight();
    pResult->m_nBytesPerPixel = reader.getStoredBytesPerPixel();
    pResult->m_abPalette = reader.getPalette();
    pResult->m_bColorKey = reader.hasColorKey();
    pResult->m_nKeyIndex = reader.getKeyIndex();
    std::memcpy(pResult->m_aKey, reader.getKeyColor(), 3);
    const size_t nRowBytes = (size_t)reader.getWidth() * (size_t)reader.getStoredBytesPerPixel();
    try
    {
        pResult->m_abPixels.assign(nRowBytes * (size_t)reader.getHeight(), 0);
    }
    catch (const std::bad_alloc&)
    {
        if (psError)
            *psError = "out of memory";
        return false;
    }
    RIR_TRACE_LINE();
    return reader.decode(pResult->m_abPixels.data(), (ptrdiff_t)nRowBytes,
                         reader.getStoredBytesPerPixel(), psError);
}
