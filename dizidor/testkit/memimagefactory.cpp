/*
 * Makes MemImages for tests, each one given the factory's two display formats, which by default
 * are 24-bit opaque and 32-bit with alpha, red in the lowest byte. Loading goes through the
 * image's own load with a raw pointer held until it returns, while createFromPixels and
 * createBlank build a MemPixelStore first and hand it over with setStore. createEmpty gives an
 * image with no store at all.
 */
#include "testkit/memimagefactory.h"

#include "gfx/imageenv.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "testkit/memimage.h"

#include <algorithm>

// PixelFormat takes bits, then the alpha, red, green and blue masks; an alpha mask of 0 makes the
// opaque format lack alpha.
MemImageFactory::MemImageFactory()
    : m_opaqueFormat(24, 0, 0x000000FFu, 0x0000FF00u, 0x00FF0000u),
      m_alphaFormat(32, 0xFF000000u, 0x000000FFu, 0x0000FF00u, 0x00FF0000u)
{
}

MemImageFactory::MemImageFactory(const PixelFormat& opaqueFormat, const PixelFormat& alphaFormat)
    : m_opaqueFormat(opaqueFormat), m_alphaFormat(alphaFormat)
{
}

MemImageFactory::~MemImageFactory() {}

Image* MemImageFactory::load(const char* pszName)
{
    RIR_TRACE("MemImageFactory::load");
    return loadWithFlags(pszName, true);
}

bool MemImageFactory::exists(const char* pszName)
{
    RIR_TRACE("MemImageFactory::exists");
    // A name counts as existing when the image environment resolves it with one of these
    // extensions to a non-empty name.
    static const char* const s_apszExtensions[] = {".jpg", ".png", ".subimage", nullptr};
    return getImageEnvironment()->resolveResourceName(pszName, s_apszExtensions).length() > 0;
}

Image* MemImageFactory::loadWithFlags(const char* pszName, bool bConvert)
{
    RIR_TRACE("MemImageFactory::loadWithFlags");
    // The image is only held by a raw pointer until it is returned, so a throwing load must delete
    // it before the exception goes on.
    MemImage* pImage = new MemImage(m_opaqueFormat, m_alphaFormat);
    try
    {
        pImage->load(pszName, bConvert, true);
    }
    catch (...)
    {
        delete pImage;
        throw;
    }
    return pImage;
}

Image* MemImageFactory::createFromPixels(void* pPixels, int nWidth, int nHeight, int nDepth,
                                         int nPitch, unsigned nRMask, unsigned nGMask,
                                         unsigned nBMask, unsigned nAMask)
{
    RIR_TRACE("MemImageFactory::createFromPixels");
    // The store works over the caller's pixels with the caller's pitch and masks, not the factory
    // formats, and that memory must outlive the store.
    const PixelFormat format((uint32_t)nDepth, nAMask, nRMask, nGMask, nBMask);
    RIR::SmartPtr<MemPixelStore> pStore =
        new MemPixelStore(pPixels, nWidth, nHeight, nPitch, format);
    MemImage* pImage = new MemImage(m_opaqueFormat, m_alphaFormat);
    pImage->setStore(pStore);
    return pImage;
}

Image* MemImageFactory::createBlank(int nWidth, int nHeight, bool bAlpha)
{
    RIR_TRACE("MemImageFactory::createBlank");
    // Sizes below 1 are raised to 1, so a request of 0 x 5 gives a 1 x 5 store.
    RIR::SmartPtr<MemPixelStore> pStore = new MemPixelStore(
        std::max(nWidth, 1), std::max(nHeight, 1), bAlpha ? m_alphaFormat : m_opaqueFormat);
    MemImage* pImage = new MemImage(m_opaqueFormat, m_alphaFormat);
    pImage->setStore(pStore);
    // Transparent: a new store is all zero bytes already, which is transparent black in every
    // format whose channels map zero to zero; only another one is filled. Either way it counts
    // as a change, as a fill does.
    if (bAlpha && pStore->mapColor(Color(0, 0, 0, 0)) != 0)
        pImage->fill(Color(0, 0, 0, 0));
    else if (bAlpha)
        pStore->markChanged();
    return pImage;
}

Image* MemImageFactory::createEmpty()
{
    RIR_TRACE("MemImageFactory::createEmpty");
    return new MemImage(m_opaqueFormat, m_alphaFormat);
}
