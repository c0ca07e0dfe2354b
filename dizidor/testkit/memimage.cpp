/*
 * Keeps image pixels in memory for tests, as stores of raw bits in a PixelFormat and as images
 * that show a rectangle of a store. A MemPixelStore either owns a zeroed buffer, wraps memory it
 * is given, or holds a PNG resource whose pixels it decodes on the first row or pixel access. It
 * converts Color to stored bits and back through per-channel mask, shift and width data computed
 * once by checkFormat. A MemImage reaches its store through a surface offset and a stored width
 * and height; several images may share one store. Each drawing call clips, locks, checks its
 * corners and then picks the fastest path the two formats allow (byte moves, row copies, or Color
 * per pixel), reading the source first wherever source and destination may overlap; every change
 * marks the store changed. loadFromFile resolves the resource, applies a colour-key marker and an
 * alpha mask, and converts to the display formats.
 */
#include "testkit/memimage.h"

#include "app/pngreader.h"
#include "gfx/imagearith.h"
#include "gfx/imageenv.h"
#include "gfx/imagelock.h"
#include "gfx/pixelblend.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/resource.h"
#include "testkit/rowcompose.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace
{

// Stores beyond this many pixels are refused: a size from bad data must not exhaust memory.
const int64_t MAX_STORE_PIXELS = (int64_t)1 << 26;

// The formats pictures decode to: 32-bit with alpha, 24-bit without, red in the lowest byte.
const PixelFormat DECODED_ALPHA_FORMAT(32, 0xFF000000u, 0x000000FFu, 0x0000FF00u, 0x00FF0000u);
// With alpha mask 0, this store has no alpha channel, and unmapColor answers alpha 255 for every
// pixel.
const PixelFormat DECODED_OPAQUE_FORMAT(24, 0, 0x000000FFu, 0x0000FF00u, 0x00FF0000u);

// Callers pass only non-zero masks, since a zero mask would never end the loop. For example,
// 0x0000FF00 gives 8.
int lowestBit(uint32_t nMask)
{
    int n = 0;
    while (!(nMask & 1u))
    {
        nMask >>= 1;
        ++n;
    }
    return n;
}

// Each step clears the lowest set bit: 0x1F takes five steps and gives 5.
int bitCount(uint32_t nMask)
{
    int n = 0;
    for (; nMask; nMask &= nMask - 1)
        ++n;
    return n;
}

// An 8-bit channel from the masked bits; -1 for a channel the format lacks.
template <class Channel> int channelFromBits(uint32_t nValue, const Channel& c)
{
    if (!c.nMask)
        return -1;
    const uint32_t n = (nValue & c.nMask) >> c.nShift;
    // A channel wider than 8 bits keeps its top 8: a 10-bit value of 1023 becomes 1023 >> 2 = 255.
    if (c.nBits >= 8)
        return (int)(n >> (c.nBits - 8));
    // A narrower channel is scaled and truncated: a 5-bit value of 16 becomes 16 * 255 / 31 = 131,
    // and 31 becomes 255.
    return (int)(n * 255u / c.nMax);
}

template <class Channel> uint32_t bitsFromChannel(uint8_t nChannel, const Channel& c)
{
    if (!c.nMask)
        return 0;
    // Scaling down rounds to nearest: channel 200 into 5 bits gives (200 * 31 + 127) / 255 = 24.
    const uint32_t n = c.nBits >= 8 ? (uint32_t)nChannel << (c.nBits - 8)
                                    : ((uint32_t)nChannel * c.nMax + 127u) / 255u;
    // The mask keeps the shifted value inside its own field.
    return (n << c.nShift) & c.nMask;
}

// The stored bits of the pixel at p, little-endian as getRaw reads them.
inline uint32_t loadRaw(const uint8_t* p, int nBytes)
{
    // Byte 0 is the lowest: the bytes 0x11, 0x22, 0x33 read as 0x332211.
    uint32_t nValue = 0;
    for (int i = 0; i < nBytes; ++i)
        nValue |= (uint32_t)p[i] << (8 * i);
    return nValue;
}

inline void storeRaw(uint8_t* p, int nBytes, uint32_t nValue)
{
    for (int i = 0; i < nBytes; ++i)
        p[i] = (uint8_t)(nValue >> (8 * i));
}

// Whether the two stores keep pixels alike, so that bits copied verbatim read back the same.
bool sameVerbatimFormat(const MemPixelStore& a, const MemPixelStore& b)
{
    // Testing only a's exactness is enough: with equal depth and masks, b computes the same
    // answer.
    const PixelFormat& fa = a.getFormat();
    const PixelFormat& fb = b.getFormat();
    return a.isVerbatimCopyExact() && fa.m_nBitsPerPixel == fb.m_nBitsPerPixel &&
           fa.m_nRedMask == fb.m_nRedMask && fa.m_nGreenMask == fb.m_nGreenMask &&
           fa.m_nBlueMask == fb.m_nBlueMask && fa.m_nAlphaMask == fb.m_nAlphaMask;
}

// Where a store keeps red, green, blue and alpha when each is a byte of the pixel and the
// channels fill it (8-bit channels copied verbatim): the byte of each in a pixel, nA -1 without
// alpha. Between such stores a colour moves byte by byte, as unmapColor and mapColor move it.
struct ChannelBytes
{
    int nR = 0;
    int nG = 0;
    int nB = 0;
    int nA = -1;
    int nBytes = 0;

    // False for a store without red, green and blue bytes filling the pixel (with alpha).
    bool init(const MemPixelStore& store)
    {
        const PixelFormat& f = store.getFormat();
        // Exactness tiles the pixel's bits with disjoint 8-bit channels, which forces each channel
        // onto a whole, aligned byte. An 8-bit store can never hold red, green and blue this way.
        if (!store.isVerbatimCopyExact() || !f.m_nRedMask || !f.m_nGreenMask || !f.m_nBlueMask)
            return false;
        // The byte index is the channel's lowest bit divided by 8: the decoded alpha format gives
        // red 0, green 1, blue 2 and alpha 3.
        nR = lowestBit(f.m_nRedMask) / 8;
        nG = lowestBit(f.m_nGreenMask) / 8;
        nB = lowestBit(f.m_nBlueMask) / 8;
        nA = f.m_nAlphaMask ? lowestBit(f.m_nAlphaMask) / 8 : -1;
        nBytes = store.getBytesPerPixel();
        return true;
    }
};

// The error of a picture that cannot be loaded.
[[noreturn]] void failToLoad(const char* pszResourceName, const RIR::String& sReason)
{
    // The message names both the resource and the reader's reason.
    RIR::String sMessage = RIR::String::format("MemImage::loadFromFile : Can't load %s [%s]",
                                               pszResourceName, sReason.c_str());
    RIR_THROW(ResourceException, sMessage.c_str());
}

// A new store for the PNG resource, its header read and checked now, its pixels decoded at their
// first access (MemPixelStore::decodePixels): 32 bits with alpha for a picture with alpha or a
// colour key (the key colour transparent), 24 bits otherwise. Raises ResourceException when it
// is no picture.
RIR::SmartPtr<MemPixelStore> openPicture(const char* pszResourceName)
{
    RIR_TRACE("openPicture");
    RIR::SmartPtr<RIR::Resource> pResource = getImageEnvironment()->getResource(pszResourceName);
    PngReader reader;
    RIR::String sError;
    // Only the header is read here, for the size and the kind of picture; the pixels are decoded
    // later from the same resource.
    if (!reader.open(pResource->getData(), (size_t)pResource->getSize(), &sError))
        failToLoad(pszResourceName, sError);
    // A 4-byte picture or one whose reader reports a colour key gets the 32-bit format, so that
    // its transparency survives decoding.
    const bool bAlpha = reader.getStoredBytesPerPixel() == 4 || reader.hasColorKey();
    return new MemPixelStore(pResource, pszResourceName, reader.getWidth(), reader.getHeight(),
                             bAlpha ? DECODED_ALPHA_FORMAT : DECODED_OPAQUE_FORMAT);
}

} // namespace

