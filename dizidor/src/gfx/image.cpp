/*
 * Keeps an image's geometry, shares pixels between images, and loads pictures. The geometry is a
 * stored (physical) area placed at a canvas offset inside a larger virtual size, an insertion
 * point that positions the image, and a surface offset into pixels that may belong to another
 * image. Flips and pixel sharing are recorded, not carried out: a flip mirrors the offsets and
 * sets a pending flag, and sharing sets m_bSharedPixels. applyPendingChanges later makes the
 * pixels private and mirrors them. load reads either a ".subimage" definition, which cuts a
 * rectangle from a parent image's pixels, or a file, then applies a ".spec" or trims
 * automatically.
 */
#include "gfx/image.h"

#include "gfx/imagearith.h"
#include "gfx/imageenv.h"
#include "gfx/imagefactory.h"
#include "gfx/imagesidefiles.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list.h"
#include "rir2/resource.h"

#include <utility>

// Process-wide; load reads it, and it causes autoTrim only when bConvert is set and there is no
// ".spec" resource.
bool Image::s_bAutoTrim = false;

namespace
{

// The pictures whose Image::load is running, innermost last, lower-cased. A ".subimage" names
// its parent, which is loaded through the image cache while the child's load is still running;
// a chain that leads back to a name on this list would recurse without end.
RIR::List<RIR::String>& loadsInProgress()
{
    // Function-local static, so the list exists before the first load that uses it.
    static RIR::List<RIR::String> s_lNames;
    return s_lNames;
}

// Puts a name on the list for the duration of one load.
class LoadInProgress
{
public:
    explicit LoadInProgress(const char* pszName)
    {
        RIR_TRACE("LoadInProgress::LoadInProgress");
        RIR::String sKey = RIR::String(pszName).toLower();
        RIR::List<RIR::String>& lNames = loadsInProgress();
        // Throwing here happens before the append, and an object whose constructor throws is never
        // destroyed, so the list stays as it was for the outer loads.
        if (lNames.indexOf(sKey) >= 0)
        {
            RIR::String sMessage = RIR::String::format(
                "Image::load : sub-image chain of %s leads back to itself", sKey.c_str());
            RIR_THROW(FatalErrorException, sMessage.c_str());
        }
        lNames.append(sKey);
    }
    ~LoadInProgress()
    {
        // Loads nest, so this load's name is the last one.
        RIR::List<RIR::String>& lNames = loadsInProgress();
        // The guard skips removal if the list is already empty.
        if (!lNames.isEmpty())
            lNames.removeAt(lNames.getLength() - 1);
    }
    LoadInProgress(const LoadInProgress&) = delete;
    LoadInProgress& operator=(const LoadInProgress&) = delete;
};

} // namespace

Image::Image()
    : m_nPhysWidth(0), m_nPhysHeight(0), m_nInsX(0), m_nInsY(0), m_nSurfaceX(0), m_nSurfaceY(0),
      m_nCanvasX(0), m_nCanvasY(0), m_nWidth(0), m_nHeight(0), m_bSharedPixels(false),
      m_bHFlipPending(false), m_bVFlipPending(false)
{
}

Image::~Image() {}

bool Image::getPixelRows(PixelRows* /*pRows*/)
{
    return false;
}

bool Image::showsSamePixels(const Image* /*pOther*/) const
{
    return false;
}

// By default a channel remap is only reported as a change; remapChannelsLater returning false
// tells callers this class cannot put the remap off.
void Image::notifyChannelsRemapped(int /*nR*/, int /*nG*/, int /*nB*/)
{
    RIR_TRACE("Image::notifyChannelsRemapped");
    notifyChanged();
}

bool Image::remapChannelsLater(int /*nR*/, int /*nG*/, int /*nB*/)
{
    return false;
}

void Image::onChanged()
{
    RIR_TRACE("Image::onChanged");
}

void Image::notifyChanged()
{
    RIR_TRACE("Image::notifyChanged");
}

// ---- geometry ----------------------------------------------------------------------------------

