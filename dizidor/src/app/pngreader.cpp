#include "app/pngreader.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <spng.h>

#include <cstring>
#include <new>

namespace
{

// The eight bytes every PNG file starts with: anything else is no PNG picture, whatever its
// length.
const uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Deflate gives at most 1032 bytes for one it reads: the pixel data of a picture whose bytes are
// fewer than its packed rows / 1032 cannot be there.
const uint64_t MAX_INFLATE_RATIO = 1032;

bool refuse(RIR::String* psError, const char* pszReason)
{
    if (psError)
        *psError = pszReason;
    return false;
}

// libspng's reason, in our words where the file is cut or too large.
bool refuseWith(RIR::String* psError, int nCode)
{
    switch (nCode)
    {
    case SPNG_IO_EOF:
    case SPNG_EOF:
        return refuse(psError, "the picture data ends early");
    case SPNG_ESIGNATURE:
        return refuse(psError, "not a PNG picture");
    case SPNG_EMEM:
        return refuse(psError, "out of memory");
    default:
        return refuse(psError, spng_strerror(nCode));
    }
}

} // namespace

PngReader::PngReader()
    : m_pData(nullptr), m_nSize(0), m_pContext(nullptr), m_bContextUsed(false), m_nWidth(0),
      m_nHeight(0), m_nDepth(0), m_nColourType(0), m_bTransparency(false), m_nStoredBytes(0),
      m_bColorKey(false), m_nKeyIndex(-1), m_aKey()
{
}

PngReader::~PngReader()
{
    closeContext();
}

void PngReader::closeContext()
{
    if (m_pContext)
        spng_ctx_free(m_pContext);
    m_pContext = nullptr;
    m_bContextUsed = false;
}

bool PngReader::open(const uint8_t* pData, size_t nSize, RIR::String* psError)
{
    RIR_TRACE("PngReader::open");
    closeContext();
    m_pData = pData;
    m_nSize = nSize;
    m_nWidth = m_nHeight = 0;
    m_nStoredBytes = 0;
    m_abPalette.clear();
    m_bColorKey = false;
    m_nKeyIndex = -1;
    if (!pData || nSize < sizeof(PNG_SIGNATURE) ||
        std::memcmp(pData, PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) != 0)
        return refuse(psError, "not a PNG picture");
    if (!startReading(psError))
    {
        closeContext();
        return false;
    }

    // The chunks up to the pixel data are read with the transparency (a refusal here names a
    // damaged or misplaced one).
    spng_trns transparency = {};
    int nError = spng_get_trns(m_pContext, &transparency);
    m_bTransparency = nError == 0;
    if (nError && nError != SPNG_ECHUNKAVAIL)
    {
        closeContext();
        return refuseWith(psError, nError);
    }
    uint8_t aPalette[256 * 3] = {};
    int nPaletteEntries = 0;
    if (m_nColourType == SPNG_COLOR_TYPE_INDEXED)
    {
        spng_plte palette;
        nError = spng_get_plte(m_pContext, &palette);
        if (nError)
        {
            closeContext();
            return refuseWith(psError, nError);
        }
        nPaletteEntries = (int)palette.n_entries;
        for (int i = 0; i < nPaletteEntries; ++i)
        {
            aPalette[i * 3] = palette.entries[i].red;
            aPalette[i * 3 + 1] = palette.entries[i].green;
            aPalette[i * 3 + 2] = palette.entries[i].blue;
        }
    }
    const uint16_t anKey[3] = {transparency.red, transparency.green, transparency.blue};
    chooseLayout(aPalette, nPaletteEntries, transparency.type3_alpha,
                 m_bTransparency ? (int)transparency.n_type3_entries : 0, anKey);
    return true;
}