// ---- MemPixelStore -----------------------------------------------------------------------------

MemPixelStore::MemPixelStore(int nWidth, int nHeight, const PixelFormat& format)
    : m_pPixels(nullptr), m_bOwnsPixels(true), m_nWidth(nWidth), m_nHeight(nHeight), m_nPitch(0),
      m_nBytesPerPixel(0), m_format(format), m_bVerbatimExact(false), m_bColorKey(false),
      m_nColorKey(0), m_nAlpha(255), m_fScale(1.0f), m_nChangeCount(0)
{
    RIR_TRACE("MemPixelStore::MemPixelStore");
    // Negative sizes and sizes above 1 << 26 pixels are refused before anything is allocated. The
    // product is taken in 64 bits: 100000 x 100000 would overflow int, but here it is simply too
    // large.
    if (nWidth < 0 || nHeight < 0 || (int64_t)nWidth * nHeight > MAX_STORE_PIXELS)
    {
        RIR::String sMessage =
            RIR::String::format("MemPixelStore : bad size %d x %d", nWidth, nHeight);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    // checkFormat comes first because it sets m_nBytesPerPixel, which the pitch needs.
    checkFormat();
    // Rows are packed with no padding: 10 pixels of 32 bits give a pitch of 40.
    m_nPitch = nWidth * m_nBytesPerPixel;
    const size_t nBytes = (size_t)m_nPitch * nHeight;
    // Zeroed by calloc, which for a large picture takes fresh pages that are zero already: the
    // parts of a picture that are never drawn on are never touched.
    m_pPixels = static_cast<uint8_t*>(std::calloc(nBytes ? nBytes : 1, 1));
    if (!m_pPixels)
        throw std::bad_alloc();
}

MemPixelStore::MemPixelStore(const RIR::SmartPtr<RIR::Resource>& pPicture,
                             const char* pszPictureName, int nWidth, int nHeight,
                             const PixelFormat& format)
    : m_pPixels(nullptr), m_bOwnsPixels(true), m_nWidth(nWidth), m_nHeight(nHeight), m_nPitch(0),
      m_nBytesPerPixel(0), m_format(format), m_bVerbatimExact(false), m_bColorKey(false),
      m_nColorKey(0), m_nAlpha(255), m_fScale(1.0f), m_nChangeCount(0), m_pPicture(pPicture),
      m_sPictureName(pszPictureName)
{
    RIR_TRACE("MemPixelStore::MemPixelStore");
    RIR_ASSERT(pPicture && pszPictureName);
    // A picture must be at least 1 x 1, whereas a blank store may be empty.
    if (nWidth < 1 || nHeight < 1 || (int64_t)nWidth * nHeight > MAX_STORE_PIXELS)
    {
        RIR::String sMessage =
            RIR::String::format("MemPixelStore : bad size %d x %d", nWidth, nHeight);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    checkFormat();
    // The reader writes 3- or 4-byte pixels only, so other depths are refused here.
    RIR_ASSERT(m_nBytesPerPixel == 3 || m_nBytesPerPixel == 4);
    // m_pPixels stays null while m_pPicture is set; rowAddress and address see the picture and
    // decode it first.
    m_nPitch = nWidth * m_nBytesPerPixel;
}

void MemPixelStore::decodePixels() const
{
    RIR_TRACE("MemPixelStore::decodePixels");
    // The picture's name goes into the trace, so a failure during decoding shows which picture it
    // was.
    RIR::appendTraceParams(m_sPictureName.c_str());
    // The decode goes into a fresh buffer, which is stored only once the decode succeeds.
    uint8_t* pPixels = static_cast<uint8_t*>(std::calloc((size_t)m_nPitch * m_nHeight, 1));
    if (!pPixels)
        throw std::bad_alloc();
    // The store's formats keep red, green, blue (and alpha) in that byte order, as the reader
    // writes them.
    PngReader reader;
    RIR::String sError;
    // The header is read again because the reader from openPicture is not kept. On failure the
    // buffer is freed and m_pPicture stays set, so a later access tries again.
    if (!reader.open(m_pPicture->getData(), (size_t)m_pPicture->getSize(), &sError) ||
        !reader.decode(pPixels, m_nPitch, m_nBytesPerPixel, &sError))
    {
        std::free(pPixels);
        failToLoad(m_sPictureName.c_str(), sError);
    }
    // Clearing m_pPicture drops the resource and stops any further decode.
    m_pPixels = pPixels;
    m_pPicture = nullptr;
}

MemPixelStore::MemPixelStore(void* pPixels, int nWidth, int nHeight, int nPitch,
                             const PixelFormat& format)
    : m_pPixels((uint8_t*)pPixels), m_bOwnsPixels(false), m_nWidth(nWidth), m_nHeight(nHeight),
      m_nPitch(nPitch), m_nBytesPerPixel(0), m_format(format), m_bVerbatimExact(false),
      m_bColorKey(false), m_nColorKey(0), m_nAlpha(255), m_fScale(1.0f), m_nChangeCount(0)
{
    RIR_TRACE("MemPixelStore::MemPixelStore");
    checkFormat();
    // Each row needs at least width times bytes per pixel but may be longer: 10 pixels of 32 bits
    // need a pitch of at least 40. Null memory is allowed only when the store is empty.
    if (nWidth < 0 || nHeight < 0 || (int64_t)nWidth * nHeight > MAX_STORE_PIXELS ||
        (int64_t)nPitch < (int64_t)nWidth * m_nBytesPerPixel ||
        (!pPixels && nWidth > 0 && nHeight > 0))
    {
        RIR::String sMessage = RIR::String::format(
            "MemPixelStore : bad pixel memory %d x %d, pitch %d", nWidth, nHeight, nPitch);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
}

MemPixelStore::~MemPixelStore()
{
    // Wrapped memory is left to whoever supplied it.
    if (m_bOwnsPixels)
        std::free(m_pPixels);
}

void MemPixelStore::checkFormat()
{
    RIR_TRACE("MemPixelStore::checkFormat");
    const uint32_t nBits = m_format.m_nBitsPerPixel;
    // Only whole-byte depths are accepted, so a pixel is always 1 to 4 bytes.
    if (nBits != 8 && nBits != 16 && nBits != 24 && nBits != 32)
    {
        RIR::String sMessage =
            RIR::String::format("MemPixelStore : unsupported depth %u", (unsigned)nBits);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    m_nBytesPerPixel = (int32_t)(nBits / 8);
    const uint32_t anMasks[4] = {m_format.m_nRedMask, m_format.m_nGreenMask, m_format.m_nBlueMask,
                                 m_format.m_nAlphaMask};
    for (int n = 0; n < 4; ++n)
    {
        ChannelBits& c = m_aChannels[n];
        c.nMask = anMasks[n];
        // An absent channel gets shift 0, so lowestBit never sees a zero mask.
        c.nShift = c.nMask ? lowestBit(c.nMask) : 0;
        // A mask of 0x0000F800 gives shift 11, max 0x1F and 5 bits.
        c.nMax = c.nMask >> c.nShift;
        c.nBits = bitCount(c.nMax);
    }
    // Depth 32 is handled on its own because shifting 1u left by 32 is undefined.
    const uint32_t nPixelBits = nBits == 32 ? 0xFFFFFFFFu : ((1u << nBits) - 1u);
    // The masks must cover every bit of the pixel with no two overlapping.
    m_bVerbatimExact = (anMasks[0] | anMasks[1] | anMasks[2] | anMasks[3]) == nPixelBits &&
                       (anMasks[0] & anMasks[1]) == 0 && (anMasks[0] & anMasks[2]) == 0 &&
                       (anMasks[0] & anMasks[3]) == 0 && (anMasks[1] & anMasks[2]) == 0 &&
                       (anMasks[1] & anMasks[3]) == 0 && (anMasks[2] & anMasks[3]) == 0;
    // Each present channel must also be exactly 8 contiguous bits, so a 16-bit 5-6-5 format is not
    // exact (red's max is 31). Only exact formats may be copied as raw bits between stores of
    // equal masks.
    for (int n = 0; n < 4; ++n)
        m_bVerbatimExact =
            m_bVerbatimExact && (m_aChannels[n].nMask == 0 || m_aChannels[n].nMax == 0xFFu);
}

uint8_t* MemPixelStore::rowAddress(int y) const
{
    // The range check comes before any decode, so a bad row throws without decoding.
    if (y < 0 || y >= m_nHeight)
    {
        RIR::String sMessage =
            RIR::String::format("MemPixelStore : row %d outside %d rows", y, m_nHeight);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    // The first access to any row decodes a pending picture.
    if (m_pPicture)
        decodePixels();
    return m_pPixels + (size_t)y * m_nPitch;
}

uint8_t* MemPixelStore::address(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
    {
        RIR::String sMessage = RIR::String::format("MemPixelStore : pixel (%d, %d) outside %d x %d",
                                                   x, y, m_nWidth, m_nHeight);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    if (m_pPicture)
        decodePixels();
    return m_pPixels + (size_t)y * m_nPitch + (size_t)x * m_nBytesPerPixel;
}

uint32_t MemPixelStore::getRaw(int x, int y) const
{
    const uint8_t* p = address(x, y);
    uint32_t nValue = 0;
    // The same little-endian order as loadRaw: 3 bytes fill bits 0 to 23.
    for (int i = 0; i < m_nBytesPerPixel; ++i)
        nValue |= (uint32_t)p[i] << (8 * i);
    return nValue;
}

void MemPixelStore::setRaw(int x, int y, uint32_t nValue)
{
    uint8_t* p = address(x, y);
    for (int i = 0; i < m_nBytesPerPixel; ++i)
        p[i] = (uint8_t)(nValue >> (8 * i));
}

uint32_t MemPixelStore::mapColor(const Color& color) const
{
    // A channel the format lacks contributes no bits.
    return bitsFromChannel(color.r, m_aChannels[0]) | bitsFromChannel(color.g, m_aChannels[1]) |
           bitsFromChannel(color.b, m_aChannels[2]) | bitsFromChannel(color.a, m_aChannels[3]);
}

Color MemPixelStore::unmapColor(uint32_t nValue) const
{
    const int nR = channelFromBits(nValue, m_aChannels[0]);
    const int nG = channelFromBits(nValue, m_aChannels[1]);
    const int nB = channelFromBits(nValue, m_aChannels[2]);
    const int nA = channelFromBits(nValue, m_aChannels[3]);
    // Colour channels the format lacks read as 0, and a missing alpha reads as 255 (opaque).
    return Color(nR < 0 ? 0 : nR, nG < 0 ? 0 : nG, nB < 0 ? 0 : nB, nA < 0 ? 255 : nA);
}

Color MemPixelStore::getPixel(int x, int y) const
{
    return unmapColor(getRaw(x, y));
}

void MemPixelStore::setPixel(int x, int y, const Color& color)
{
    setRaw(x, y, mapColor(color));
}

void MemPixelStore::setColorKey(const Color& key)
{
    m_bColorKey = true;
    // The key is kept as stored bits with alpha 255, so only red, green and blue identify it.
    m_nColorKey = mapColor(Color(key.r, key.g, key.b, 255));
}

Color MemPixelStore::getColorKey() const
{
    Color key = unmapColor(m_nColorKey);
    // Alpha is forced to 255 because only the colour of a key counts.
    key.a = 255;
    return key;
}

int MemPixelStore::getAlpha() const
{
    // The image-wide alpha applies only to a store without an alpha channel; one with its own
    // alpha answers 255.
    return hasAlphaChannel() ? 255 : m_nAlpha;
}

// ---- MemImage ----------------------------------------------------------------------------------

MemImage::MemImage(const PixelFormat& opaqueFormat, const PixelFormat& alphaFormat)
    : m_opaqueFormat(opaqueFormat), m_alphaFormat(alphaFormat), m_nLockDepth(0),
      m_nGeometryChanges(0)
{
}

MemImage::~MemImage() {}

void MemImage::setStore(const RIR::SmartPtr<MemPixelStore>& pStore)
{
    RIR_TRACE("MemImage::setStore");
    m_pStore = pStore;
    // The view is reset to the whole store at offset (0, 0), and the canvas to its size at the
    // origin; a null store gives a 0 x 0 view.
    m_nSurfaceX = 0;
    m_nSurfaceY = 0;
    m_nPhysWidth = pStore ? pStore->getWidth() : 0;
    m_nPhysHeight = pStore ? pStore->getHeight() : 0;
    setVirtualCanvas(0, 0, m_nPhysWidth, m_nPhysHeight);
}

void MemImage::setScale(float fScale)
{
    RIR_TRACE("MemImage::setScale");
    // The scale lives in the store and so is shared by every image that shares it. Without a store
    // the call does nothing, and getScale answers 1.
    if (m_pStore)
        m_pStore->setScale(fScale);
}

float MemImage::getScale() const
{
    return m_pStore ? m_pStore->getScale() : 1.0f;
}

namespace
{

// The source rectangle read out first, so that drawing an image into itself reads the old pixels.
std::vector<Color> readRect(Image* pSrc, int sx, int sy, int w, int h)
{
    RIR_TRACE("readRect");
    std::vector<Color> aPixels((size_t)w * h);
    // The source stays locked for the reads, since getPixel on a MemImage throws when it is
    // unlocked.
    ImageLock lock(pSrc);
    MemImage* pMem = dynamic_cast<MemImage*>(pSrc);
    RIR::SmartPtr<MemPixelStore> pStore = pMem ? pMem->getStore() : RIR::SmartPtr<MemPixelStore>();
    // A MemImage with a store is read straight from its rows; any other image, or one without a
    // store, goes pixel by pixel below.
    if (pStore && w > 0 && h > 0)
    {
        // The stored pixels straight from their rows (the clipped rectangle lies inside them).
        int nSurfaceX = 0;
        int nSurfaceY = 0;
        pMem->getSurfaceOffset(&nSurfaceX, &nSurfaceY);
        const int nBytes = pStore->getBytesPerPixel();
        // The corners as getPixel checks them: locked, inside the stored area and the store.
        pSrc->getPixel(sx, sy);
        pSrc->getPixel(sx + w - 1, sy + h - 1);
        Color* pTo = aPixels.data();
        for (int j = 0; j < h; ++j)
        {
            // rowAddress also decodes a pending picture before its first read.
            const uint8_t* p =
                pStore->rowAddress(nSurfaceY + sy + j) + (size_t)(nSurfaceX + sx) * nBytes;
            for (int i = 0; i < w; ++i, p += nBytes)
                *pTo++ = pStore->unmapColor(loadRaw(p, nBytes));
        }
        return aPixels;
    }
    // An empty rectangle skips both loops and gives an empty vector.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            aPixels[(size_t)j * w + i] = pSrc->getPixel(sx + i, sy + j);
    return aPixels;
}

uint8_t mix(int nSrc, int nDst, int nAlpha)
{
    // The blend rounds to nearest: mix(200, 100, 128) = (25600 + 12700 + 127) / 255 = 150.
    return (uint8_t)((nSrc * nAlpha + nDst * (255 - nAlpha) + 127) / 255);
}

} // namespace

void MemImage::blendRect(Image* pSrc, const Rect& srcRect, int x, int y)
{
    RIR_TRACE("MemImage::blendRect");
    RIR_ASSERT(pSrc);
    int sx, sy, w, h, dx, dy;
    // When clipBlitAt answers false, the call draws nothing and marks nothing changed.
    if (!clipBlitAt(pSrc, srcRect, x, y, &sx, &sy, &w, &h, &dx, &dy))
        return;

    // The source's alpha, key and image-wide alpha are read once, before any lock is taken.
    const bool bSrcAlpha = pSrc->hasAlpha();
    const bool bKey = pSrc->hasColorKey();
    const Color key = bKey ? pSrc->getColorKey() : Color();
    const int nSurfaceAlpha = pSrc->getAlpha();
    MemImage* pMem = dynamic_cast<MemImage*>(pSrc);
    ChannelBytes from;
    ChannelBytes to;
    // The fast path excludes a shared store because it writes while it reads; drawing from the
    // same store goes through readRect's copy instead.
    if (pMem && pMem->m_pStore && m_pStore && pMem->m_pStore != m_pStore &&
        from.init(*pMem->m_pStore) && to.init(*m_pStore))
    {
        // Another store, both with a byte per channel: the same blend, byte by byte.
        ImageLock srcLock(pSrc);
        ImageLock lock(this);
        // The corners as getPixel checks them: locked, inside the stored area and the store.
        pMem->checkRect(sx, sy, w, h, "getPixel");
        checkRect(dx, dy, w, h, "getPixel");
        const bool bDstAlpha = to.nA >= 0;
        // The corners are checked: the rows between lie in both stores.
        const uint8_t* pFromRow = pMem->pixelAddress(sx, sy);
        uint8_t* pToRow = pixelAddress(dx, dy);
        const size_t nFromPitch = (size_t)pMem->m_pStore->getPitch();
        const size_t nToPitch = (size_t)m_pStore->getPitch();
        for (int j = 0; j < h; ++j, pFromRow += nFromPitch, pToRow += nToPitch)
        {
            const uint8_t* pFrom = pFromRow;
            uint8_t* pTo = pToRow;
            for (int i = 0; i < w; ++i, pFrom += from.nBytes, pTo += to.nBytes)
            {
                const uint8_t nR = pFrom[from.nR];
                const uint8_t nG = pFrom[from.nG];
                const uint8_t nB = pFrom[from.nB];
                // The key is compared on red, green and blue only; the source's alpha plays no
                // part.
                if (bKey && nR == key.r && nG == key.g && nB == key.b)
                    continue;
                if (bSrcAlpha)
                {
                    // Blended by the source's alpha; the destination keeps its own alpha.
                    const uint8_t nBy = pFrom[from.nA];
                    // Alpha 0 leaves the destination unchanged, and alpha 255 copies the source.
                    pTo[to.nR] = mix(nR, pTo[to.nR], nBy);
                    pTo[to.nG] = mix(nG, pTo[to.nG], nBy);
                    pTo[to.nB] = mix(nB, pTo[to.nB], nBy);
                }
                else
                {
                    // By the image-wide alpha; the pixels drawn become opaque.
                    pTo[to.nR] = mix(nR, pTo[to.nR], nSurfaceAlpha);
                    pTo[to.nG] = mix(nG, pTo[to.nG], nSurfaceAlpha);
                    pTo[to.nB] = mix(nB, pTo[to.nB], nSurfaceAlpha);
                    if (bDstAlpha)
                        pTo[to.nA] = 255;
                }
            }
        }
        notifyChanged();
        return;
    }

    // The source is read out before this image is locked and written, so drawing an image into
    // itself blends old pixels.
    const std::vector<Color> aSrc = readRect(pSrc, sx, sy, w, h);
    {
        ImageLock lock(this);
        checkRect(dx, dy, w, h, "getPixel");
        MemPixelStore& store = *m_pStore;
        const int nBytes = store.getBytesPerPixel();
        for (int j = 0; j < h; ++j)
        {
            uint8_t* p =
                store.rowAddress(m_nSurfaceY + dy + j) + (size_t)(m_nSurfaceX + dx) * nBytes;
            for (int i = 0; i < w; ++i, p += nBytes)
            {
                const Color& s = aSrc[(size_t)j * w + i];
                // The key from getColorKey carries alpha 255, so the source pixel's alpha is
                // replaced by 255 before comparing.
                if (bKey && Color(s.r, s.g, s.b, 255) == key)
                    continue;
                Color d = store.unmapColor(loadRaw(p, nBytes));
                if (bSrcAlpha)
                {
                    // Blended by the source's alpha; the destination keeps its own alpha.
                    d = Color(mix(s.r, d.r, s.a), mix(s.g, d.g, s.a), mix(s.b, d.b, s.a), d.a);
                }
                else
                {
                    // By the image-wide alpha; the pixels drawn become opaque.
                    d = Color(mix(s.r, d.r, nSurfaceAlpha), mix(s.g, d.g, nSurfaceAlpha),
                              mix(s.b, d.b, nSurfaceAlpha), 255);
                }
                // In a format without alpha, mapColor drops d.a.
                storeRaw(p, nBytes, store.mapColor(d));
            }
        }
    }
    notifyChanged();
}

void MemImage::copyRect(Image* pSrc, const Rect& srcRect, int x, int y)
{
    RIR_TRACE("MemImage::copyRect");
    RIR_ASSERT(pSrc);
    int sx, sy, w, h, dx, dy;
    if (!clipBlitAt(pSrc, srcRect, x, y, &sx, &sy, &w, &h, &dx, &dy))
        return;

    MemImage* pMem = dynamic_cast<MemImage*>(pSrc);
    // First path: two different stores whose formats cannot be copied as raw bits.
    if (pMem && pMem->m_pStore && m_pStore && pMem->m_pStore != m_pStore &&
        !sameVerbatimFormat(*pMem->m_pStore, *m_pStore))
    {
        // Another store in another format: each pixel converted on its way.
        ImageLock srcLock(pSrc);
        ImageLock lock(this);
        // The corners as getPixel checks them: locked, inside the stored area and the store.
        pMem->checkRect(sx, sy, w, h, "getPixel");
        checkRect(dx, dy, w, h, "setPixel");
        const MemPixelStore& from = *pMem->m_pStore;
        MemPixelStore& to = *m_pStore;
        const int nFromBytes = from.getBytesPerPixel();
        const int nToBytes = to.getBytesPerPixel();
        // Both with red, green and blue bytes: the bytes moved, alpha 255 where the source has
        // none.
        ChannelBytes fromBytes;
        ChannelBytes toBytes;
        // The byte path is used only when both formats keep their channels in whole bytes;
        // otherwise each pixel goes through Color, which scales narrower channels.
        const bool bBytes = fromBytes.init(from) && toBytes.init(to);
        const bool bToAlpha = toBytes.nA >= 0;
        const bool bFromAlpha = fromBytes.nA >= 0;
        const uint8_t* pFromRow = pMem->pixelAddress(sx, sy);
        uint8_t* pToRow = pixelAddress(dx, dy);
        for (int j = 0; j < h; ++j, pFromRow += from.getPitch(), pToRow += to.getPitch())
        {
            const uint8_t* pFrom = pFromRow;
            uint8_t* pTo = pToRow;
            if (bBytes)
                for (int i = 0; i < w; ++i, pFrom += nFromBytes, pTo += nToBytes)
                {
                    pTo[toBytes.nR] = pFrom[fromBytes.nR];
                    pTo[toBytes.nG] = pFrom[fromBytes.nG];
                    pTo[toBytes.nB] = pFrom[fromBytes.nB];
                    if (bToAlpha)
                        pTo[toBytes.nA] = bFromAlpha ? pFrom[fromBytes.nA] : (uint8_t)255;
                }
            else
                for (int i = 0; i < w; ++i, pFrom += nFromBytes, pTo += nToBytes)
                    storeRaw(pTo, nToBytes,
                             to.mapColor(from.unmapColor(loadRaw(pFrom, nFromBytes))));
        }
    }
    else if (pMem && pMem->m_pStore && m_pStore && sameVerbatimFormat(*pMem->m_pStore, *m_pStore))
    {
        // The stored bits row by row, through a copy of the source rows when both share a store.
        ImageLock srcLock(pSrc);
        ImageLock lock(this);
        // The corners as getPixel checks them: locked, inside the stored area and the store.
        pMem->checkRect(sx, sy, w, h, "getPixel");
        checkRect(dx, dy, w, h, "setPixel");
        const int nBytes = m_pStore->getBytesPerPixel();
        const size_t nRowBytes = (size_t)w * nBytes;
        const size_t nFromPitch = (size_t)pMem->m_pStore->getPitch();
        const size_t nToPitch = (size_t)m_pStore->getPitch();
        const uint8_t* pFromRow = pMem->pixelAddress(sx, sy);
        uint8_t* pToRow = pixelAddress(dx, dy);
        std::vector<uint8_t> abRows;
        // memcpy is undefined on overlapping memory, so rows from a shared store are first
        // gathered into abRows.
        if (pMem->m_pStore == m_pStore)
        {
            abRows.resize(nRowBytes * h);
            for (int j = 0; j < h; ++j)
                std::memcpy(&abRows[nRowBytes * j], pFromRow + nFromPitch * j, nRowBytes);
            pFromRow = abRows.data();
        }
        // The buffered rows are packed nRowBytes apart, whereas the store's rows are a pitch
        // apart.
        const size_t nFromStep = abRows.empty() ? nFromPitch : nRowBytes;
        for (int j = 0; j < h; ++j, pFromRow += nFromStep, pToRow += nToPitch)
            std::memcpy(pToRow, pFromRow, nRowBytes);
    }
    else
    {
        // Third path: a source that is not a MemImage, or a shared store in a non-exact format.
        // readRect's copy made up front covers any overlap.
        const std::vector<Color> aSrc = readRect(pSrc, sx, sy, w, h);
        ImageLock lock(this);
        checkRect(dx, dy, w, h, "setPixel");
        MemPixelStore& store = *m_pStore;
        const int nBytes = store.getBytesPerPixel();
        for (int j = 0; j < h; ++j)
        {
            uint8_t* p =
                store.rowAddress(m_nSurfaceY + dy + j) + (size_t)(m_nSurfaceX + dx) * nBytes;
            for (int i = 0; i < w; ++i, p += nBytes)
                storeRaw(p, nBytes, store.mapColor(aSrc[(size_t)j * w + i]));
        }
    }
    notifyChanged();
}

bool MemImage::composeRows(Image* pSrc, int sx, int sy, int w, int h, int dx, int dy)
{
    RIR_TRACE("MemImage::composeRows");
    // Both images are locked before getPixelRows, which answers false for an unlocked image.
    ImageLock srcLock(pSrc);
    ImageLock lock(this);
    PixelRows from;
    PixelRows to;
    // Answering false lets composeRect take the Color path; the ImageLock destructors unlock both
    // images on the way out.
    if (!pSrc->getPixelRows(&from) || !getPixelRows(&to))
        return false;
    // The corners as getPixel checks them: locked, inside the stored area and the store.
    pSrc->getPixel(sx, sy);
    pSrc->getPixel(sx + w - 1, sy + h - 1);
    // The destination is checked against this image's lock, area and store before any row is
    // written.
    checkRect(dx, dy, w, h, "getPixel");
    for (int j = 0; j < h; ++j)
        composeRow(from.row(sy + j) + (size_t)sx * from.nBytesPerPixel,
                   to.row(dy + j) + (size_t)dx * to.nBytesPerPixel, w, from, to);
    return true;
}

void MemImage::composeRect(Image* pSrc, int sx, int sy, int w, int h, int x, int y)
{
    RIR_TRACE("MemImage::composeRect");
    RIR_ASSERT(pSrc);
    int dx = 0;
    int dy = 0;
    if (!clipBlitAt(pSrc, x, y, &sx, &sy, &w, &h, &dx, &dy))
        return;

    // From another image whose pixels lie in rows of bytes (a rendered text, a picture of the
    // test kit), straight from row to row; composing into itself reads the old pixels first.
    if (pSrc != this && composeRows(pSrc, sx, sy, w, h, dx, dy))
    {
        notifyChanged();
        return;
    }
    const std::vector<Color> aSrc = readRect(pSrc, sx, sy, w, h);
    {
        ImageLock lock(this);
        checkRect(dx, dy, w, h, "getPixel");
        MemPixelStore& store = *m_pStore;
        const int nBytes = store.getBytesPerPixel();
        for (int j = 0; j < h; ++j)
        {
            uint8_t* p =
                store.rowAddress(m_nSurfaceY + dy + j) + (size_t)(m_nSurfaceX + dx) * nBytes;
            for (int i = 0; i < w; ++i, p += nBytes)
            {
                const Color& s = aSrc[(size_t)j * w + i];
                // Fully transparent source pixels are skipped; every other pixel is blended over
                // the stored colour by blendPixel.
                if (s.a == 0)
                    continue;
                storeRaw(p, nBytes,
                         store.mapColor(blendPixel(store.unmapColor(loadRaw(p, nBytes)), s)));
            }
        }
    }
    notifyChanged();
}

void MemImage::composeCoverageRect(const uint8_t* pFirst, int nPitch, int w, int h, int dx, int dy,
                                   const Color& color)
{
    RIR_TRACE("MemImage::composeCoverageRect");
    {
        ImageLock lock(this);
        checkRect(dx, dy, w, h, "getPixel");
        PixelRows to;
        // When this image exposes rows of bytes, composeCoverageRow writes them directly;
        // otherwise each pixel goes through Color below.
        const bool bRows = getPixelRows(&to);
        MemPixelStore& store = *m_pStore;
        const int nBytes = store.getBytesPerPixel();
        for (int j = 0; j < h; ++j)
        {
            // The cast does the multiplication in pointer width. nPitch is the step between
            // coverage rows and is independent of the store's pitch.
            const uint8_t* pFrom = pFirst + (intptr_t)j * nPitch;
            if (bRows)
            {
                composeCoverageRow(pFrom, to.row(dy + j) + (size_t)dx * to.nBytesPerPixel, w, color,
                                   to);
                continue;
            }
            uint8_t* p =
                store.rowAddress(m_nSurfaceY + dy + j) + (size_t)(m_nSurfaceX + dx) * nBytes;
            for (int i = 0; i < w; ++i, p += nBytes)
            {
                // Coverage becomes the colour's alpha: coverage 128 with red blends Color(255, 0,
                // 0, 128); coverage 0 leaves the pixel unchanged.
                if (pFrom[i] == 0)
                    continue;
                const Color s(color.r, color.g, color.b, pFrom[i]);
                storeRaw(p, nBytes,
                         store.mapColor(blendPixel(store.unmapColor(loadRaw(p, nBytes)), s)));
            }
        }
    }
    notifyChanged();
}

void MemImage::fill(const Color& color)
{
    RIR_TRACE("MemImage::fill");
    // With no store, nothing is written and nothing is marked changed.
    if (!m_pStore)
        return;
    // An empty stored area only marks the store changed.
    if (m_nPhysWidth > 0 && m_nPhysHeight > 0)
    {
        // The corners as setPixel checks them, then the colour's bits row by row.
        const uint32_t nValue = m_pStore->mapColor(color);
        // Writing the two corners first makes an area reaching past the store throw before the
        // bulk writes. fill checks no lock.
        m_pStore->setRaw(m_nSurfaceX, m_nSurfaceY, nValue);
        m_pStore->setRaw(m_nSurfaceX + m_nPhysWidth - 1, m_nSurfaceY + m_nPhysHeight - 1, nValue);
        const int nBytes = m_pStore->getBytesPerPixel();
        const size_t nRowBytes = (size_t)m_nPhysWidth * nBytes;
        uint8_t* pFirst = m_pStore->rowAddress(m_nSurfaceY) + (size_t)m_nSurfaceX * nBytes;
        // Only the first row is built pixel by pixel; every other row is a copy of it. A 3-pixel
        // 24-bit row copies 9 bytes.
        for (int x = 0; x < m_nPhysWidth; ++x)
            storeRaw(pFirst + (size_t)x * nBytes, nBytes, nValue);
        for (int y = 1; y < m_nPhysHeight; ++y)
            std::memcpy(m_pStore->rowAddress(m_nSurfaceY + y) + (size_t)m_nSurfaceX * nBytes,
                        pFirst, nRowBytes);
    }
    m_pStore->markChanged();
}

PixelFormat MemImage::getPixelFormat() const
{
    // Without a store the answer is a default PixelFormat.
    return m_pStore ? m_pStore->getFormat() : PixelFormat();
}

RIR::SmartPtr<Image> MemImage::convertToFormat(const PixelFormat& format)
{
    RIR_TRACE("MemImage::convertToFormat");
    // The new image gets the same two display formats as this one.
    RIR::SmartPtr<MemImage> pImage = new MemImage(m_opaqueFormat, m_alphaFormat);
    if (m_pStore)
    {
        // The whole store is converted, as the SDL back-end does for a view.
        RIR::SmartPtr<MemPixelStore> pStore =
            new MemPixelStore(m_pStore->getWidth(), m_pStore->getHeight(), format);
        const MemPixelStore& old = *m_pStore;
        const int nOldBytes = old.getBytesPerPixel();
        const int nNewBytes = pStore->getBytesPerPixel();
        // Equal exact formats copy rows as raw bits; any other pair converts each pixel through
        // Color.
        const bool bVerbatim = sameVerbatimFormat(old, *pStore);
        for (int y = 0; y < old.getHeight(); ++y)
        {
            const uint8_t* pFrom = old.rowAddress(y);
            uint8_t* pTo = pStore->rowAddress(y);
            if (bVerbatim)
                std::memcpy(pTo, pFrom, (size_t)old.getWidth() * nOldBytes);
            else
                for (int x = 0; x < old.getWidth(); ++x, pFrom += nOldBytes, pTo += nNewBytes)
                    storeRaw(pTo, nNewBytes,
                             pStore->mapColor(old.unmapColor(loadRaw(pFrom, nOldBytes))));
        }
        // setStore makes the new image show its whole store, even when this image showed only part
        // of its own.
        pImage->setStore(pStore);
    }
    pImage->copyAttributesFrom(this);
    return RIR::SmartPtr<Image>(pImage);
}

bool MemImage::hasAlpha() const
{
    return m_pStore && m_pStore->hasAlphaChannel();
}

bool MemImage::hasColorKey() const
{
    return m_pStore && m_pStore->hasColorKey();
}

void MemImage::setColorKey(const Color& key)
{
    RIR_TRACE("MemImage::setColorKey");
    if (m_pStore)
        m_pStore->setColorKey(key);
}

Color MemImage::getColorKey() const
{
    return m_pStore ? m_pStore->getColorKey() : Color();
}

void MemImage::convertStore(const PixelFormat& format)
{
    RIR_TRACE("MemImage::convertStore");
    if (!m_pStore)
        return;
    const MemPixelStore& old = *m_pStore;
    // Going to an alpha format turns the colour key into transparent pixels; going to an opaque
    // one keeps the key.
    const bool bKeyToAlpha = format.m_nAlphaMask != 0 && old.hasColorKey();
    RIR::SmartPtr<MemPixelStore> pStore =
        new MemPixelStore(old.getWidth(), old.getHeight(), format);
    const Color key = old.getColorKey();
    const int nOldBytes = old.getBytesPerPixel();
    const int nNewBytes = pStore->getBytesPerPixel();
    // Turning the key into alpha changes pixels, so raw row copies are ruled out in that case.
    const bool bVerbatim = !bKeyToAlpha && sameVerbatimFormat(old, *pStore);
    for (int y = 0; y < old.getHeight(); ++y)
    {
        const uint8_t* pFrom = old.rowAddress(y);
        uint8_t* pTo = pStore->rowAddress(y);
        if (bVerbatim)
        {
            std::memcpy(pTo, pFrom, (size_t)old.getWidth() * nOldBytes);
            continue;
        }
        for (int x = 0; x < old.getWidth(); ++x, pFrom += nOldBytes, pTo += nNewBytes)
        {
            Color c = old.unmapColor(loadRaw(pFrom, nOldBytes));
            // Pixels matching the key in colour become fully transparent: with a key of (255, 0,
            // 255), those pixels get alpha 0 in the new store.
            if (bKeyToAlpha && Color(c.r, c.g, c.b, 255) == key)
                c.a = 0;
            storeRaw(pTo, nNewBytes, pStore->mapColor(c));
        }
    }
    // The key survives only when it was not turned into alpha.
    if (old.hasColorKey() && !bKeyToAlpha)
        pStore->setColorKey(key);
    // Image-wide alpha and scale carry over. The surface offset and stored size are untouched and
    // still fit, because the new store has the old store's size.
    pStore->setAlpha(old.getAlpha());
    pStore->setScale(old.getScale());
    pStore->markChanged();
    // The old store is read up to this point and replaced only at the end.
    m_pStore = pStore;
}

void MemImage::toDisplayFormatAlpha()
{
    RIR_TRACE("MemImage::toDisplayFormatAlpha");
    applyPendingChanges();
    // Pending changes are applied before the store is converted and replaced.
    convertStore(m_alphaFormat);
}

void MemImage::toDisplayFormat()
{
    RIR_TRACE("MemImage::toDisplayFormat");
    applyPendingChanges();
    convertStore(m_opaqueFormat);
}

void MemImage::setAlpha(int nAlpha)
{
    RIR_TRACE("MemImage::setAlpha");
    if (m_pStore)
        m_pStore->setAlpha(nAlpha);
}

int MemImage::getAlpha() const
{
    return m_pStore ? m_pStore->getAlpha() : 255;
}

void MemImage::onChanged()
{
    RIR_TRACE("MemImage::onChanged");
    // Only the counter changes here; no pixels are touched.
    ++m_nGeometryChanges;
}

void MemImage::notifyChanged()
{
    RIR_TRACE("MemImage::notifyChanged");
    // Without a store there is nothing to mark.
    if (m_pStore)
        m_pStore->markChanged();
}

void MemImage::checkPixel(int x, int y, const char* pszWhat) const
{
    // The lock is tested first, so an unlocked access throws BadStateException even with bad
    // coordinates.
    if (m_nLockDepth <= 0)
    {
        RIR::String sMessage = RIR::String::format("MemImage::%s : image not locked", pszWhat);
        RIR_THROW(BadStateException, sMessage.c_str());
    }
    // Coordinates count within the stored area, not the canvas; with no store, every coordinate
    // fails.
    if (x < 0 || y < 0 || x >= m_nPhysWidth || y >= m_nPhysHeight || !m_pStore)
    {
        RIR::String sMessage =
            RIR::String::format("MemImage::%s : (%d, %d) outside the stored %d x %d pixels",
                                pszWhat, x, y, m_nPhysWidth, m_nPhysHeight);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
}

void MemImage::checkRect(int x, int y, int w, int h, const char* pszWhat) const
{
    // The image's own corners are checked first. The store's corners are then read at the surface
    // offset, which throws when the stored area reaches past the store (for instance after
    // sharePixels with a smaller store) and decodes a pending picture.
    checkPixel(x, y, pszWhat);
    checkPixel(x + w - 1, y + h - 1, pszWhat);
    m_pStore->getRaw(m_nSurfaceX + x, m_nSurfaceY + y);
    m_pStore->getRaw(m_nSurfaceX + x + w - 1, m_nSurfaceY + y + h - 1);
}

uint8_t* MemImage::pixelAddress(int x, int y) const
{
    // No checks here: callers run checkRect first.
    return m_pStore->rowAddress(m_nSurfaceY + y) +
           (size_t)(m_nSurfaceX + x) * m_pStore->getBytesPerPixel();
}

Color MemImage::getPixel(int x, int y) const
{
    checkPixel(x, y, "getPixel");
    return m_pStore->getPixel(m_nSurfaceX + x, m_nSurfaceY + y);
}

bool MemImage::showsSamePixels(const Image* pOther) const
{
    const MemImage* pImage = dynamic_cast<const MemImage*>(pOther);
    // Two images show the same pixels only when they share a store and show the same window of it.
    return pImage && m_pStore && pImage->m_pStore.get() == m_pStore.get() &&
           pImage->m_nSurfaceX == m_nSurfaceX && pImage->m_nSurfaceY == m_nSurfaceY &&
           pImage->m_nPhysWidth == m_nPhysWidth && pImage->m_nPhysHeight == m_nPhysHeight;
}

bool MemImage::getPixelRows(PixelRows* pRows)
{
    // The answer is false for an unlocked, storeless or empty image, and for a format
    // layoutPixelRows cannot lay out.
    if (m_nLockDepth <= 0 || !m_pStore || m_nPhysWidth <= 0 || m_nPhysHeight <= 0 ||
        !layoutPixelRows(m_pStore->getFormat(), m_pStore->getBytesPerPixel(), pRows))
        return false;
    // pFirst is the first pixel of the stored area, while the pitch is that of the whole store, so
    // row n lies n pitches further on.
    pRows->pFirst = m_pStore->rowAddress(m_nSurfaceY) +
                    (size_t)m_nSurfaceX * (size_t)m_pStore->getBytesPerPixel();
    pRows->nPitch = m_pStore->getPitch();
    return true;
}

void MemImage::setPixel(int x, int y, const Color& color)
{
    checkPixel(x, y, "setPixel");
    m_pStore->setPixel(m_nSurfaceX + x, m_nSurfaceY + y, color);
}

void MemImage::lock()
{
    // Locks nest, and each lock needs its own unlock.
    ++m_nLockDepth;
}

void MemImage::unlock()
{
    // An unbalanced unlock throws instead of driving the depth below zero.
    if (m_nLockDepth <= 0)
        RIR_THROW(BadStateException, "MemImage::unlock : image not locked");
    --m_nLockDepth;
}

void MemImage::sharePixels(Image* pOther)
{
    RIR_TRACE("MemImage::sharePixels");
    MemImage* pMem = dynamic_cast<MemImage*>(pOther);
    if (!pMem)
        RIR_THROW(BadParmException, "MemImage::sharePixels : the other image is no MemImage");
    // Only the store changes; the surface offset, stored size and canvas stay as they were, and
    // checkRect's store checks guard accesses that no longer fit.
    m_pStore = pMem->m_pStore;
}

void MemImage::setStoredArea(int x, int y, int w, int h)
{
    RIR_TRACE("MemImage::setStoredArea");
    // The new store takes the alpha format if the image has alpha now, and the opaque format
    // otherwise.
    RIR::SmartPtr<MemPixelStore> pStore =
        new MemPixelStore(w, h, hasAlpha() ? m_alphaFormat : m_opaqueFormat);
    if (m_pStore)
    {
        // The old pixels keep their canvas positions; what falls outside the new area is dropped.
        const int64_t nOffX = (int64_t)m_nCanvasX - x;
        const int64_t nOffY = (int64_t)m_nCanvasY - y;
        for (int j = 0; j < m_nPhysHeight; ++j)
            for (int i = 0; i < m_nPhysWidth; ++i)
            {
                // Old pixels keep their canvas positions: with the canvas at (10, 10) and a new
                // area at (12, 8), nOffX is -2 and nOffY is 2, so old pixel (2, 0) lands at (0, 2)
                // and old columns 0 and 1 are dropped.
                const int64_t nX = nOffX + i;
                const int64_t nY = nOffY + j;
                if (nX >= 0 && nY >= 0 && nX < w && nY < h)
                    pStore->setPixel((int)nX, (int)nY,
                                     m_pStore->getPixel(m_nSurfaceX + i, m_nSurfaceY + j));
            }
    }
    pStore->markChanged();
    // The canvas size is saved because setStore resets the canvas to the new store's size.
    const int nWidth = m_nWidth;
    const int nHeight = m_nHeight;
    setStore(pStore);
    setVirtualCanvas(x, y, nWidth, nHeight);
}

void MemImage::loadFromFile(const char* pszName, bool bConvert, bool bAlphaMask)
{
    RIR_TRACE("MemImage::loadFromFile");
    RIR_ASSERT(pszName);
    ImageEnvironment* pEnv = getImageEnvironment();
    // The list starts with "", so the name as given is offered before the extensions.
    static const char* const s_apszPictureExtensions[] = {"", ".jpg", ".png", ".tga", nullptr};
    static const char* const s_apszMaskExtensions[] = {".jpg", ".png", nullptr};

    const RIR::String sResolved = pEnv->resolveResourceName(pszName, s_apszPictureExtensions);
    // An empty resolved name counts as not found.
    if (sResolved.length() == 0)
    {
        RIR::String sMessage =
            RIR::String::format("MemImage::loadFromFile : resource %s not found", pszName);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    RIR::String sMask;
    // A mask is looked for only when asked, and never for a name that is itself a mask.
    if (bAlphaMask && !std::strstr(pszName, ".alpha"))
        sMask = pEnv->resolveResourceName((RIR::String(pszName) + ".alpha").c_str(),
                                          s_apszMaskExtensions);

    // openPicture throws ResourceException for data that is not a picture.
    RIR::SmartPtr<MemPixelStore> pStore = openPicture(sResolved.c_str());

    // "door.png" has the marker "door.colorkey": the name without its last four characters.
    const int nLength = sResolved.length();
    const RIR::String sMarker =
        (nLength > 4 ? RIR::String(sResolved.c_str(), nLength - 4) : RIR::String()) + ".colorkey";
    // The key is the bottom-left pixel, and reading it decodes the picture at this point.
    if (pEnv->hasResource(sMarker.c_str()) && pStore->getWidth() > 0 && pStore->getHeight() > 0)
        pStore->setColorKey(pStore->getPixel(0, pStore->getHeight() - 1));

    m_pStore = pStore;
    // A picture with a key keeps its decoded format.
    if (bConvert && !pStore->hasColorKey())
    {
        // Decoded in the format it is to have, a picture needs no conversion.
        const PixelFormat& wanted =
            (pStore->hasAlphaChannel() || sMask.length() > 0) ? m_alphaFormat : m_opaqueFormat;
        if (pStore->getFormat() != wanted)
            convertStore(wanted);
    }

    if (sMask.length() > 0)
    {
        RIR::appendTraceParams("; ");
        RIR::appendTraceParams(sMask.c_str());
        RIR::SmartPtr<MemPixelStore> pMask = openPicture(sMask.c_str());
        // A picture without an alpha channel is converted first, so that it can hold the mask's
        // alpha.
        if (!m_pStore->hasAlphaChannel())
            convertStore(m_alphaFormat);
        // A mask smaller than the picture masks what it covers.
        const int nW = std::min(m_pStore->getWidth(), pMask->getWidth());
        const int nH = std::min(m_pStore->getHeight(), pMask->getHeight());
        const bool bMaskAlpha = pMask->hasAlphaChannel();
        for (int y = 0; y < nH; ++y)
            for (int x = 0; x < nW; ++x)
            {
                const Color m = pMask->getPixel(x, y);
                Color c = m_pStore->getPixel(x, y);
                // The mask's alpha is used when it has one; otherwise its red channel gives the
                // alpha.
                c.a = bMaskAlpha ? m.a : m.r;
                m_pStore->setPixel(x, y, c);
            }
    }
    // convertStore does not reset the view, so setStore makes the view and canvas cover the whole
    // picture.
    setStore(m_pStore);
}

void MemImage::makePixelsOwn()
{
    RIR_TRACE("MemImage::makePixelsOwn");
    // The store's format is kept; with no store, the opaque display format is used.
    const PixelFormat format = m_pStore ? m_pStore->getFormat() : m_opaqueFormat;
    RIR::SmartPtr<MemPixelStore> pStore = new MemPixelStore(m_nPhysWidth, m_nPhysHeight, format);
    if (m_pStore)
    {
        if (m_nPhysWidth > 0 && m_nPhysHeight > 0)
        {
            // The stored area must lie in the old store, as getRaw would check pixel by pixel.
            m_pStore->getRaw(m_nSurfaceX, m_nSurfaceY);
            m_pStore->getRaw(m_nSurfaceX + m_nPhysWidth - 1, m_nSurfaceY + m_nPhysHeight - 1);
            const int nBytes = pStore->getBytesPerPixel();
            for (int y = 0; y < m_nPhysHeight; ++y)
                std::memcpy(pStore->rowAddress(y),
                            m_pStore->rowAddress(m_nSurfaceY + y) + (size_t)m_nSurfaceX * nBytes,
                            (size_t)m_nPhysWidth * nBytes);
        }
        // Image-wide alpha and the colour key carry over to the new store.
        pStore->setAlpha(m_pStore->getAlpha());
        if (m_pStore->hasColorKey())
            pStore->setColorKey(m_pStore->getColorKey());
    }
    pStore->markChanged();
    // The canvas is saved because setStore would reset it to the stored size.
    const int nCanvasX = m_nCanvasX;
    const int nCanvasY = m_nCanvasY;
    const int nWidth = m_nWidth;
    const int nHeight = m_nHeight;
    setStore(pStore);
    setVirtualCanvas(nCanvasX, nCanvasY, nWidth, nHeight);
}

void MemImage::applyHorizontalFlip()
{
    RIR_TRACE("MemImage::applyHorizontalFlip");
    if (!m_pStore)
        return;
    for (int y = 0; y < m_nPhysHeight; ++y)
        for (int i = 0; i < m_nPhysWidth / 2; ++i)
        {
            const int nX1 = m_nSurfaceX + i;
            const int nX2 = m_nSurfaceX + m_nPhysWidth - 1 - i;
            const int nY = m_nSurfaceY + y;
            const uint32_t n = m_pStore->getRaw(nX1, nY);
            m_pStore->setRaw(nX1, nY, m_pStore->getRaw(nX2, nY));
            m_pStore->setRaw(nX2, nY, n);
        }
    m_pStore->markChanged();
}

void MemImage::applyVerticalFlip()
{
    RIR_TRACE("MemImage::applyVerticalFlip");
    if (!m_pStore)
        return;
    // With an odd height the middle row stays in place: height 3 swaps rows 0 and 2 only.
    for (int j = 0; j < m_nPhysHeight / 2; ++j)
        for (int x = 0; x < m_nPhysWidth; ++x)
        {
            const int nX = m_nSurfaceX + x;
            const int nY1 = m_nSurfaceY + j;
            const int nY2 = m_nSurfaceY + m_nPhysHeight - 1 - j;
            const uint32_t n = m_pStore->getRaw(nX, nY1);
            m_pStore->setRaw(nX, nY1, m_pStore->getRaw(nX, nY2));
            m_pStore->setRaw(nX, nY2, n);
        }
    m_pStore->markChanged();
}