void Image::getSize(int* pnWidth, int* pnHeight) const
{
    if (pnWidth)
        *pnWidth = m_nWidth;
    if (pnHeight)
        *pnHeight = m_nHeight;
}

Point Image::getSize() const
{
    return Point((float)m_nWidth, (float)m_nHeight);
}

void Image::getPhysicalSize(int* pnWidth, int* pnHeight) const
{
    if (pnWidth)
        *pnWidth = m_nPhysWidth;
    if (pnHeight)
        *pnHeight = m_nPhysHeight;
}

Point Image::getPhysicalSize() const
{
    return Point((float)m_nPhysWidth, (float)m_nPhysHeight);
}

void Image::getCanvasOffset(int* pnX, int* pnY) const
{
    if (pnX)
        *pnX = m_nCanvasX;
    if (pnY)
        *pnY = m_nCanvasY;
}

Point Image::getCanvasOffset() const
{
    return Point((float)m_nCanvasX, (float)m_nCanvasY);
}

// Changes only the canvas offset and virtual size; the stored pixels and physical size stay as
// they are.
void Image::setVirtualCanvas(int x, int y, int w, int h)
{
    RIR_TRACE("Image::setVirtualCanvas");
    m_nCanvasX = x;
    m_nCanvasY = y;
    m_nWidth = w;
    m_nHeight = h;
}

void Image::getSurfaceOffset(int* pnX, int* pnY) const
{
    if (pnX)
        *pnX = m_nSurfaceX;
    if (pnY)
        *pnY = m_nSurfaceY;
}

void Image::getFlipFlags(bool* pbHorizontal, bool* pbVertical) const
{
    if (pbHorizontal)
        *pbHorizontal = m_bHFlipPending;
    if (pbVertical)
        *pbVertical = m_bVFlipPending;
}

void Image::getInsPoint(int* pnX, int* pnY) const
{
    if (pnX)
        *pnX = m_nInsX;
    if (pnY)
        *pnY = m_nInsY;
}

Point Image::getInsPoint() const
{
    return Point((float)m_nInsX, (float)m_nInsY);
}

void Image::setInsPoint(int x, int y)
{
    RIR_TRACE("Image::setInsPoint");
    m_nInsX = x;
    m_nInsY = y;
}

void Image::setInsPoint(const Point& pt)
{
    RIR_TRACE("Image::setInsPoint");
    setInsPoint(truncateToInt32(pt.x), truncateToInt32(pt.y));
}

// Right (2) takes precedence over centre (4), and bottom (0x10) over centre (0x20); anything else
// is the top or left edge. Right and bottom give the last pixel, not the edge past it: width 10
// gives x 9 for flag 2 and x 5 for flag 4. From 0x40 up the stored area in the canvas is used:
// canvas x 3, physical width 4 gives 3..7, centre 5.
void Image::setInsPointByAlign(int nFlags)
{
    RIR_TRACE("Image::setInsPointByAlign");
    int64_t nLeft = 0;
    int64_t nTop = 0;
    int64_t nRight = m_nWidth;
    int64_t nBottom = m_nHeight;
    if (nFlags >= 0x40)
    {
        nLeft = m_nCanvasX;
        nTop = m_nCanvasY;
        nRight = nLeft + m_nPhysWidth;
        nBottom = nTop + m_nPhysHeight;
    }

    int64_t x = nLeft;
    if (nFlags & 0x02)
        x = nRight - 1;
    else if (nFlags & 0x04)
        x = nLeft + (nRight - nLeft) / 2;

    int64_t y = nTop;
    if (nFlags & 0x10)
        y = nBottom - 1;
    else if (nFlags & 0x20)
        y = nTop + (nBottom - nTop) / 2;

    setInsPoint(saturateToInt32(x), saturateToInt32(y));
}

// The rectangle relative to the insertion point: width 10 with insertion x 4 gives left -4, right
// 6. Int64 arithmetic then saturation prevents overflow.
Rect Image::getVirtualRect() const
{
    RIR_TRACE("Image::getVirtualRect");
    return Rect(saturateToInt32(-(int64_t)m_nInsX), saturateToInt32(-(int64_t)m_nInsY),
                saturateToInt32((int64_t)m_nWidth - m_nInsX),
                saturateToInt32((int64_t)m_nHeight - m_nInsY));
}