bool PngReader::startReading(RIR::String* psError)
{
    closeContext();
    m_pContext = spng_ctx_new(0);
    if (!m_pContext)
        return refuse(psError, "out of memory");
    // Every chunk's CRC is checked: a damaged one, ancillary or not, refuses the picture.
    int nError = spng_set_crc_action(m_pContext, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (!nError)
        nError = spng_set_chunk_limits(m_pContext, PNG_MAX_CHUNK_BYTES, PNG_MAX_CHUNK_CACHE_BYTES);
    if (!nError)
        nError = spng_set_png_buffer(m_pContext, m_pData, m_nSize);
    if (nError)
        return refuseWith(psError, nError);

    spng_ihdr header;
    nError = spng_get_ihdr(m_pContext, &header);
    if (nError)
        return refuseWith(psError, nError);
    // The header is all libspng has read: nothing is made for the pixels before this check.
    if (!isPictureSizeAllowed(header.width, header.height, psError))
        return false;
    size_t nPacked = 0;
    nError = spng_decoded_image_size(m_pContext, SPNG_FMT_PNG, &nPacked);
    if (nError)
        return refuseWith(psError, nError);
    if ((uint64_t)nPacked > (uint64_t)m_nSize * MAX_INFLATE_RATIO)
        return refuse(psError, "the picture data is too short for its size");
    m_nWidth = (int32_t)header.width;
    m_nHeight = (int32_t)header.height;
    m_nDepth = header.bit_depth;
    m_nColourType = header.color_type;
    return true;
}

void PngReader::chooseLayout(const uint8_t* pPaletteRGB, int nPaletteEntries, const uint8_t* pAlpha,
                             int nAlphaEntries, const uint16_t* pKey)
{
    m_abPalette.clear();
    m_bColorKey = false;
    m_nKeyIndex = -1;
    switch (m_nColourType)
    {
    case SPNG_COLOR_TYPE_INDEXED:
    {
        // One fully transparent entry and the others opaque: the key; anything else expands.
        int nKey = -1;
        bool bExpand = m_nDepth < 8 && m_bTransparency;
        for (int i = 0; i < nAlphaEntries && !bExpand; ++i)
        {
            if (pAlpha[i] == 0 && nKey < 0)
                nKey = i;
            else if (pAlpha[i] != 255)
                bExpand = true;
        }
        if (bExpand)
        {
            m_nStoredBytes = 4;
            break;
        }
        if (m_nDepth < 8)
        {
            m_nStoredBytes = 3;
            break;
        }
        m_nStoredBytes = 1;
        m_abPalette.assign(pPaletteRGB, pPaletteRGB + (size_t)nPaletteEntries * 3);
        if (nKey >= 0)
        {
            m_bColorKey = true;
            m_nKeyIndex = nKey;
        }
        break;
    }
    case SPNG_COLOR_TYPE_GRAYSCALE:
        if (m_bTransparency)
            m_nStoredBytes = 4;
        else if (m_nDepth == 16)
            m_nStoredBytes = 3;
        else
        {
            m_nStoredBytes = 1;
            m_abPalette.resize(256 * 3);
            for (int i = 0; i < 256; ++i)
                m_abPalette[(size_t)i * 3] = m_abPalette[(size_t)i * 3 + 1] =
                    m_abPalette[(size_t)i * 3 + 2] = (uint8_t)i;
        }
        break;
    case SPNG_COLOR_TYPE_TRUECOLOR:
        // A 16-bit transparent colour is compared at 16 bits, which a key on 8-bit pixels cannot
        // do: alpha then carries it.
        m_nStoredBytes = m_bTransparency && m_nDepth == 16 ? 4 : 3;
        if (m_bTransparency && m_nDepth == 8)
        {
            m_bColorKey = true;
            for (int i = 0; i < 3; ++i)
                m_aKey[i] = (uint8_t)pKey[i];
        }
        break;
    default: // grey with alpha, RGBA
        m_nStoredBytes = 4;
        break;
    }
}

bool PngReader::decode(uint8_t* pFirstRow, ptrdiff_t nPitch, int nBytesPerPixel,
                       RIR::String* psError)
{
    RIR_TRACE("PngReader::decode");
    if (m_nStoredBytes == 0)
        return refuse(psError, "no picture is open");
    const bool bLayoutFits = nBytesPerPixel == m_nStoredBytes || nBytesPerPixel == 4 ||
                             (nBytesPerPixel == 3 && m_nStoredBytes != 4);
    if (!bLayoutFits)
        return refuse(psError, "the picture cannot be given that layout");
    if ((m_bContextUsed || !m_pContext) && !startReading(psError))
    {
        closeContext();
        return false;
    }
    m_bContextUsed = true;

    // The stored 1-byte layouts are the 8-bit palette's indices and the grey levels.
    int nFormat = SPNG_FMT_RGBA8;
    int nFlags = SPNG_DECODE_TRNS;
    if (nBytesPerPixel == 3)
    {
        nFormat = SPNG_FMT_RGB8;
        nFlags = 0;
    }
    else if (nBytesPerPixel == 1)
    {
        nFormat = m_nColourType == SPNG_COLOR_TYPE_INDEXED ? SPNG_FMT_PNG : SPNG_FMT_G8;
        nFlags = 0;
    }
    int nError =
        spng_decode_image(m_pContext, nullptr, 0, nFormat, nFlags | SPNG_DECODE_PROGRESSIVE);
    if (nError)
        return refuseWith(psError, nError);
    const size_t nRowBytes = (size_t)m_nWidth * (size_t)nBytesPerPixel;
    RIR_TRACE_LINE();
    // Each call gives the next row of the file; an interlaced picture's passes land in their rows.
    do
    {
        spng_row_info row;
        nError = spng_get_row_info(m_pContext, &row);
        if (nError)
            break;
        nError =
            spng_decode_row(m_pContext, pFirstRow + (ptrdiff_t)row.row_num * nPitch, nRowBytes);
    } while (nError == 0);
    if (nError != SPNG_EOI)
        return refuseWith(psError, nError);
    // The chunks after the pixel data, up to the end chunk, are checked too.
    nError = spng_decode_chunks(m_pContext);
    if (nError)
        return refuseWith(psError, nError);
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