Rect Image::getPhysicalRect() const
{
    RIR_TRACE("Image::getPhysicalRect");
    const int64_t nLeft = (int64_t)m_nCanvasX - m_nInsX;
    const int64_t nTop = (int64_t)m_nCanvasY - m_nInsY;
    return Rect(saturateToInt32(nLeft), saturateToInt32(nTop),
                saturateToInt32(nLeft + m_nPhysWidth), saturateToInt32(nTop + m_nPhysHeight));
}

// Only the bookkeeping is mirrored within the virtual width; the pixels stay until
// applyPendingFlips, and two flips cancel. Example: width 10, physical width 4, canvas x 1 becomes
// 10 - 4 - 1 = 5; insertion x 3 becomes 7.
void Image::flipHorizontal()
{
    RIR_TRACE("Image::flipHorizontal");
    m_bHFlipPending = !m_bHFlipPending;
    m_nInsX = saturateToInt32((int64_t)m_nWidth - m_nInsX);
    m_nCanvasX = saturateToInt32((int64_t)m_nWidth - m_nPhysWidth - m_nCanvasX);
    onChanged();
}

void Image::flipVertical()
{
    RIR_TRACE("Image::flipVertical");
    m_bVFlipPending = !m_bVFlipPending;
    m_nInsY = saturateToInt32((int64_t)m_nHeight - m_nInsY);
    m_nCanvasY = saturateToInt32((int64_t)m_nHeight - m_nPhysHeight - m_nCanvasY);
    onChanged();
}

// ---- pending changes ---------------------------------------------------------------------------

void Image::makePixelsOwnIfShared()
{
    RIR_TRACE("Image::makePixelsOwnIfShared");
    // makePixelsOwn runs at most once per sharing, because the flag is cleared after it.
    if (m_bSharedPixels)
    {
        makePixelsOwn();
        m_bSharedPixels = false;
    }
}

void Image::showPixelsOf(Image* pSource)
{
    RIR_TRACE("Image::showPixelsOf");
    RIR_ASSERT(pSource);
    // Sharing requires equal physical sizes; the surface offset is copied so this image shows the
    // same region.
    RIR_ASSERT(pSource->m_nPhysWidth == m_nPhysWidth && pSource->m_nPhysHeight == m_nPhysHeight);
    sharePixels(pSource);
    m_nSurfaceX = pSource->m_nSurfaceX;
    m_nSurfaceY = pSource->m_nSurfaceY;
    m_bSharedPixels = true;
    // Both images are marked as sharing, so either one copies its pixels before it is changed.
    pSource->m_bSharedPixels = true;
    onChanged();
}

void Image::applyPendingFlips()
{
    RIR_TRACE("Image::applyPendingFlips");
    if (m_bHFlipPending)
    {
        applyHorizontalFlip();
        m_bHFlipPending = false;
    }
    if (m_bVFlipPending)
    {
        applyVerticalFlip();
        m_bVFlipPending = false;
    }
}

void Image::applyPendingChanges()
{
    RIR_TRACE("Image::applyPendingChanges");
    // Pixels are made private first, so the flips are applied to this image's own copy rather than
    // to pixels it shares.
    makePixelsOwnIfShared();
    applyPendingFlips();
}

void Image::copyAlphaAndKeyFrom(Image* pSrc)
{
    RIR_TRACE("Image::copyAlphaAndKeyFrom");
    RIR_ASSERT(pSrc);
    setAlpha(pSrc->getAlpha());
    // Without a source key, this image's own colour key, if any, is left as it is.
    if (pSrc->hasColorKey())
        setColorKey(pSrc->getColorKey());
}

// Copies placement and virtual size only; the physical size, surface offset, flip flags and name
// stay this image's.
void Image::copyAttributesFrom(Image* pSrc)
{
    RIR_TRACE("Image::copyAttributesFrom");
    copyAlphaAndKeyFrom(pSrc);
    m_nInsX = pSrc->m_nInsX;
    m_nInsY = pSrc->m_nInsY;
    m_nCanvasX = pSrc->m_nCanvasX;
    m_nCanvasY = pSrc->m_nCanvasY;
    m_nWidth = pSrc->m_nWidth;
    m_nHeight = pSrc->m_nHeight;
}

// ---- creation and loading ----------------------------------------------------------------------

void Image::setAutoTrim(bool bAutoTrim)
{
    RIR_TRACE("Image::setAutoTrim");
    s_bAutoTrim = bAutoTrim;
}

bool Image::getAutoTrim()
{
    return s_bAutoTrim;
}

void Image::load(const char* pszName, bool bConvert, bool bAlphaMask)
{
    RIR_TRACE("Image::load");
    RIR_ASSERT(pszName);
    m_sName = pszName;
    RIR::setTraceParams(pszName);
    // The guard lives until load returns, covering the parent load that loadSubImage may trigger
    // through the image cache.
    LoadInProgress inProgress(pszName);

    ImageEnvironment* pEnv = getImageEnvironment();
    const RIR::String sSubImage = m_sName + ".subimage";
    RIR_TRACE_LINE();
    // A ".subimage" resource takes precedence over a file of the same name.
    if (pEnv->hasResource(sSubImage.c_str()))
        loadSubImage(sSubImage.c_str());
    else
        loadFromFile(pszName, bConvert, bAlphaMask);

    const RIR::String sSpec = m_sName + ".spec";
    RIR_TRACE_LINE();
    if (pEnv->hasResource(sSpec.c_str()))
        loadSpec(sSpec.c_str());
    else if (bConvert && s_bAutoTrim)
        autoTrim();
}

void Image::loadSubImage(const char* pszResourceName)
{
    RIR_TRACE("Image::loadSubImage");
    ImageEnvironment* pEnv = getImageEnvironment();
    RIR::SmartPtr<RIR::Resource> pResource = pEnv->getResource(pszResourceName);
    const SubImageDef def = readSubImageDef(pResource->asString().c_str());
    RIR_TRACE_LINE();
    // This may load the parent now, inside this load, which is the recursion LoadInProgress stops.
    RIR::SmartPtr<Image> pParent = pEnv->getImage(def.m_sParent.c_str());
    RIR_ASSERT(pParent);
    initSubImage(pParent.get(), def.m_nX, def.m_nY, def.m_nW, def.m_nH);
}

void Image::loadSpec(const char* pszResourceName)
{
    RIR_TRACE("Image::loadSpec");
    RIR::SmartPtr<RIR::Resource> pResource = getImageEnvironment()->getResource(pszResourceName);
    readCanvasSpec(pResource->asString().c_str(), pszResourceName, this);
}

void Image::initSubImage(Image* pParent, int x, int y, int w, int h)
{
    RIR_TRACE("Image::initSubImage");
    RIR_ASSERT(pParent && pParent != this);

    // The parent's stored area in its canvas.
    const int64_t nPLeft = pParent->m_nCanvasX;
    const int64_t nPTop = pParent->m_nCanvasY;
    const int64_t nPRight = nPLeft + pParent->m_nPhysWidth;
    const int64_t nPBottom = nPTop + pParent->m_nPhysHeight;

    // The request, normalised, then each edge held inside the stored area.
    int64_t nLeft = x;
    int64_t nRight = (int64_t)x + w;
    if (nRight < nLeft)
        std::swap(nLeft, nRight);
    int64_t nTop = y;
    int64_t nBottom = (int64_t)y + h;
    if (nBottom < nTop)
        std::swap(nTop, nBottom);
    auto clampInto = [](int64_t n, int64_t nLow, int64_t nHigh)
    { return n < nLow ? nLow : (n > nHigh ? nHigh : n); };
    nLeft = clampInto(nLeft, nPLeft, nPRight);
    nRight = clampInto(nRight, nPLeft, nPRight);
    nTop = clampInto(nTop, nPTop, nPBottom);
    nBottom = clampInto(nBottom, nPTop, nPBottom);

    // The same rectangle in the parent's stored pixels. A pending flip has mirrored the parent's
    // canvas but not its pixels yet, so the rectangle is mirrored within the stored area to find
    // the pixels that show there; the flip flags copied below mirror them back into place.
    int64_t nSLeft = nLeft - nPLeft;
    int64_t nSRight = nRight - nPLeft;
    int64_t nSTop = nTop - nPTop;
    int64_t nSBottom = nBottom - nPTop;
    if (pParent->m_bHFlipPending)
    {
        // Example: stored width 10, rectangle 2..5 mirrored becomes 10-5 .. 10-2, that is 5..8.
        const int64_t nMirroredLeft = pParent->m_nPhysWidth - nSRight;
        nSRight = pParent->m_nPhysWidth - nSLeft;
        nSLeft = nMirroredLeft;
    }
    if (pParent->m_bVFlipPending)
    {
        const int64_t nMirroredTop = pParent->m_nPhysHeight - nSBottom;
        nSBottom = pParent->m_nPhysHeight - nSTop;
        nSTop = nMirroredTop;
    }

    sharePixels(pParent);
    m_nSurfaceX = saturateToInt32(pParent->m_nSurfaceX + nSLeft);
    m_nSurfaceY = saturateToInt32(pParent->m_nSurfaceY + nSTop);
    m_nPhysWidth = (int32_t)(nSRight - nSLeft);
    m_nPhysHeight = (int32_t)(nSBottom - nSTop);
    // A zero width or height clears both, so an empty sub-image has no stored area at all.
    if (m_nPhysWidth == 0 || m_nPhysHeight == 0)
    {
        m_nPhysWidth = 0;
        m_nPhysHeight = 0;
    }
    // The insertion point starts at the top-left; clone sets its own afterwards.
    m_nInsX = 0;
    m_nInsY = 0;
    m_bSharedPixels = true;
    m_bHFlipPending = pParent->m_bHFlipPending;
    m_bVFlipPending = pParent->m_bVFlipPending;
    // The canvas offset is measured from the requested origin, so clamping shows up as an offset,
    // not as a smaller virtual size.
    setVirtualCanvas(saturateToInt32(nLeft - x), saturateToInt32(nTop - y), w, h);
    copyAlphaAndKeyFrom(pParent);
}

RIR::SmartPtr<Image> Image::createSubImage(int x, int y, int w, int h, bool bOwnPixels)
{
    RIR_TRACE("Image::createSubImage");
    ImageFactory* pFactory = getImageEnvironment()->getImageFactory();
    RIR::SmartPtr<Image> pSub = pFactory->createEmpty();
    RIR_ASSERT(pSub);
    pSub->initSubImage(this, x, y, w, h);
    // With bOwnPixels the sub-image copies its pixels at once instead of waiting for
    // applyPendingChanges.
    if (bOwnPixels)
        pSub->makePixelsOwnIfShared();
    return pSub;
}

RIR::SmartPtr<Image> Image::createSubImage(const Rect& rect, bool bOwnPixels)
{
    RIR_TRACE("Image::createSubImage");
    // The width and height are computed in int64 and saturated, so an extreme rectangle cannot
    // overflow int.
    return createSubImage(rect.left, rect.top, saturateToInt32((int64_t)rect.right - rect.left),
                          saturateToInt32((int64_t)rect.bottom - rect.top), bOwnPixels);
}

RIR::SmartPtr<Image> Image::clone(bool bOwnPixels)
{
    RIR_TRACE("Image::clone");
    // A sub-image over the whole virtual size, which clamps to this image's stored area; insertion
    // point and name are copied after it because initSubImage resets the insertion point.
    RIR::SmartPtr<Image> pClone = createSubImage(0, 0, m_nWidth, m_nHeight, bOwnPixels);
    pClone->m_nInsX = m_nInsX;
    pClone->m_nInsY = m_nInsY;
    pClone->m_sName = m_sName;
    return pClone;
}
